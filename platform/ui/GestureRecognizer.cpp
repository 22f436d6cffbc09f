/*
 * Keeps a recognizer's targets as weak references and maps its stored window-coordinate point into
 * a view's space. When a subclass calls sendActions, it performs the named action on each target
 * that is still alive.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/ui/View.h"

namespace platform::ui {

using foundation::Class;
using foundation::Object;

const Class& GestureRecognizer::staticClass() {
  static const Class cls("UIGestureRecognizer", &Object::staticClass());
  return cls;
}

GestureRecognizer::GestureRecognizer(const std::shared_ptr<Object>& target, std::string action) {
  addTarget(target, std::move(action));
}

void GestureRecognizer::addTarget(const std::shared_ptr<Object>& target, std::string action) {
  // A null target is dropped, so constructing with a null target leaves the list empty.
  if (target)
    targets_.push_back({target, std::move(action)});
}

void GestureRecognizer::removeTarget(const Object* target) {
  // A null argument removes every target, including those whose object has already expired.
  std::erase_if(targets_, [&](const Target& t) {
    auto object = t.object.lock();
    return !target || object.get() == target;
  });
}

std::shared_ptr<View> GestureRecognizer::view() const {
  if (!view_)
    return nullptr;
  return std::static_pointer_cast<View>(view_->shared_from_this());
}

gfx::Point GestureRecognizer::location(const View* in) const {
  return in ? in->convertFrom(location_, nullptr) : location_;
}

void GestureRecognizer::sendActions() {
  auto self = shared_from_this();
  // Loops over a copy so an action that adds or removes targets can't invalidate the iteration;
  // expired targets are skipped.
  for (const Target& target : std::vector(targets_)) {
    if (auto object = target.object.lock())
      object->perform(target.action, self);
  }
}

}  // namespace platform::ui
