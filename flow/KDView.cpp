/*
 * Builds the declarative body of KDView. A centred vertical stack holds a single
 * detailRepresentable, which receives the view's appearance, bindings and merchant identifier
 * unchanged.
 */
#include "flow/KDView.h"

#include "flow/DetailRepresentable.h"
#include "platform/declarative/VStack.h"

namespace kandorell {

KDView::KDView(std::optional<Appearance> appearance,
               platform::declarative::Binding<platform::json::Dictionary> dict,
               platform::declarative::Binding<bool> isShown, std::string mercha_id)
    : appearance(std::move(appearance)),
      _dict(std::move(dict)),
      _isShown(std::move(isShown)),
      mercha_id(std::move(mercha_id)) {}

std::shared_ptr<const platform::declarative::DeclarativeView> KDView::body() const {
  // Each call to body makes a fresh representable from the current field values. Only the first
  // build of the controller uses them.
  return std::make_shared<platform::declarative::VStack>(
      platform::declarative::HorizontalAlignment::center,
      std::vector<std::shared_ptr<const platform::declarative::DeclarativeView>>{
          std::make_shared<detailRepresentable>(appearance, _dict, _isShown, mercha_id)});
}

}  // namespace kandorell
