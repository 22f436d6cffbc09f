/*
 * Checks storyboard and nib elements and reads them into scenes, nodes, outlets, constraints,
 * actions and gestures. Each read method first vets the element's attributes and children, then
 * fills the object it was given. The first problem comes back as an error carrying the element's
 * line, found from a table of line starts built in the constructor. readScene and readTopLevelNode
 * start view trees at depth 1, and readNode and readNodeChild recurse through them, passing the
 * parent's id down for superview constraints. Table views have their prototype cells checked last.
 */
#include "platform/ui/storyboard/ElementReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

#include "platform/ui/storyboard/DocumentParser.h"
#include "platform/ui/storyboard/ElementSchema.h"
#include "platform/ui/storyboard/ValueSyntax.h"

namespace platform::ui::storyboard {

namespace {
using Code = DocumentErrorCode;

// These are the attribute names each leaf element accepts; any other name is refused as unknown.
constexpr std::array<std::string_view, 2> sceneAttributes{"id", "controller"};
constexpr std::array<std::string_view, 2> outletAttributes{"key", "target"};
constexpr std::array<std::string_view, 2> actionAttributes{"selector", "event"};
constexpr std::array<std::string_view, 1> tapGestureAttributes{"action"};
constexpr std::array<std::string_view, 1> segmentAttributes{"title"};
constexpr std::array<std::string_view, 8> constraintAttributes{
    "id", "attribute", "relation", "to", "toAttribute", "multiplier", "constant", "priority"};
// Reserved for the enclosing view in a constraint's "to", and therefore refused as an id.
constexpr std::string_view superviewName = "superview";

bool contains(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// An id may hold ASCII letters, digits, underscore, hyphen and dot.
bool isIdentifierCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

// A selector: letters, digits and underscores, each part followed by at most one colon.
bool isSelector(std::string_view text) {
  // Empty text and a leading colon are refused. After that, each character must be a word
  // character or a colon that does not follow another colon: tap and tap:with: pass, tap::x and
  // :tap fail.
  if (text.empty() || text.front() == ':')
    return false;
  char previous = 0;
  for (char c : text) {
    const bool word =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word && !(c == ':' && previous != ':'))
      return false;
    previous = c;
  }
  return true;
}

// A class name: a C++-style identifier.
bool isClassName(std::string_view text) {
  // The first character may not be a digit, and the rest may only be ASCII letters, digits and
  // underscores, so _view passes and 2view fails.
  if (text.empty() || (text.front() >= '0' && text.front() <= '9'))
    return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

enum class Axis { horizontal, vertical, dimension };
// Groups attributes so a constraint can only relate ones of a kind. Width, height and
// notAnAttribute all fall to dimension, so width may be tied to height.
Axis axisOf(layout::LayoutAttribute attribute) {
  using A = layout::LayoutAttribute;
  switch (attribute) {
    case A::left:
    case A::right:
    case A::leading:
    case A::trailing:
    case A::centerX:
      return Axis::horizontal;
    case A::top:
    case A::bottom:
    case A::centerY:
      return Axis::vertical;
    case A::width:
    case A::height:
    case A::notAnAttribute:
      break;
  }
  return Axis::dimension;
}

// Attributes and relations are written as the layout engine names them.
std::optional<layout::LayoutAttribute> attributeNamed(std::string_view name) {
  using A = layout::LayoutAttribute;
  // notAnAttribute is left out of the list, so no name reads as it.
  for (const A attribute : {A::left, A::right, A::top, A::bottom, A::leading, A::trailing, A::width,
                            A::height, A::centerX, A::centerY}) {
    if (name == layout::nameOf(attribute))
      return attribute;
  }
  return std::nullopt;
}
std::optional<layout::Relation> relationNamed(std::string_view name) {
  using R = layout::Relation;
  if (name == "equal")
    return R::equal;
  if (name == "lessThanOrEqual")
    return R::lessThanOrEqual;
  if (name == "greaterThanOrEqual")
    return R::greaterThanOrEqual;
  return std::nullopt;
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}
std::string tag(std::string_view name) {
  return "<" + std::string(name) + ">";
}

// These node kinds may carry action elements.
bool acceptsActions(NodeKind kind) {
  return kind == NodeKind::button || kind == NodeKind::textField ||
         kind == NodeKind::segmentedControl;
}
}  // namespace

// Records the offset at which each line starts, 0 for the first, so errors can name a line.
ElementReader::ElementReader(std::string_view bytes, std::string_view fileName)
    : bytes_(bytes), fileName_(fileName) {
  lineStarts_.push_back(0);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n')
      lineStarts_.push_back(i + 1);
  }
}

int ElementReader::lineAtOffset(std::ptrdiff_t offset) const {
  if (offset < 0 || static_cast<std::size_t>(offset) > bytes_.size())
    return 0;
  const auto after =
      std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<std::size_t>(offset));
  return static_cast<int>(after - lineStarts_.begin());
}

