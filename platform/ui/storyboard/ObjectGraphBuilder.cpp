/*
 * Turns a parsed node tree into live views for one scope. build makes each view through the class
 * registry, sets its properties and control actions, records it by id and in the order made, and
 * then builds its children into the right container; a table's children become cell factories
 * instead. After build, the constraints are activated and the outlets connected, both by looking
 * up ids among the recorded views and constraints, and awake sends awakeFromNib in the order made.
 * Each dequeued cell runs this same sequence in a fresh builder, so ids inside a prototype resolve
 * only within that prototype.
 */
#include "platform/ui/storyboard/ObjectGraphBuilder.h"

#include <array>
#include <functional>

#include "platform/foundation/Console.h"
#include "platform/ui/Control.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/storyboard/DocumentError.h"
#include "platform/ui/storyboard/PropertySetter.h"

namespace platform::ui::storyboard {

namespace {

// Maps an event name written in the file to its control event bits by a linear search of the ten
// known names; a name not in the table gives a default-constructed ControlEvents.
ControlEvents controlEvent(std::string_view name) {
  constexpr std::array<std::pair<std::string_view, std::uint64_t>, 10> events{{
      {"touchDown", ControlEvents::touchDown},
      {"touchUpInside", ControlEvents::touchUpInside},
      {"touchUpOutside", ControlEvents::touchUpOutside},
      {"touchCancel", ControlEvents::touchCancel},
      {"valueChanged", ControlEvents::valueChanged},
      {"primaryActionTriggered", ControlEvents::primaryActionTriggered},
      {"editingDidBegin", ControlEvents::editingDidBegin},
      {"editingChanged", ControlEvents::editingChanged},
      {"editingDidEnd", ControlEvents::editingDidEnd},
      {"editingDidEndOnExit", ControlEvents::editingDidEndOnExit},
  }};
  for (const auto& [text, bits] : events) {
    if (text == name)
      return bits;
  }
  // Reached for any unknown name, including an empty one.
  return {};
}

// Runs the step on the node and the nodes below it up to the first error, not looking into a
// table's prototype cells, which are scopes of their own.
std::optional<foundation::Error> eachInScope(
    const Node& node, const std::function<std::optional<foundation::Error>(const Node&)>& step) {
  // The step runs on the node before its children, so the walk is pre-order, and the first error
  // ends the whole walk.
  if (auto error = step(node))
    return error;
  // The table view itself still gets the step; only its prototype cells are skipped, because each
  // cell builder walks its own prototype.
  if (node.kind == NodeKind::tableView)
    return std::nullopt;
  for (const Node& child : node.children) {
    if (auto error = eachInScope(child, step))
      return error;
  }
  return std::nullopt;
}

}  // namespace

foundation::Error unknownClassError(std::string_view className, std::string_view fileName,
                                    int line) {
  return documentError(
      DocumentErrorCode::unknownClass, fileName, line,
      "no class named \"" + std::string(className) + "\" of the expected kind is registered");
}

ObjectGraphBuilder::ObjectGraphBuilder(std::string fileName,
                                       std::shared_ptr<foundation::Bundle> bundle,
                                       std::shared_ptr<foundation::Object> owner)
    : fileName_(std::move(fileName)), bundle_(std::move(bundle)), owner_(std::move(owner)) {}

// Builds depth-first and stops at the first failing node. Views made before the failure stay
// recorded in views_ and made_.
Result<std::shared_ptr<View>> ObjectGraphBuilder::build(const Node& node) {
  auto made = make<View>(node.className, fileName_, node.line);
  if (!made)
    return made.error();
  const std::shared_ptr<View> view = made.value();
  applyProperties(*view, node, bundle_, fileName_);
  if (auto error = connectActions(node, *view))
    return *error;
  // The view is recorded before its children are built, so made_ lists parents before their
  // subviews. If two nodes share an id, emplace keeps the first view.
  views_.emplace(node.id, view);
  made_.push_back(view);
  // A table's children are prototypes, not subviews: none of them is built now, and the table
  // returns without its children being visited.
  if (auto* table = dynamic_cast<TableView*>(view.get())) {
    registerPrototypes(node, *table);
    return view;
  }
  for (const Node& child : node.children) {
    auto subview = build(child);
    if (!subview)
      return subview.error();
    // The parent's kind decides where a child goes: a stack view arranges it, a cell puts it in
    // its content view, and any other view adds it as a plain subview.
    if (auto* stack = dynamic_cast<StackView*>(view.get()))
      stack->addArrangedSubview(subview.value());
    else if (auto* cell = dynamic_cast<TableViewCell*>(view.get()))
      cell->contentView()->addSubview(subview.value());
    else
      view->addSubview(subview.value());
  }
  return view;
}

// A prototype without a reuseIdentifier property is skipped and gets no factory. The factory keeps
// its own copy of the prototype node and holds the owner only weakly, so a cell made after the
// owner is gone gets a null owner.
void ObjectGraphBuilder::registerPrototypes(const Node& node, TableView& table) const {
  for (const Node& prototype : node.children) {
    const Property* identifier = prototype.property("reuseIdentifier");
    if (!identifier)
      continue;
    // Each dequeued cell is a scope of its own, made anew from the prototype.
    table.registerCell(identifier->value.asText().value_or(""),
                       [fileName = fileName_, bundle = bundle_, owner = std::weak_ptr(owner_),
                        prototype]() -> std::shared_ptr<TableViewCell> {
                         // A failed cell is printed and not thrown, and the factory returns
                         // nullptr to the table.
                         auto cell = makeCell(prototype, fileName, bundle, owner.lock());
                         if (!cell) {
                           foundation::print(cell.error().localizedDescription);
                           return nullptr;
                         }
                         return cell.value();
                       });
  }
}

// Makes one cell from its prototype node in a new builder, so the ids and constraints are those of
// this cell only.
Result<std::shared_ptr<TableViewCell>> ObjectGraphBuilder::makeCell(
    const Node& prototype, const std::string& fileName,
    const std::shared_ptr<foundation::Bundle>& bundle,
    const std::shared_ptr<foundation::Object>& owner) {
  ObjectGraphBuilder builder(fileName, bundle, owner);
  auto view = builder.build(prototype);
  if (!view)
    return view.error();
  // The prototype's class must make a TableViewCell. Any other view class is reported as an
  // unknown class at the prototype's line.
  auto cell = std::dynamic_pointer_cast<TableViewCell>(view.value());
  if (!cell)
    return unknownClassError(prototype.className, fileName, prototype.line);
  // Constraints come before outlets because an outlet to a constraint is looked up in
  // constraints_, which activation fills in.
  if (auto error = builder.activateConstraints(prototype))
    return *error;
  if (auto error = builder.connectNodeOutlets(prototype))
    return *error;
  builder.awake();
  return cell;
}

// Actions need a Control and fail with invalidValue on any other view. Tap gestures go on any
// view, each as a recognizer aimed at the owner.
std::optional<foundation::Error> ObjectGraphBuilder::connectActions(const Node& node, View& view) {
  if (!node.actions.empty()) {
    auto* control = dynamic_cast<Control*>(&view);
    if (!control) {
      return documentError(DocumentErrorCode::invalidValue, fileName_, node.line,
                           "actions need a control, and " + node.className + " is none");
    }
    for (const Action& action : node.actions)
      control->addTarget(owner_, action.selector, controlEvent(action.event));
  }
  for (const TapGesture& gesture : node.gestures)
    view.addGestureRecognizer(TapGestureRecognizer::make(owner_, gesture.action));
  return std::nullopt;
}

std::optional<foundation::Error> ObjectGraphBuilder::connect(const std::vector<Outlet>& outlets) {
  for (const Outlet& outlet : outlets) {
    // An outlet with no owner node is set on the builder's owner; one naming a node id absent from
    // views_ gets a null holder and is reported as dangling.
    std::shared_ptr<foundation::Object> holder = owner_;
    if (outlet.owner) {
      const auto found = views_.find(*outlet.owner);
      holder = found == views_.end() ? nullptr : found->second;
    }
    std::any value;
    // A constraint target goes in as the stored LayoutConstraint pointer; a view target is cast up
    // to foundation::Object first.
    if (outlet.targetKind == OutletTargetKind::constraint) {
      if (const auto target = constraints_.find(outlet.target); target != constraints_.end())
        value = target->second;
    } else if (const auto target = views_.find(outlet.target); target != views_.end()) {
      value = std::static_pointer_cast<foundation::Object>(target->second);
    }
    // A missing holder and a missing target both give danglingReference. The first failing outlet
    // ends the loop, and the outlets before it stay set.
    if (!holder || !value.has_value()) {
      return documentError(DocumentErrorCode::danglingReference, fileName_, outlet.line,
                           "the outlet \"" + outlet.key + "\" leads to nothing");
    }
    // setValueForKey returning false means the holder's class has no property under that key,
    // which is reported as missingOutlet with the class name.
    if (!holder->setValueForKey(outlet.key, value)) {
      return documentError(DocumentErrorCode::missingOutlet, fileName_, outlet.line,
                           holder->objectClass().name() + " has no outlet \"" + outlet.key + "\"");
    }
  }
  return std::nullopt;
}

std::optional<foundation::Error> ObjectGraphBuilder::connectNodeOutlets(const Node& node) {
  return eachInScope(node, [this](const Node& each) { return connect(each.outlets); });
}

std::optional<foundation::Error> ObjectGraphBuilder::activateConstraints(const Node& node) {
  return eachInScope(node, [this](const Node& each) { return activateOwnConstraints(each); });
}

// Each description names this node's view as the first item. The second item is looked up only
// when the description has one, so a constant-only constraint such as a width of 44 needs just the
// first view.
std::optional<foundation::Error> ObjectGraphBuilder::activateOwnConstraints(const Node& node) {
  for (const ConstraintDescription& description : node.constraints) {
    const auto first = views_.find(description.firstItem);
    const auto second = views_.find(description.secondItem);
    if (first == views_.end() || (description.hasSecondItem() && second == views_.end())) {
      return documentError(DocumentErrorCode::danglingReference, fileName_, description.line,
                           "the constraint \"" + description.id + "\" leads to nothing");
    }
    // Only the first item loses its autoresizing-mask constraints; the second item is left as it
    // is.
    first->second->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto attribute = description.firstAttribute;
    const auto relation = description.relation;
    auto constraint =
        description.hasSecondItem()
            ? layout::LayoutConstraint::make(first->second, attribute, relation, second->second,
                                             description.secondAttribute, description.multiplier,
                                             description.constant)
            : layout::LayoutConstraint::make(first->second, attribute, relation,
                                             description.constant);
    constraint->setPriority(description.priority);
    constraint->setIdentifier(description.id);
    // A constraint that fails to activate is reported as invalidValue using the message of the
    // layout failure.
    if (auto failure = constraint->setActive(true)) {
      return documentError(DocumentErrorCode::invalidValue, fileName_, description.line,
                           failure->localizedDescription);
    }
    // Stored under its id for constraint outlets. With a duplicate id, emplace keeps the earlier
    // constraint.
    constraints_.emplace(description.id, std::move(constraint));
  }
  return std::nullopt;
}

// Calls awakeFromNib on every view made, in the order made. Each parent is called before its
// subviews.
void ObjectGraphBuilder::awake() const {
  for (const auto& view : made_)
    view->awakeFromNib();
}

}  // namespace platform::ui::storyboard
