#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/storyboard/FontDescription.h"

namespace platform::ui::storyboard {

enum class PropertyKind { text, number, boolean, color, font, image, enumeration, rect, textList };

// One typed value of a property. Image names and enumeration names are kept apart from texts so
// that a reader can tell what a string means without knowing the key.
class PropertyValue {
 public:
  static PropertyValue text(std::string value);
  static PropertyValue number(double value);
  static PropertyValue boolean(bool value);
  static PropertyValue color(gfx::Color value);
  static PropertyValue font(FontDescription value);
  static PropertyValue image(std::string name);
  static PropertyValue enumeration(std::string name);
  static PropertyValue rect(gfx::Rect value);
  static PropertyValue textList(std::vector<std::string> values);

  PropertyKind kind() const { return kind_; }

  // Each gives the value when the kind matches, else absent.
  std::optional<std::string> asText() const;
  std::optional<double> asNumber() const;
  std::optional<bool> asBoolean() const;
  std::optional<gfx::Color> asColor() const;
  std::optional<FontDescription> asFont() const;
  std::optional<std::string> asImageName() const;
  std::optional<std::string> asEnumeration() const;
  std::optional<gfx::Rect> asRect() const;
  std::optional<std::vector<std::string>> asTextList() const;

 private:
  using Data = std::variant<std::string, double, bool, gfx::Color, FontDescription, gfx::Rect,
                            std::vector<std::string>>;
  PropertyValue(PropertyKind kind, Data data) : kind_(kind), data_(std::move(data)) {}

  template <typename T>
  std::optional<T> get(PropertyKind expected) const;

  PropertyKind kind_;
  Data data_;
};

}  // namespace platform::ui::storyboard