foundation::Error ElementReader::error(DocumentErrorCode code, pugi::xml_node at,
                                       std::string_view message) const {
  return documentError(code, fileName_, lineOf(at), message);
}

ElementReader::Failure ElementReader::checkAttributes(pugi::xml_node element,
                                                      std::span<const std::string_view> allowed) {
  // Holds views of the element's attribute names so a name given twice is caught.
  std::set<std::string_view> seen;
  for (const auto attribute : element.attributes()) {
    const std::string_view name = attribute.name();
    if (!contains(allowed, name)) {
      return error(Code::unknownAttribute, element,
                   "unknown attribute " + quoted(name) + " on " + tag(element.name()));
    }
    if (!seen.insert(name).second) {
      return error(Code::malformed, element,
                   "attribute " + quoted(name) + " given twice on " + tag(element.name()));
    }
  }
  return std::nullopt;
}

ElementReader::Failure ElementReader::checkElement(pugi::xml_node element,
                                                   std::span<const std::string_view> allowed) {
  // checkElement allows child elements and checkLeaf allows none; both refuse text.
  if (auto failure = checkAttributes(element, allowed))
    return failure;
  return checkNoText(element);
}

ElementReader::Failure ElementReader::checkLeaf(pugi::xml_node element,
                                                std::span<const std::string_view> allowed) {
  if (auto failure = checkAttributes(element, allowed))
    return failure;
  return checkNoChildren(element);
}

ElementReader::Failure ElementReader::checkNoText(pugi::xml_node element) {
  for (const auto child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      return error(Code::malformed, element, "unexpected text inside " + tag(element.name()));
  }
  return std::nullopt;
}

ElementReader::Failure ElementReader::checkNoChildren(pugi::xml_node element) {
  for (const auto child : element.children()) {
    if (child.type() == pugi::node_element) {
      return error(Code::unknownElement, child,
                   tag(child.name()) + " is not allowed in " + tag(element.name()));
    }
  }
  return checkNoText(element);
}

ElementReader::Failure ElementReader::required(pugi::xml_node element, const char* name,
                                               std::string& out) {
  const auto attribute = element.attribute(name);
  // An attribute that is present but empty counts as missing.
  if (!attribute || attribute.value()[0] == '\0') {
    return error(Code::missingAttribute, element,
                 tag(element.name()) + " needs the attribute " + quoted(name));
  }
  out = attribute.value();
  return std::nullopt;
}

ElementReader::Failure ElementReader::readSelector(pugi::xml_node element, const char* name,
                                                   std::string& selector) {
  if (auto failure = required(element, name, selector))
    return failure;
  if (!isSelector(selector)) {
    return error(Code::invalidValue, element,
                 "invalid action name " + quoted(selector) + " on " + tag(element.name()));
  }
  return std::nullopt;
}

ElementReader::Failure ElementReader::readIdentifier(pugi::xml_node element, std::string& id) {
  const auto attribute = element.attribute("id");
  // A missing id is not an error; the element gets a generated one.
  if (!attribute) {
    id = generatedId();
    return std::nullopt;
  }
  id = attribute.value();
  // "superview" is refused because a constraint's "to" reads it as the parent rather than as a
  // node.
  const bool valid = !id.empty() && id != superviewName &&
                     std::all_of(id.begin(), id.end(), isIdentifierCharacter);
  if (!valid) {
    return error(Code::invalidValue, element,
                 "invalid id " + quoted(id) + " (letters, digits, \"_\", \"-\", \".\"; not \"" +
                     std::string(superviewName) + "\")");
  }
  return std::nullopt;
}

