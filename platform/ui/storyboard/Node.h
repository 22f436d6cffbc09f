#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/storyboard/ConstraintDescription.h"
#include "platform/ui/storyboard/Outlet.h"
#include "platform/ui/storyboard/PropertyValue.h"

namespace platform::ui::storyboard {

enum class NodeKind {
  view,
  label,
  button,
  imageView,
  textField,
  stackView,
  tableView,
  tableViewCell,
  segmentedControl
};

struct Property {
  std::string key;
  std::string state;  // control state ("normal", "highlighted"...) of per-state values, else empty
  PropertyValue value;
};

// A control event sent to a named action of the controller (the nib's owner).
struct Action {
  std::string selector;
  std::string event;         // "touchUpInside", "editingChanged", ...
  bool takesSender = false;  // the selector ends with ":"
  int line = 0;
};

// A tap recognizer on the node whose action goes to the controller (the nib's owner).
struct TapGesture {
  std::string action;
  bool takesSender = false;  // the recognizer is passed: the selector ends with ":"
  int line = 0;
};

// One object of a view tree.
struct Node {
  NodeKind kind = NodeKind::view;
  std::string id;         // as written, or generated ("#n") when the file gives none
  std::string className;  // the run-time class: the kind's own or a subclass named in the file
  int line = 0;
  std::vector<Property> properties;  // in file order
  // Subviews back to front; the arranged subviews of a stack view; a cell's content; a table
  // view's prototype cells.
  std::vector<Node> children;
  std::vector<ConstraintDescription> constraints;  // each with this node as its first item
  std::vector<Outlet> outlets;                     // each owned by this node
  std::vector<Action> actions;
  std::vector<TapGesture> gestures;

  const Property* property(std::string_view key, std::string_view state = {}) const;
  // This node or a descendant with that id, not looking into prototype cells below it.
  const Node* find(std::string_view nodeId) const;
  // The constraint with that id on this node or a descendant, likewise.
  const ConstraintDescription* findConstraint(std::string_view constraintId) const;
};

// The element name of a kind ("imageView") and the class it makes unless the file names another.
std::string_view elementName(NodeKind kind);
std::string_view defaultClassName(NodeKind kind);

}  // namespace platform::ui::storyboard
