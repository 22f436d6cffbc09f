/*
 * Loads the storyboard document once at construction and builds a fresh controller and view tree
 * from it on each request. makeViewController reports the stored load error, a missing scene or
 * any build failure as a Result. instantiateViewController prints that error and returns null.
 */
#include "platform/ui/storyboard/Storyboard.h"

#include "platform/foundation/Console.h"
#include "platform/ui/storyboard/ObjectGraphBuilder.h"
#include "platform/ui/storyboard/PlatformClasses.h"
#include "platform/ui/storyboard/ResourceLoader.h"

namespace platform::ui::storyboard {

// bundle_ is declared before document_, so it is already set, main bundle included, when
// loadStoryboard reads it.
Storyboard::Storyboard(std::string name, std::shared_ptr<foundation::Bundle> bundle)
    : bundle_(bundle ? std::move(bundle) : foundation::Bundle::main()),
      document_(loadStoryboard(name, bundle_)) {
  registerPlatformClasses();
}

std::shared_ptr<ViewController> Storyboard::instantiateViewController(
    std::string_view identifier) const {
  auto controller = makeViewController(identifier);
  if (!controller) {
    foundation::print(controller.error().localizedDescription);
    return nullptr;
  }
  return controller.value();
}

Result<std::shared_ptr<ViewController>> Storyboard::makeViewController(
    std::string_view identifier) const {
  if (!document_)
    return document_.error();
  const auto scene = document_->scene(identifier);
  if (!scene)
    return scene.error();
  const Scene& found = *scene.value();
  const auto& fileName = document_->fileName;
  auto controller =
      ObjectGraphBuilder::make<ViewController>(found.controllerClass, fileName, found.line);
  if (!controller)
    return controller.error();
  ObjectGraphBuilder builder(fileName, bundle_, controller.value());
  auto view = builder.build(found.view);
  if (!view)
    return view.error();
  if (auto error = builder.activateConstraints(found.view))
    return *error;
  if (auto error = builder.connect(found.outlets))
    return *error;
  if (auto error = builder.connectNodeOutlets(found.view))
    return *error;
  // The view is attached and the awake calls are made only after every build and connect step has
  // succeeded. An earlier failure returns before the controller gets a view.
  controller.value()->setView(view.value());
  builder.awake();
  controller.value()->awakeFromNib();
  return controller;
}

}  // namespace platform::ui::storyboard
