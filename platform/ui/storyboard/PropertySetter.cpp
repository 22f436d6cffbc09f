/*
 * Sets the properties a node declares on the view made for it. applyProperties tries every
 * property on each applier that matches the view's kind. A value of the wrong kind gives that
 * key's fallback, and an unknown enumeration name gives the first entry of its table. Two
 * properties depend on others and are applied after the loop: the selected segment needs the
 * segment titles, and the rendering mode needs the loaded image.
 */
#include "platform/ui/storyboard/PropertySetter.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Console.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/ui/BundleImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

namespace platform::ui::storyboard {

namespace {

// Builds a gfx::Font from the parsed description. The system kind falls out of the switch into the
// system font below, so both cases share one return.
gfx::Font makeFont(const FontDescription& font) {
  switch (font.kind) {
    case FontDescription::Kind::boldSystem:
      return gfx::Font::boldSystemFont(font.size);
    case FontDescription::Kind::named:
      // A font that is not installed or registered (yet) falls back to the system font.
      return gfx::Font::named(font.name, font.size).value_or(gfx::Font::systemFont(font.size));
    case FontDescription::Kind::system:
      break;
  }
  return gfx::Font::systemFont(font.size);
}

// Maps a state name to a ControlState. An empty name or any unknown name gives normal, so a
// state-less button title sets the normal title.
ControlState controlState(std::string_view name) {
  if (name == "highlighted")
    return ControlState::highlighted;
  if (name == "disabled")
    return ControlState::disabled;
  if (name == "selected")
    return ControlState::selected;
  return ControlState::normal;
}

// Finds the value paired with the name, or else returns the table's first entry. For example,
// contentMode "sideways" gives scaleToFill, and a non-enumeration value, which arrives as "",
// gives the first entry as well.
template <typename E, std::size_t N>
E enumerationValue(std::string_view name,
                   const std::array<std::pair<std::string_view, E>, N>& names) {
  for (const auto& [text, value] : names) {
    if (text == name)
      return value;
  }
  return names.front().second;
}

constexpr std::array<std::pair<std::string_view, ContentMode>, 13> contentModes{{
    {"scaleToFill", ContentMode::scaleToFill},
    {"scaleAspectFit", ContentMode::scaleAspectFit},
    {"scaleAspectFill", ContentMode::scaleAspectFill},
    {"redraw", ContentMode::redraw},
    {"center", ContentMode::center},
    {"top", ContentMode::top},
    {"bottom", ContentMode::bottom},
    {"left", ContentMode::left},
    {"right", ContentMode::right},
    {"topLeft", ContentMode::topLeft},
    {"topRight", ContentMode::topRight},
    {"bottomLeft", ContentMode::bottomLeft},
    {"bottomRight", ContentMode::bottomRight},
}};

constexpr std::array<std::pair<std::string_view, gfx::TextAlignment>, 5> textAlignments{{
    {"natural", gfx::TextAlignment::natural},
    {"left", gfx::TextAlignment::left},
    {"center", gfx::TextAlignment::center},
    {"right", gfx::TextAlignment::right},
    {"justified", gfx::TextAlignment::natural},
}};

constexpr std::array<std::pair<std::string_view, gfx::RenderingMode>, 3> renderingModes{{
    {"automatic", gfx::RenderingMode::automatic},
    {"alwaysOriginal", gfx::RenderingMode::alwaysOriginal},
    {"alwaysTemplate", gfx::RenderingMode::alwaysTemplate},
}};

// Loads a named image from the bundle. On failure it prints "file:line: message" and returns the
// null image, so the caller sets no image instead of failing the build.
std::shared_ptr<const gfx::Image> loadImage(const std::string& name,
                                            const std::shared_ptr<foundation::Bundle>& bundle,
                                            std::string_view fileName, int line) {
  std::string error;
  auto image = bundleImage(name, *bundle, &error);
  if (!image)
    foundation::print(std::string(fileName) + ":" + std::to_string(line) + ": " + error);
  return image;
}

// Handles the keys every view has. A value of the wrong kind falls back to the default shown for
// its key, for example alpha 1 and userInteractionEnabled true. Keys not listed here are ignored.
void applyCommon(View& view, const Property& property) {
  const auto& key = property.key;
  const auto& value = property.value;
  if (key == "frame") {
    view.setFrame(value.asRect().value_or(gfx::Rect{}));
  } else if (key == "alpha") {
    view.setAlpha(value.asNumber().value_or(1));
  } else if (key == "hidden") {
    view.setHidden(value.asBoolean().value_or(false));
  } else if (key == "tag") {
    // The number is truncated toward zero by the cast, so a tag of 3.7 becomes 3.
    view.setTag(static_cast<int>(value.asNumber().value_or(0)));
  } else if (key == "userInteractionEnabled") {
    view.setUserInteractionEnabled(value.asBoolean().value_or(true));
  } else if (key == "backgroundColor") {
    view.setBackgroundColor(value.asColor());
  } else if (key == "tintColor") {
    view.setTintColor(value.asColor());
  } else if (key == "clipsToBounds") {
    view.setClipsToBounds(value.asBoolean().value_or(false));
  } else if (key == "cornerRadius") {
    view.layer().setCornerRadius(value.asNumber().value_or(0));
  } else if (key == "borderWidth") {
    view.layer().setBorderWidth(value.asNumber().value_or(0));
  } else if (key == "borderColor") {
    view.layer().setBorderColor(value.asColor());
  } else if (key == "contentMode") {
    view.setContentMode(enumerationValue(value.asEnumeration().value_or(""), contentModes));
  } else if (key == "accessibilityIdentifier") {
    view.setAccessibilityIdentifier(value.asText().value_or(""));
  }
}

// Label keys only. The text and the colour pass the optional through unchanged, while a bad
// numberOfLines becomes 1.
void applyLabel(Label& label, const Property& property) {
  const auto& key = property.key;
  const auto& value = property.value;
  if (key == "text") {
    label.setText(value.asText());
  } else if (key == "font") {
    label.setFont(makeFont(value.asFont().value_or(FontDescription{})));
  } else if (key == "textColor") {
    label.setTextColor(value.asColor());
  } else if (key == "numberOfLines") {
    label.setNumberOfLines(static_cast<int>(value.asNumber().value_or(1)));
  } else if (key == "textAlignment") {
    label.setTextAlignment(enumerationValue(value.asEnumeration().value_or(""), textAlignments));
  }
}

// The font ignores the control state, while the title and the title colour are set for the state
// the property names.
void applyButton(Button& button, const Property& property) {
  const auto& key = property.key;
  const auto& value = property.value;
  const auto state = controlState(property.state);
  if (key == "font") {
    button.titleLabel()->setFont(makeFont(value.asFont().value_or(FontDescription{})));
  } else if (key == "title") {
    button.setTitle(value.asText(), state);
  } else if (key == "titleColor") {
    button.setTitleColor(value.asColor(), state);
  }
}

void applyStack(StackView& stack, const Property& property) {
  using layout::LayoutAxis;
  using layout::StackAlignment;
  using layout::StackDistribution;
  constexpr std::array<std::pair<std::string_view, LayoutAxis>, 2> axes{{
      {"horizontal", LayoutAxis::horizontal},
      {"vertical", LayoutAxis::vertical},
  }};
  constexpr std::array<std::pair<std::string_view, StackDistribution>, 2> distributions{{
      {"fill", StackDistribution::fill},
      {"fillEqually", StackDistribution::fillEqually},
  }};
  constexpr std::array<std::pair<std::string_view, StackAlignment>, 4> alignments{{
      {"fill", StackAlignment::fill},
      {"leading", StackAlignment::leading},
      {"center", StackAlignment::center},
      {"trailing", StackAlignment::trailing},
  }};
  // Read once for all keys. For spacing it is empty and not used.
  const auto name = property.value.asEnumeration().value_or("");
  if (property.key == "axis")
    stack.setAxis(enumerationValue(name, axes));
  else if (property.key == "spacing")
    stack.setSpacing(property.value.asNumber().value_or(0));
  else if (property.key == "distribution")
    stack.setDistribution(enumerationValue(name, distributions));
  else if (property.key == "alignment")
    stack.setAlignment(enumerationValue(name, alignments));
}

// A text that is not a text value becomes "", while the placeholder passes its optional through.
void applyTextField(TextField& field, const Property& property) {
  constexpr std::array<std::pair<std::string_view, TextFieldBorderStyle>, 4> borderStyles{{
      {"none", TextFieldBorderStyle::none},
      {"line", TextFieldBorderStyle::line},
      {"bezel", TextFieldBorderStyle::bezel},
      {"roundedRect", TextFieldBorderStyle::roundedRect},
  }};
  const auto& value = property.value;
  if (property.key == "text")
    field.setText(value.asText().value_or(""));
  else if (property.key == "placeholder")
    field.setPlaceholder(value.asText());
  else if (property.key == "font")
    field.setFont(makeFont(value.asFont().value_or(FontDescription{})));
  else if (property.key == "textColor")
    field.setTextColor(value.asColor());
  else if (property.key == "borderStyle")
    field.setBorderStyle(enumerationValue(value.asEnumeration().value_or(""), borderStyles));
}

// A rowHeight that is not a number becomes 44. Any separatorStyle other than the enumeration
// "none", including a value of another kind, gives singleLine.
void applyTable(TableView& table, const Property& property) {
  const auto& value = property.value;
  if (property.key == "rowHeight") {
    table.setRowHeight(value.asNumber().value_or(44));
  } else if (property.key == "separatorStyle") {
    table.setSeparatorStyle(value.asEnumeration() == "none"
                                ? TableViewCellSeparatorStyle::none
                                : TableViewCellSeparatorStyle::singleLine);
  } else if (property.key == "scrollEnabled") {
    table.setScrollEnabled(value.asBoolean().value_or(true));
  }
}

// The same rule applies to selectionStyle: only the enumeration "none" turns selection off.
void applyCell(TableViewCell& cell, const Property& property) {
  if (property.key == "reuseIdentifier") {
    cell.setReuseIdentifier(property.value.asText().value_or(""));
  } else if (property.key == "selectionStyle") {
    cell.setSelectionStyle(property.value.asEnumeration() == "none"
                               ? TableViewCellSelectionStyle::none
                               : TableViewCellSelectionStyle::defaultStyle);
  }
}

}  // namespace

// The casts are done once. Each property is then offered to every applier whose cast succeeded,
// and each applier ignores keys it does not know.
void applyProperties(View& view, const Node& node,
                     const std::shared_ptr<foundation::Bundle>& bundle, std::string_view fileName) {
  auto* label = dynamic_cast<Label*>(&view);
  auto* button = dynamic_cast<Button*>(&view);
  auto* imageView = dynamic_cast<ImageView*>(&view);
  auto* stack = dynamic_cast<StackView*>(&view);
  auto* field = dynamic_cast<TextField*>(&view);
  auto* table = dynamic_cast<TableView*>(&view);
  auto* cell = dynamic_cast<TableViewCell*>(&view);
  auto* segmented = dynamic_cast<SegmentedControl*>(&view);
  std::optional<gfx::RenderingMode> renderingMode;
  for (const Property& property : node.properties) {
    // Per-state values, such as a highlighted title, skip the common keys and reach only the
    // button applier.
    if (property.state.empty())
      applyCommon(view, property);
    if (label)
      applyLabel(*label, property);
    if (button)
      applyButton(*button, property);
    if (stack)
      applyStack(*stack, property);
    if (field)
      applyTextField(*field, property);
    if (table)
      applyTable(*table, property);
    if (cell)
      applyCell(*cell, property);
    if (segmented && property.key == "segments")
      segmented->setTitles(property.value.asTextList().value_or(std::vector<std::string>{}));

    // The rendering mode is only remembered here, so it works whether the file lists it before or
    // after the image.
    if (imageView && property.key == "renderingMode")
      renderingMode = enumerationValue(property.value.asEnumeration().value_or(""), renderingModes);
  }
  // The selection needs the segments, which the file may list after it.
  if (const Property* selected = node.property("selectedSegmentIndex"); segmented && selected)
    segmented->setSelectedSegmentIndex(static_cast<int>(selected->value.asNumber().value_or(-1)));
  // Only image views go on to load an image.
  if (!imageView)
    return;
  const Property* image = node.property("image");
  // Only an image-kind value names an image. A text value under "image" gives nullopt, and the
  // view is left without one.
  const auto name = image ? image->value.asImageName() : std::nullopt;
  if (!name)
    return;
  auto loaded = loadImage(*name, bundle, fileName, node.line);
  // The rendering mode is applied only to an image that loaded. A missing image is still passed on
  // as null.
  if (loaded && renderingMode)
    loaded = loaded->withRenderingMode(*renderingMode);
  imageView->setImage(std::move(loaded));
}

}  // namespace platform::ui::storyboard
