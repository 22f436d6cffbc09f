/*
 * Makes a vertical stack's platform view: each child is materialized through the host, children
 * with no view are skipped, and the container splits its height equally among the rest.
 */
#include "platform/declarative/VStack.h"

#include "platform/declarative/HostingController.h"

namespace platform::declarative {

namespace {

// Lays the subviews out top to bottom with equal heights.
class StackContainer : public ui::View {
 public:
  explicit StackContainer(double spacing) : spacing_(spacing) {}

  void layoutSubviews() override {
    const auto& views = subviews();
    // Returning here keeps count nonzero for the division.
    if (views.empty())
      return;
    const auto size = bounds().size;
    const double count = static_cast<double>(views.size());
    // E.g. height 100, spacing 8, three views: (100 - 16) / 3 = 28 each at y 0, 36, 72; too little
    // height clamps to zero rather than negative.
    const double height = std::max(0.0, (size.height - spacing_ * (count - 1)) / count);
    double y = 0;
    for (const auto& view : views) {
      view->setFrame({{0, y}, {size.width, height}});
      y += height + spacing_;
    }
  }

 private:
  double spacing_;
};

}  // namespace

VStack::VStack(HorizontalAlignment alignment,
               std::vector<std::shared_ptr<const DeclarativeView>> children, double spacing)
    : alignment_(alignment), children_(std::move(children)), spacing_(spacing) {}

std::shared_ptr<ui::View> VStack::makeView(HostingController& host) const {
  auto container = std::make_shared<StackContainer>(spacing_);
  for (const auto& child : children_) {
    if (auto view = host.materialize(child))
      container->addSubview(view);
  }
  return container;
}

}  // namespace platform::declarative
