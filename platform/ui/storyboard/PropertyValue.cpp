/*
 * A tagged value: each factory pairs a PropertyKind with the matching variant data, and each
 * accessor returns the data only when the tag matches. Text, image names and enumeration names all
 * hold a std::string, so only the tag tells them apart.
 */
#include "platform/ui/storyboard/PropertyValue.h"

namespace platform::ui::storyboard {

PropertyValue PropertyValue::text(std::string value) {
  return {PropertyKind::text, std::move(value)};
}
PropertyValue PropertyValue::number(double value) {
  return {PropertyKind::number, value};
}
PropertyValue PropertyValue::boolean(bool value) {
  return {PropertyKind::boolean, value};
}
PropertyValue PropertyValue::color(gfx::Color value) {
  return {PropertyKind::color, value};
}
PropertyValue PropertyValue::font(FontDescription value) {
  return {PropertyKind::font, std::move(value)};
}
PropertyValue PropertyValue::image(std::string name) {
  return {PropertyKind::image, std::move(name)};
}
PropertyValue PropertyValue::enumeration(std::string name) {
  return {PropertyKind::enumeration, std::move(name)};
}
PropertyValue PropertyValue::rect(gfx::Rect value) {
  return {PropertyKind::rect, value};
}
PropertyValue PropertyValue::textList(std::vector<std::string> values) {
  return {PropertyKind::textList, std::move(values)};
}

// Checks the tag, not the variant alternative. For example, asText on PropertyValue::image("logo")
// returns nullopt even though both hold a std::string.
template <typename T>
std::optional<T> PropertyValue::get(PropertyKind expected) const {
  if (kind_ != expected)
    return std::nullopt;
  // Reached only when the kind matches. Each factory stores its kind's own type, so std::get finds
  // the alternative asked for.
  return std::get<T>(data_);
}

std::optional<std::string> PropertyValue::asText() const {
  return get<std::string>(PropertyKind::text);
}
std::optional<double> PropertyValue::asNumber() const {
  return get<double>(PropertyKind::number);
}
std::optional<bool> PropertyValue::asBoolean() const {
  return get<bool>(PropertyKind::boolean);
}
std::optional<gfx::Color> PropertyValue::asColor() const {
  return get<gfx::Color>(PropertyKind::color);
}
std::optional<FontDescription> PropertyValue::asFont() const {
  return get<FontDescription>(PropertyKind::font);
}
// Returns the name only for values made by the image factory.
std::optional<std::string> PropertyValue::asImageName() const {
  return get<std::string>(PropertyKind::image);
}
std::optional<std::string> PropertyValue::asEnumeration() const {
  return get<std::string>(PropertyKind::enumeration);
}
std::optional<gfx::Rect> PropertyValue::asRect() const {
  return get<gfx::Rect>(PropertyKind::rect);
}
std::optional<std::vector<std::string>> PropertyValue::asTextList() const {
  return get<std::vector<std::string>>(PropertyKind::textList);
}

}  // namespace platform::ui::storyboard
