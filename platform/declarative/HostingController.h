#pragma once

#include <memory>
#include <vector>

#include "platform/declarative/DeclarativeView.h"
#include "platform/ui/ViewController.h"

namespace platform::declarative {

// Shows a declarative view like any controller: its view holds the platform views that the
// tree's primitives make, once, when the view loads. Controllers of representables become its
// children and live as long as it does.
class HostingController : public ui::ViewController {
 public:
  static std::shared_ptr<HostingController> make(std::shared_ptr<const DeclarativeView> rootView);
  explicit HostingController(std::shared_ptr<const DeclarativeView> rootView);

  void loadView() override;

  // The platform view of a declarative view, following `body` down to a primitive.
  std::shared_ptr<ui::View> materialize(std::shared_ptr<const DeclarativeView> view);
  void adopt(const std::shared_ptr<ui::ViewController>& child);

  const std::vector<std::shared_ptr<ui::ViewController>>& children() const { return children_; }

 protected:
  std::vector<std::shared_ptr<ui::ViewController>> visibleChildren() const override {
    return children_;
  }

 private:
  std::shared_ptr<const DeclarativeView> rootView_;
  std::vector<std::shared_ptr<ui::ViewController>> children_;
};

}  // namespace platform::declarative
