#pragma once

#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/storyboard/Node.h"
#include "platform/ui/storyboard/PropertyValue.h"

namespace platform::ui::storyboard {

// What one property attribute may hold.
struct AttributeRule {
  std::string_view name;
  PropertyKind kind;
  std::span<const std::string_view> choices = {};  // the names of an enumeration
  double minimum = -std::numeric_limits<double>::infinity();
  double maximum = std::numeric_limits<double>::infinity();
  bool integer = false;
};

// The node kind an element name stands for.
std::optional<NodeKind> nodeKindOfElement(std::string_view element);

// The rule of a property attribute on an element of that kind (the view attributes every kind
// takes, then the kind's own); null when the kind has no such attribute.
const AttributeRule* nodeAttributeRule(NodeKind kind, std::string_view name);
// The rules of a button's per-state element <state value="...">.
const AttributeRule* buttonStateAttributeRule(std::string_view name);
std::span<const std::string_view> controlStateNames();
std::span<const std::string_view> controlEventNames();

// The typed value of an attribute's text under its rule; absent when the text does not fit.
std::optional<PropertyValue> readAttributeValue(const AttributeRule& rule, std::string_view text);
// What the rule expects, for error messages: "a number from 0 to 1", "one of: fill, leading".
std::string expectationOf(const AttributeRule& rule);

}  // namespace platform::ui::storyboard
