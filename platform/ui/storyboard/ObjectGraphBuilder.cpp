#include "platform/ui/storyboard/ObjectGraphBuilder.h"

#include <array>

#include "platform/ui/Control.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/storyboard/DocumentError.h"
#include "platform/ui/storyboard/PropertySetter.h"

namespace platform::ui::storyboard {

namespace {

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
  return {};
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

Result<std::shared_ptr<View>> ObjectGraphBuilder::build(const Node& node) {
  auto made = make<View>(node.className, fileName_, node.line);
  if (!made)
    return made.error();
  const std::shared_ptr<View> view = made.value();
  applyProperties(*view, node, bundle_, fileName_);
  if (auto error = connectActions(node, *view))
    return *error;
  views_.emplace(node.id, view);
  made_.push_back(view);
  // A table's prototype cells are made per dequeued cell, not as subviews.
  if (node.kind == NodeKind::tableView)
    return view;
  for (const Node& child : node.children) {
    auto subview = build(child);
    if (!subview)
      return subview.error();
    view->addSubview(subview.value());
  }
  return view;
}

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
    // Constraint outlets wait for constraints in views; the views are connected now.
    if (outlet.targetKind != OutletTargetKind::node)
      continue;
    std::shared_ptr<foundation::Object> holder = owner_;
    if (outlet.owner) {
      const auto found = views_.find(*outlet.owner);
      holder = found == views_.end() ? nullptr : found->second;
    }
    const auto target = views_.find(outlet.target);
    if (!holder || target == views_.end()) {
      return documentError(DocumentErrorCode::danglingReference, fileName_, outlet.line,
                           "the outlet \"" + outlet.key + "\" leads to nothing");
    }
    const std::any value = std::static_pointer_cast<foundation::Object>(target->second);
    if (!holder->setValueForKey(outlet.key, value)) {
      return documentError(DocumentErrorCode::missingOutlet, fileName_, outlet.line,
                           holder->objectClass().name() + " has no outlet \"" + outlet.key + "\"");
    }
  }
  return std::nullopt;
}

std::optional<foundation::Error> ObjectGraphBuilder::connectNodeOutlets(const Node& node) {
  if (auto error = connect(node.outlets))
    return error;
  if (node.kind == NodeKind::tableView)
    return std::nullopt;
  for (const Node& child : node.children) {
    if (auto error = connectNodeOutlets(child))
      return error;
  }
  return std::nullopt;
}

void ObjectGraphBuilder::awake() const {
  for (const auto& view : made_)
    view->awakeFromNib();
}

}  // namespace platform::ui::storyboard