ElementReader::Failure ElementReader::readScene(pugi::xml_node element, Scene& scene) {
  // The line is taken first so the scene keeps it whatever fails after.
  scene.line = lineOf(element);
  if (auto failure = checkElement(element, sceneAttributes))
    return failure;
  if (auto failure = required(element, "id", scene.identifier))
    return failure;
  if (auto failure = required(element, "controller", scene.controllerClass))
    return failure;
  if (!isClassName(scene.controllerClass)) {
    return error(Code::invalidValue, element,
                 "invalid controller class name " + quoted(scene.controllerClass));
  }
  bool hasView = false;
  for (const auto child : element.children()) {
    if (child.type() != pugi::node_element)
      continue;
    const std::string_view name = child.name();
    if (name == "outlet") {
      // Scene outlets are read with no owner, like a nib's top-level outlets.
      if (auto failure = readOwnerOutlet(child, scene.outlets.emplace_back()))
        return failure;
      continue;
    }
    const auto kind = nodeKindOfElement(name);
    if (!kind)
      return error(Code::unknownElement, child, "unknown element " + tag(name) + " in <scene>");
    // A cell cannot be a scene's root view, and a second view element is refused.
    if (*kind == NodeKind::tableViewCell || hasView) {
      return error(Code::unknownElement, child,
                   "a scene holds one root view; " + tag(name) + " is not allowed here");
    }
    hasView = true;
    // The root view starts at depth 1 with no parent id, so a constraint to superview on it fails.
    if (auto failure = readNode(child, *kind, {}, 1, scene.view))
      return failure;
  }
  // A scene with no view at all is reported with the missing-attribute code.
  if (!hasView)
    return error(Code::missingAttribute, element,
                 "scene " + quoted(scene.identifier) + " has no view");
  return std::nullopt;
}

ElementReader::Failure ElementReader::readTopLevelNode(pugi::xml_node element, Node& node) {
  const auto kind = nodeKindOfElement(element.name());
  if (!kind)
    return error(Code::unknownElement, element,
                 "unknown element " + tag(element.name()) + " in <nib>");
  return readNode(element, *kind, {}, 1, node);
}

ElementReader::Failure ElementReader::readOwnerOutlet(pugi::xml_node element, Outlet& outlet) {
  return readOutlet(element, std::nullopt, outlet);
}

ElementReader::Failure ElementReader::readNode(pugi::xml_node element, NodeKind kind,
                                               const std::string& parentId, int depth, Node& node) {
  // Depth counts from 1 at a root view, so with a limit of 64 the 65th nested level is refused.
  if (depth > maximumNodeDepth) {
    return error(Code::malformed, element,
                 "views nested deeper than " + std::to_string(maximumNodeDepth) + " levels");
  }
  node.kind = kind;
  node.line = lineOf(element);
  // The default class stands until a "class" attribute replaces it.
  node.className = defaultClassName(kind);
  if (auto failure = readNodeAttributes(element, node))
    return failure;
  if (auto failure = checkNoText(element))
    return failure;
  std::vector<std::string> segments;
  for (const auto child : element.children()) {
    if (child.type() != pugi::node_element)
      continue;
    // Segment elements are taken here only inside a segmented control; elsewhere they go to
    // readNodeChild like any other child.
    if (std::string_view(child.name()) == "segment" && kind == NodeKind::segmentedControl) {
      if (auto failure = readSegment(child, segments))
        return failure;
      continue;
    }
    if (auto failure = readNodeChild(child, node, parentId, depth))
      return failure;
  }
  // Titles are gathered in document order and stored as one property, an empty list when there are
  // none.
  if (kind == NodeKind::segmentedControl)
    node.properties.push_back({"segments", {}, PropertyValue::textList(std::move(segments))});
  // Prototypes are checked once every cell has been read.
  if (kind == NodeKind::tableView)
    return checkPrototypes(node);
  return std::nullopt;
}

