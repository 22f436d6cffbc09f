/*
 * Turns a declarative tree into platform views: loadView makes a screen-sized white root that
 * stretches its subview, and materialize walks each view's body chain until a primitive makes a
 * view. Adopted child controllers stay as long as the host lives.
 */
#include "platform/declarative/HostingController.h"

#include "platform/ui/Screen.h"

namespace platform::declarative {

namespace {

// Gives its one subview all of its bounds.
class FillingView : public ui::View {
 public:
  void layoutSubviews() override {
    for (const auto& view : subviews())
      view->setFrame(bounds());
  }
};

}  // namespace

std::shared_ptr<HostingController> HostingController::make(
    std::shared_ptr<const DeclarativeView> rootView) {
  return std::make_shared<HostingController>(std::move(rootView));
}

HostingController::HostingController(std::shared_ptr<const DeclarativeView> rootView)
    : rootView_(std::move(rootView)) {}

void HostingController::loadView() {
  auto view = std::make_shared<FillingView>();
  view->setFrame(ui::Screen::main().bounds());
  view->setBackgroundColor(gfx::Color{1, 1, 1, 1});
  setView(view);
  if (auto content = materialize(rootView_))
    view->addSubview(content);
}

std::shared_ptr<ui::View> HostingController::materialize(
    std::shared_ptr<const DeclarativeView> view) {
  // Composites answer null from makeView and are unwrapped; a chain ending in null yields no view,
  // and loadView then adds nothing.
  while (view) {
    if (auto made = view->makeView(*this))
      return made;
    view = view->body();
  }
  return nullptr;
}

void HostingController::adopt(const std::shared_ptr<ui::ViewController>& child) {
  setParentOf(*child, sharedController());
  children_.push_back(child);
}

}  // namespace platform::declarative
