/*
 * Describes, as tables of AttributeRule, which property attributes each node kind accepts, and
 * turns an attribute's text into a typed PropertyValue. A lookup through nodeAttributeRule
 * searches the view rules shared by every kind before the kind's own table. readAttributeValue
 * then parses the text by the rule's kind, enforcing inclusive ranges, whole numbers, enumeration
 * choices and plain image names. expectationOf builds the matching wording for error messages from
 * the same rule, so a rule change updates both the check and its message. Button states use their
 * own table, which the view rules do not join.
 */
#include "platform/ui/storyboard/ElementSchema.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/ui/storyboard/ValueSyntax.h"

namespace platform::ui::storyboard {

namespace {
using K = PropertyKind;
// As a maximum it means no upper limit; expectationOf then writes only "of at least" and the
// minimum.
constexpr double unbounded = std::numeric_limits<double>::infinity();

constexpr std::array<std::string_view, 13> contentModes{
    "scaleToFill", "scaleAspectFit", "scaleAspectFill", "redraw",  "center",   "top",
    "bottom",      "left",           "right",           "topLeft", "topRight", "bottomLeft",
    "bottomRight"};
constexpr std::array<std::string_view, 5> textAlignments{"left", "center", "right", "justified",
                                                         "natural"};
constexpr std::array<std::string_view, 2> buttonTypes{"custom", "system"};
constexpr std::array<std::string_view, 3> renderingModes{"automatic", "alwaysOriginal",
                                                         "alwaysTemplate"};
constexpr std::array<std::string_view, 4> borderStyles{"none", "line", "bezel", "roundedRect"};
constexpr std::array<std::string_view, 2> axes{"horizontal", "vertical"};
constexpr std::array<std::string_view, 2> distributions{"fill", "fillEqually"};
constexpr std::array<std::string_view, 4> alignments{"fill", "leading", "center", "trailing"};
constexpr std::array<std::string_view, 2> separatorStyles{"none", "singleLine"};
constexpr std::array<std::string_view, 2> selectionStyles{"none", "default"};

constexpr std::array<std::string_view, 4> controlStates{"normal", "highlighted", "disabled",
                                                        "selected"};
constexpr std::array<std::string_view, 10> controlEvents{
    "touchDown",     "touchUpInside",          "touchUpOutside",  "touchCancel",
    "valueChanged",  "primaryActionTriggered", "editingDidBegin", "editingChanged",
    "editingDidEnd", "editingDidEndOnExit"};

// Every kind takes these, and they are searched first, so a kind table entry with one of these
// names would never be reached.
const AttributeRule viewRules[] = {
    {"frame", K::rect},
    {"alpha", K::number, {}, 0, 1},
    {"hidden", K::boolean},
    {"tag", K::number, {}, -2147483648.0, 2147483647.0, true},
    {"userInteractionEnabled", K::boolean},
    {"backgroundColor", K::color},
    {"tintColor", K::color},
    {"clipsToBounds", K::boolean},
    {"cornerRadius", K::number, {}, 0, unbounded},
    {"borderWidth", K::number, {}, 0, unbounded},
    {"borderColor", K::color},
    {"contentMode", K::enumeration, contentModes},
    {"accessibilityIdentifier", K::text},
};
// numberOfLines must be whole and lie from 0 to 10000, so "2.5" and "-1" are both refused.
const AttributeRule labelRules[] = {
    {"text", K::text},
    {"font", K::font},
    {"textColor", K::color},
    {"numberOfLines", K::number, {}, 0, 10000, true},
    {"textAlignment", K::enumeration, textAlignments},
};
const AttributeRule buttonRules[] = {
    {"font", K::font},
    {"buttonType", K::enumeration, buttonTypes},
};
const AttributeRule imageViewRules[] = {
    {"image", K::image},
    {"renderingMode", K::enumeration, renderingModes},
};
const AttributeRule textFieldRules[] = {
    {"text", K::text},
    {"placeholder", K::text},
    {"font", K::font},
    {"textColor", K::color},
    {"textAlignment", K::enumeration, textAlignments},
    {"borderStyle", K::enumeration, borderStyles},
};
const AttributeRule stackViewRules[] = {
    {"axis", K::enumeration, axes},
    {"spacing", K::number, {}, 0, unbounded},
    {"distribution", K::enumeration, distributions},
    {"alignment", K::enumeration, alignments},
};
const AttributeRule tableViewRules[] = {
    {"rowHeight", K::number, {}, 0, unbounded},
    {"separatorStyle", K::enumeration, separatorStyles},
    {"scrollEnabled", K::boolean},
};
const AttributeRule tableViewCellRules[] = {
    {"reuseIdentifier", K::text},
    {"selectionStyle", K::enumeration, selectionStyles},
};
// -1 is inside the range, so "-1" is accepted; 1001 is not.
const AttributeRule segmentedControlRules[] = {
    {"selectedSegmentIndex", K::number, {}, -1, 1000, true},
};
// Reached only through buttonStateAttributeRule, so a <state> element takes none of the view
// rules.
const AttributeRule buttonStateRules[] = {
    {"title", K::text},
    {"titleColor", K::color},
    {"image", K::image},
};

// A plain view has no rules of its own; the empty span makes findRule return null.
std::span<const AttributeRule> ownRules(NodeKind kind) {
  switch (kind) {
    case NodeKind::label:
      return labelRules;
    case NodeKind::button:
      return buttonRules;
    case NodeKind::imageView:
      return imageViewRules;
    case NodeKind::textField:
      return textFieldRules;
    case NodeKind::stackView:
      return stackViewRules;
    case NodeKind::tableView:
      return tableViewRules;
    case NodeKind::tableViewCell:
      return tableViewCellRules;
    case NodeKind::segmentedControl:
      return segmentedControlRules;
    case NodeKind::view:
      break;
  }
  return {};
}

// A linear scan that returns the first rule with exactly that name, or null.
const AttributeRule* findRule(std::span<const AttributeRule> rules, std::string_view name) {
  for (const auto& rule : rules) {
    if (rule.name == name)
      return &rule;
  }
  return nullptr;
}

// A resource name inside the bundle: no path separators, no parent references.
bool isPlainResourceName(std::string_view name) {
  // Rejects an empty name, either slash and any "..", even inside a name such as "icon..png".
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

// Separates names with ", ", e.g. {"fill", "leading"} becomes "fill, leading"; an empty span gives
// "".
std::string joined(std::span<const std::string_view> names) {
  std::string out;
  for (const auto& name : names) {
    if (!out.empty())
      out += ", ";
    out += name;
  }
  return out;
}

std::string numberText(double value) {
  char buffer[32];
  // to_chars picks the shortest form and prefers fixed notation on a tie, so 10000 prints "10000"
  // rather than "1e+04", and 2147483647 prints in full.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}
}  // namespace

// Tries every kind from value 0 through segmentedControl against elementName; a name no kind uses
// gives nullopt.
std::optional<NodeKind> nodeKindOfElement(std::string_view element) {
  for (int i = 0; i <= static_cast<int>(NodeKind::segmentedControl); ++i) {
    const auto kind = static_cast<NodeKind>(i);
    if (elementName(kind) == element)
      return kind;
  }
  return std::nullopt;
}

// The view rules win over a kind's own rule of the same name.
const AttributeRule* nodeAttributeRule(NodeKind kind, std::string_view name) {
  if (const auto* rule = findRule(viewRules, name))
    return rule;
  return findRule(ownRules(kind), name);
}

const AttributeRule* buttonStateAttributeRule(std::string_view name) {
  return findRule(buttonStateRules, name);
}

std::span<const std::string_view> controlStateNames() {
  return controlStates;
}
std::span<const std::string_view> controlEventNames() {
  return controlEvents;
}

// Absent means the text does not fit the rule; the caller can explain why with expectationOf.
std::optional<PropertyValue> readAttributeValue(const AttributeRule& rule, std::string_view text) {
  switch (rule.kind) {
    case K::text:
      return PropertyValue::text(std::string(text));
    case K::number: {
      const auto number = parseNumber(text);
      // Bounds are inclusive: alpha "1" passes, "1.5" fails.
      if (!number || *number < rule.minimum || *number > rule.maximum)
        return std::nullopt;
      // A whole-number rule refuses "2.5" because trunc gives 2, which differs from 2.5.
      if (rule.integer && std::trunc(*number) != *number)
        return std::nullopt;
      return PropertyValue::number(*number);
    }
    case K::boolean:
      if (const auto value = parseBoolean(text))
        return PropertyValue::boolean(*value);
      return std::nullopt;
    case K::color:
      if (const auto value = parseColor(text))
        return PropertyValue::color(*value);
      return std::nullopt;
    case K::font:
      if (auto value = parseFont(text))
        return PropertyValue::font(std::move(*value));
      return std::nullopt;
    case K::image:
      if (!isPlainResourceName(text))
        return std::nullopt;
      return PropertyValue::image(std::string(text));
    case K::enumeration:
      // The match is exact and case-sensitive, so "Center" is not a content mode.
      if (std::find(rule.choices.begin(), rule.choices.end(), text) == rule.choices.end())
        return std::nullopt;
      return PropertyValue::enumeration(std::string(text));
    case K::rect:
      if (const auto value = parseRect(text))
        return PropertyValue::rect(*value);
      return std::nullopt;
    // A text list has no attribute form here, so it always yields nullopt.
    case K::textList:
      break;
  }
  return std::nullopt;
}

// For the tag rule this gives "a whole number from -2147483648 to 2147483647"; for cornerRadius it
// gives "a number of at least 0".
std::string expectationOf(const AttributeRule& rule) {
  switch (rule.kind) {
    case K::text:
      return "a text";
    case K::number: {
      std::string out = rule.integer ? "a whole number" : "a number";
      // A rule with only a finite maximum gets no bound in the text.
      if (std::isfinite(rule.minimum) && std::isfinite(rule.maximum))
        out += " from " + numberText(rule.minimum) + " to " + numberText(rule.maximum);
      else if (std::isfinite(rule.minimum))
        out += " of at least " + numberText(rule.minimum);
      return out;
    }
    case K::boolean:
      return "true or false";
    case K::color:
      return "a colour (#RRGGBB, #RRGGBBAA, rgb(r, g, b), rgba(r, g, b, a), clear, black, white)";
    case K::font:
      return "a font (system SIZE, boldSystem SIZE or NAME SIZE)";
    case K::image:
      return "an image name without a path";
    case K::enumeration:
      return "one of: " + joined(rule.choices);
    case K::rect:
      return "a rectangle (x y width height)";
    // The text-list case falls through to the message after the switch.
    case K::textList:
      break;
  }
  return "a list of texts";
}

}  // namespace platform::ui::storyboard