ElementReader::Failure ElementReader::readNodeAttributes(pugi::xml_node element, Node& node) {
  std::set<std::string_view> seen;
  // The id is read apart from the loop, which only skips it, so an absent id still gets one
  // generated.
  if (auto failure = readIdentifier(element, node.id))
    return failure;
  for (const auto attribute : element.attributes()) {
    const std::string_view name = attribute.name();
    const std::string_view text = attribute.value();
    if (!seen.insert(name).second) {
      return error(Code::malformed, element,
                   "attribute " + quoted(name) + " given twice on " + tag(element.name()));
    }
    if (name == "id")
      continue;
    if (name == "class") {
      if (!isClassName(text))
        return error(Code::invalidValue, element, "invalid class name " + quoted(text));
      node.className = text;
      continue;
    }
    // Which attributes a node takes, and how their values are read, depends on its kind.
    const AttributeRule* rule = nodeAttributeRule(node.kind, name);
    if (!rule) {
      return error(Code::unknownAttribute, element,
                   "unknown attribute " + quoted(name) + " on " + tag(element.name()));
    }
    auto value = readAttributeValue(*rule, text);
    if (!value) {
      return error(Code::invalidValue, element,
                   "invalid value " + quoted(text) + " for " + quoted(name) + ": expected " +
                       expectationOf(*rule));
    }
    // Stored with no state; state elements of buttons store theirs with one.
    node.properties.push_back({std::string(name), {}, std::move(*value)});
  }
  return std::nullopt;
}

ElementReader::Failure ElementReader::readNodeChild(pugi::xml_node child, Node& node,
                                                    const std::string& parentId, int depth) {
  const std::string_view name = child.name();
  const std::string where = " is not allowed in " + tag(elementName(node.kind));
  // Known child names each go to their own reader; any other name must be a node kind.
  if (name == "constraint")
    return readConstraint(child, node, parentId);
  if (name == "outlet")
    return readOutlet(child, node.id, node.outlets.emplace_back());
  if (name == "tapGesture")
    return readTapGesture(child, node);
  if (name == "action") {
    if (!acceptsActions(node.kind))
      return error(Code::unknownElement, child, tag(name) + where);
    return readAction(child, node);
  }
  if (name == "state") {
    if (node.kind != NodeKind::button)
      return error(Code::unknownElement, child, tag(name) + where);
    return readButtonState(child, node);
  }
  const auto kind = nodeKindOfElement(name);
  if (!kind)
    return error(Code::unknownElement, child, "unknown element " + tag(name));
  const bool isCell = *kind == NodeKind::tableViewCell;
  // Cells go only inside table views, and table views hold only cells: a cell in a plain view
  // fails, as does a non-cell view in a table.
  if (isCell != (node.kind == NodeKind::tableView))
    return error(Code::unknownElement, child, tag(name) + where);
  // The child is one level deeper and takes this node's id as its parent.
  return readNode(child, *kind, node.id, depth + 1, node.children.emplace_back());
}

