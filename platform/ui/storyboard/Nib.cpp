/*
 * Reads a nib file once and makes fresh top-level objects from it on each request. Every top-level
 * object is built before constraints are activated. Then the owner's outlets are connected, then
 * the outlets inside nodes, and last the builder's awake step runs. The first failing step stops
 * the run with its error, and instantiate reports that error as one printed line.
 */
#include "platform/ui/storyboard/Nib.h"

#include "platform/foundation/Console.h"
#include "platform/ui/storyboard/ObjectGraphBuilder.h"
#include "platform/ui/storyboard/PlatformClasses.h"
#include "platform/ui/storyboard/ResourceLoader.h"

namespace platform::ui::storyboard {

// A null bundle falls back to the main bundle. A loading failure is kept in document_ rather than
// thrown.
Nib::Nib(std::string name, std::shared_ptr<foundation::Bundle> bundle)
    : bundle_(bundle ? std::move(bundle) : foundation::Bundle::main()),
      document_(loadNib(name, bundle_)) {
  registerPlatformClasses();
}

std::vector<std::shared_ptr<foundation::Object>> Nib::instantiate(
    const std::shared_ptr<foundation::Object>& owner) const {
  // instantiate prints the error's localized description and returns an empty vector, discarding
  // any objects already built.
  auto objects = makeObjects(owner);
  if (!objects) {
    foundation::print(objects.error().localizedDescription);
    return {};
  }
  return std::move(objects).value();
}

Result<std::vector<std::shared_ptr<foundation::Object>>> Nib::makeObjects(
    const std::shared_ptr<foundation::Object>& owner) const {
  // A failed load gives the same stored error on every call.
  if (!document_)
    return document_.error();
  ObjectGraphBuilder builder(document_->fileName, bundle_, owner);
  std::vector<std::shared_ptr<foundation::Object>> objects;
  for (const Node& node : document_->objects) {
    auto view = builder.build(node);
    // The first node that fails to build ends the call, and no constraints or outlets are touched.
    if (!view)
      return view.error();
    objects.push_back(view.value());
  }
  for (const Node& node : document_->objects) {
    if (auto error = builder.activateConstraints(node))
      return *error;
  }
  // Outlets of a missing owner have nobody to be connected to.
  if (owner) {
    if (auto error = builder.connect(document_->outlets))
      return *error;
  }
  for (const Node& node : document_->objects) {
    if (auto error = builder.connectNodeOutlets(node))
      return *error;
  }
  // awake runs only after every earlier step has succeeded.
  builder.awake();
  return objects;
}

}  // namespace platform::ui::storyboard
