/*
 * Derives the control's state bits from three flags and dispatches actions. Each target records a
 * weakly held object, an action name and an event mask. sendActions performs the action on every
 * live target whose mask overlaps the events, passing the control as the argument. Touch tracking
 * sets the highlight, then sends touchDown, or touchUpInside or touchUpOutside.
 */
#include "platform/ui/Control.h"

namespace platform::ui {

using foundation::Class;

const Class& Control::staticClass() {
  static const Class cls("UIControl", &View::staticClass(),
                         [] { return std::make_shared<Control>(); });
  return cls;
}

ControlState Control::state() const {
  unsigned bits = ControlState::normal;
  if (highlighted_)
    bits |= ControlState::highlighted;
  if (!enabled_)
    bits |= ControlState::disabled;
  if (selected_)
    bits |= ControlState::selected;
  return bits;
}

void Control::addTarget(const std::shared_ptr<foundation::Object>& target, std::string action,
                        ControlEvents events) {
  // A null target or empty action is ignored. Duplicate registrations are kept, and each one
  // fires.
  if (target && !action.empty())
    targets_.push_back({target, std::move(action), events});
}

void Control::removeTarget(const foundation::Object* target, std::string_view action,
                           ControlEvents events) {
  std::erase_if(targets_, [&](const Target& t) {
    auto object = t.object.lock();
    // Events match on any overlap, so removing with a wider mask also removes narrower
    // registrations.
    return (!target || object.get() == target) && (action.empty() || t.action == action) &&
           t.events.intersects(events);
  });
}

void Control::sendActions(ControlEvents events) {
  // Keeps the control alive while actions run, even if one of them releases it.
  auto self = shared_from_this();
  // Iterating a copy lets actions add or remove targets during dispatch.
  for (const Target& target : std::vector(targets_)) {
    if (!target.events.intersects(events))
      continue;
    // Targets whose object is gone are skipped but stay in the list.
    if (auto object = target.object.lock())
      object->perform(target.action, self);
  }
}

void Control::touchBegan() {
  setHighlighted(true);
  sendActions(ControlEvents::touchDown);
}

void Control::touchEnded(bool inside) {
  // The highlight is cleared before sending, so handlers see the unhighlighted state.
  setHighlighted(false);
  sendActions(inside ? ControlEvents::touchUpInside : ControlEvents::touchUpOutside);
}

}  // namespace platform::ui