ElementReader::Failure ElementReader::readConstraint(pugi::xml_node element, Node& node,
                                                     const std::string& parentId) {
  // Attributes are checked against the list up front, so later lookups see only known names.
  if (auto failure = checkLeaf(element, constraintAttributes))
    return failure;
  ConstraintDescription constraint;
  constraint.line = lineOf(element);
  // The enclosing node is always the first item; parentId is that node's own parent.
  constraint.firstItem = node.id;
  if (auto failure = readIdentifier(element, constraint.id))
    return failure;
  // The error quotes the attribute's text as written.
  const auto invalid = [&](std::string_view attribute, std::string_view expected) {
    return error(Code::invalidValue, element,
                 "invalid value " + quoted(element.attribute(attribute.data()).value()) + " for " +
                     quoted(attribute) + ": expected " + std::string(expected));
  };
  std::string text;
  if (auto failure = required(element, "attribute", text))
    return failure;
  const auto first = attributeNamed(text);
  if (!first)
    return invalid("attribute", "an attribute (top, leading, width, centerX, ...)");
  constraint.firstAttribute = *first;
  if (const auto relation = element.attribute("relation")) {
    const auto value = relationNamed(relation.value());
    if (!value)
      return invalid("relation", "equal, lessThanOrEqual or greaterThanOrEqual");
    constraint.relation = *value;
  }
  const auto to = element.attribute("to");
  if (to) {
    const std::string_view target = to.value();
    // "superview" on a root view, which has no parent id, is a dangling reference.
    if (target == superviewName && parentId.empty()) {
      return error(Code::danglingReference, element,
                   "constraint to the superview of a view that has none");
    }
    if (target.empty())
      return invalid("to", "\"superview\" or a view id");
    // "superview" becomes the parent's id; any other target is kept as written.
    constraint.secondItem = target == superviewName ? parentId : std::string(target);
    // toAttribute defaults to the first attribute, so "to" alone ties like to like.
    constraint.secondAttribute = constraint.firstAttribute;
    if (const auto toAttribute = element.attribute("toAttribute")) {
      const auto second = attributeNamed(toAttribute.value());
      if (!second)
        return invalid("toAttribute", "an attribute (top, leading, width, centerX, ...)");
      constraint.secondAttribute = *second;
    }
    // Edges and centres may only meet on one axis: leading to top fails, width to height passes.
    if (axisOf(constraint.firstAttribute) != axisOf(constraint.secondAttribute)) {
      return error(Code::invalidValue, element,
                   "constraint relates " + std::string(layout::nameOf(constraint.firstAttribute)) +
                       " to " + layout::nameOf(constraint.secondAttribute));
    }
  } else {
    // A constant-only constraint has nothing for toAttribute or multiplier to apply to.
    if (element.attribute("toAttribute") || element.attribute("multiplier")) {
      return error(Code::missingAttribute, element,
                   "\"toAttribute\" and \"multiplier\" need a second item (\"to\")");
    }
    // Only width or height may stand against a constant alone: width = 44 is allowed, top = 44 is
    // not.
    if (axisOf(constraint.firstAttribute) != Axis::dimension) {
      return error(Code::missingAttribute, element,
                   "only width and height can be constrained to a constant alone");
    }
  }
  // Multiplier and constant take any number parseNumber accepts; when unset they stay 1 and 0.
  if (const auto multiplier = element.attribute("multiplier")) {
    const auto value = parseNumber(multiplier.value());
    if (!value)
      return invalid("multiplier", "a number");
    constraint.multiplier = *value;
  }
  if (const auto constant = element.attribute("constant")) {
    const auto value = parseNumber(constant.value());
    if (!value)
      return invalid("constant", "a number");
    constraint.constant = *value;
  }
  if (const auto priority = element.attribute("priority")) {
    const auto value = parseNumber(priority.value());
    // Priority must lie in 1..1000 inclusive; when unset it stays 1000.
    if (!value || *value < 1 || *value > 1000)
      return invalid("priority", "a number from 1 to 1000");
    constraint.priority = static_cast<float>(*value);
  }
  node.constraints.push_back(std::move(constraint));
  return std::nullopt;
}

ElementReader::Failure ElementReader::readOutlet(pugi::xml_node element,
                                                 std::optional<std::string> owner, Outlet& outlet) {
  if (auto failure = checkLeaf(element, outletAttributes))
    return failure;
  // owner is empty for outlets of a scene or of the nib's owner, and holds a node id for outlets
  // inside a node.
  outlet.owner = std::move(owner);
  outlet.line = lineOf(element);
  if (auto failure = required(element, "key", outlet.key))
    return failure;
  // The key must have class-name shape, while the target only has to be non-empty.
  if (!isClassName(outlet.key))
    return error(Code::invalidValue, element, "invalid outlet key " + quoted(outlet.key));
  return required(element, "target", outlet.target);
}

