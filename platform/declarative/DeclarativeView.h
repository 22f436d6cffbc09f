#pragma once

#include <memory>

#include "platform/gfx/Geometry.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace platform::declarative {

class HostingController;

// A piece of a declarative view tree. Composite views describe themselves with `body`;
// primitive ones (stacks, representables) make their platform views instead.
class DeclarativeView {
 public:
  virtual ~DeclarativeView() = default;

  // The view this one is made of; null for primitives.
  virtual std::shared_ptr<const DeclarativeView> body() const { return nullptr; }

  // Primitives only: the platform view that shows this one, inside `host`.
  virtual std::shared_ptr<ui::View> makeView(HostingController&) const { return nullptr; }
};

}  // namespace platform::declarative
