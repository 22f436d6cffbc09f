#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

// A single tap: a touch that lifts inside the recognizer's view.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  static std::shared_ptr<TapGestureRecognizer> make(
      const std::shared_ptr<foundation::Object>& target = nullptr, std::string action = {});
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  using GestureRecognizer::GestureRecognizer;

  bool touchEnded(gfx::Point inWindow) override;
};

}  // namespace platform::ui