ElementReader::Failure ElementReader::readAction(pugi::xml_node element, Node& node) {
  if (auto failure = checkLeaf(element, actionAttributes))
    return failure;
  Action action;
  action.line = lineOf(element);
  if (auto failure = readSelector(element, "selector", action.selector))
    return failure;
  if (auto failure = required(element, "event", action.event))
    return failure;
  if (!contains(controlEventNames(), action.event)) {
    return error(Code::invalidValue, element,
                 "unknown control event " + quoted(action.event) +
                     " (touchUpInside, "
                     "editingChanged, valueChanged, ...)");
  }
  // required refused an empty selector, so back() has a character. A trailing colon means the
  // sender is passed: tap: takes it, tap does not.
  action.takesSender = action.selector.back() == ':';
  node.actions.push_back(std::move(action));
  return std::nullopt;
}

ElementReader::Failure ElementReader::readTapGesture(pugi::xml_node element, Node& node) {
  if (auto failure = checkLeaf(element, tapGestureAttributes))
    return failure;
  TapGesture gesture;
  gesture.line = lineOf(element);
  if (auto failure = readSelector(element, "action", gesture.action))
    return failure;
  gesture.takesSender = gesture.action.back() == ':';
  node.gestures.push_back(std::move(gesture));
  return std::nullopt;
}

ElementReader::Failure ElementReader::readButtonState(pugi::xml_node element, Node& node) {
  // Only children are checked up front; the attributes are vetted one by one below against the
  // state rules.
  if (auto failure = checkNoChildren(element))
    return failure;
  std::string state;
  if (auto failure = required(element, "value", state))
    return failure;
  // value is both required and limited to the names controlStateNames gives.
  if (!contains(controlStateNames(), state)) {
    return error(
        Code::invalidValue, element,
        "unknown control state " + quoted(state) + " (normal, highlighted, disabled, selected)");
  }
  std::set<std::string_view> seen;
  for (const auto attribute : element.attributes()) {
    const std::string_view name = attribute.name();
    if (!seen.insert(name).second)
      return error(Code::malformed, element,
                   "attribute " + quoted(name) + " given twice on <state>");
    if (name == "value")
      continue;
    const AttributeRule* rule = buttonStateAttributeRule(name);
    if (!rule)
      return error(Code::unknownAttribute, element,
                   "unknown attribute " + quoted(name) + " on <state>");
    // Values are stored per name and state, and a second value for the same pair is refused, even
    // from a separate state element.
    if (node.property(name, state)) {
      return error(Code::duplicateIdentifier, element,
                   quoted(name) + " given twice for the state " + quoted(state));
    }
    auto value = readAttributeValue(*rule, attribute.value());
    if (!value) {
      return error(Code::invalidValue, element,
                   "invalid value " + quoted(attribute.value()) + " for " + quoted(name) +
                       ": expected " + expectationOf(*rule));
    }
    node.properties.push_back({std::string(name), state, std::move(*value)});
  }
  return std::nullopt;
}

ElementReader::Failure ElementReader::readSegment(pugi::xml_node element,
                                                  std::vector<std::string>& segments) {
  if (auto failure = checkLeaf(element, segmentAttributes))
    return failure;
  // A missing title gives an empty string, since pugixml returns one for an absent attribute.
  segments.emplace_back(element.attribute("title").value());
  return std::nullopt;
}

// readNodeChild lets only cells into a table, so every child here is one. Each must carry a text
// reuseIdentifier that is non-empty and unique within the table.
ElementReader::Failure ElementReader::checkPrototypes(const Node& table) {
  std::set<std::string> identifiers;
  for (const auto& cell : table.children) {
    const Property* reuse = cell.property("reuseIdentifier");
    const auto identifier = reuse ? reuse->value.asText() : std::nullopt;
    if (!identifier || identifier->empty()) {
      // No XML node is at hand here, so the error uses the cell's stored line.
      return documentError(Code::missingAttribute, fileName_, cell.line,
                           "a prototype cell needs a \"reuseIdentifier\"");
    }
    if (!identifiers.insert(*identifier).second) {
      return documentError(Code::duplicateIdentifier, fileName_, cell.line,
                           "reuse identifier " + quoted(*identifier) + " used twice in one table");
    }
  }
  return std::nullopt;
}

}  // namespace platform::ui::storyboard
