/*
 * Makes image views and reports the image's size as the intrinsic size. Draws the image into the
 * rectangle placeContent picks for the content mode, passing the tint colour only for
 * always-template images.
 */
#include "platform/ui/ImageView.h"

#include "platform/gfx/Canvas.h"
#include "platform/ui/ContentPlacement.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<ImageView> ImageView::make(std::shared_ptr<const gfx::Image> image) {
  auto view = std::make_shared<ImageView>();
  // The frame starts at the origin with the image's size: a 40×30 image gives (0, 0, 40, 30). A
  // null image keeps the default frame.
  if (image)
    view->setFrame(gfx::Rect(gfx::Point{}, image->size()));
  view->setImage(std::move(image));
  return view;
}

std::shared_ptr<ImageView> ImageView::make(const gfx::Rect& frame) {
  auto view = std::make_shared<ImageView>();
  view->setFrame(frame);
  return view;
}

const Class& ImageView::staticClass() {
  // The class factory makes an image view with an empty frame and no image.
  static const Class cls("UIImageView", &View::staticClass(), [] { return make(gfx::Rect{}); });
  return cls;
}

ImageView::ImageView() {
  // Off by default so touches go to whatever lies beneath; callers may turn it back on.
  setUserInteractionEnabled(false);
}

bool ImageView::drawsAsTemplate() const {
  return image_ && image_->renderingMode() == gfx::RenderingMode::alwaysTemplate;
}

gfx::Size ImageView::intrinsicContentSize() const {
  // Without an image both dimensions are the no-metric marker.
  if (!image_)
    return {kNoIntrinsicMetric, kNoIntrinsicMetric};
  return image_->size();
}

void ImageView::draw(gfx::Canvas& canvas) const {
  if (!image_)
    return;
  const gfx::Rect placed = placeContent(image_->size(), bounds(), contentMode());
  // Aspect fill and the unscaled modes may overflow the bounds; clipsToBounds decides.
  canvas.drawImage(*image_, placed,
                   drawsAsTemplate() ? std::optional<gfx::Color>(tintColor()) : std::nullopt);
}

}  // namespace platform::ui
