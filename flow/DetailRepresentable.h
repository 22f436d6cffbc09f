/*
 * Declares the representable that a KDView body wraps. It holds the host's bindings, appearance
 * and merchant identifier until the framework asks it to build the controller.
 */
#pragma once

#include <optional>
#include <string>

#include "core/Appearance.h"
#include "flow/DetailViewController.h"
#include "platform/declarative/ViewControllerRepresentable.h"

namespace kandorell {

// Puts the bridge controller into a declarative tree: made once, never updated.
class detailRepresentable
    : public platform::declarative::ViewControllerRepresentable<DetailViewController> {
 public:
  detailRepresentable(std::optional<Appearance> appearance,
                      platform::declarative::Binding<platform::json::Dictionary> dict,
                      platform::declarative::Binding<bool> isShown, std::string mercha_id);

  std::shared_ptr<DetailViewController> makeUIViewController(
      platform::declarative::RepresentableContext& context) const override;
  // Left empty on purpose. Later changes to these fields or bindings never reach a controller that
  // has already been built, because it keeps the values it got in makeUIViewController.
  void updateUIViewController(DetailViewController&,
                              platform::declarative::RepresentableContext&) const override {}

  // These four are copied into the controller once, when it is built. The controller never reads
  // them back from here.
  std::optional<Appearance> appearance;
  platform::declarative::Binding<platform::json::Dictionary> dict;
  platform::declarative::Binding<bool> isShown;
  std::string mercha_id;
};

}  // namespace kandorell
