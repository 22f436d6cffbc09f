/*
 * Maps each node kind to its element name and default class name through a table indexed by the
 * kind's value. It also looks up a node's properties by key and state, and searches a node tree
 * for a node id or a constraint id. Both searches go depth first, return the first match, and do
 * not look inside a table view's children.
 */
#include "platform/ui/storyboard/Node.h"

#include <array>

namespace platform::ui::storyboard {

namespace {
struct KindNames {
  std::string_view element;
  std::string_view className;
};
// The position of each entry must equal its NodeKind value, because elementName and
// defaultClassName index this table directly.
constexpr std::array<KindNames, 9> kindNames{{
    {"view", "UIView"},
    {"label", "UILabel"},
    {"button", "UIButton"},
    {"imageView", "UIImageView"},
    {"textField", "UITextField"},
    {"stackView", "UIStackView"},
    {"tableView", "UITableView"},
    {"tableViewCell", "UITableViewCell"},
    {"segmentedControl", "UISegmentedControl"},
}};
}  // namespace

std::string_view elementName(NodeKind kind) {
  return kindNames[static_cast<std::size_t>(kind)].element;
}

std::string_view defaultClassName(NodeKind kind) {
  return kindNames[static_cast<std::size_t>(kind)].className;
}

// Both key and state must match exactly. The first such entry is returned, and null when none
// matches.
const Property* Node::property(std::string_view key, std::string_view state) const {
  for (const auto& entry : properties) {
    if (entry.key == key && entry.state == state)
      return &entry;
  }
  return nullptr;
}

const Node* Node::find(std::string_view nodeId) const {
  if (id == nodeId)
    return this;
  // A table view can match its own id, but its subtree is never searched.
  if (kind == NodeKind::tableView)
    return nullptr;
  for (const auto& child : children) {
    if (const Node* found = child.find(nodeId))
      return found;
  }
  return nullptr;
}

const ConstraintDescription* Node::findConstraint(std::string_view constraintId) const {
  for (const auto& constraint : constraints) {
    if (constraint.id == constraintId)
      return &constraint;
  }
  // A table view's own constraints are searched, but not those of its children.
  if (kind == NodeKind::tableView)
    return nullptr;
  for (const auto& child : children) {
    if (const auto* found = child.findConstraint(constraintId))
      return found;
  }
  return nullptr;
}

}  // namespace platform::ui::storyboard
