#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Appearance.h"
#include "platform/declarative/Binding.h"
#include "platform/declarative/DeclarativeView.h"
#include "platform/json/Value.h"

namespace kandorell {

// The SDK for declarative hosts: starts the flow shortly after it is shown, writes the result
// into `dict` and clears `isShown` when the flow ends.
class KDView : public platform::declarative::DeclarativeView {
 public:
  KDView(std::optional<Appearance> appearance,
         platform::declarative::Binding<platform::json::Dictionary> dict,
         platform::declarative::Binding<bool> isShown, std::string mercha_id);

  std::shared_ptr<const platform::declarative::DeclarativeView> body() const override;

 private:
  std::optional<Appearance> appearance;
  platform::declarative::Binding<platform::json::Dictionary> _dict;
  platform::declarative::Binding<bool> _isShown;
  std::string mercha_id;
};

}  // namespace kandorell
