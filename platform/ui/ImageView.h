#pragma once

#include <memory>

#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

namespace platform::ui {

// Shows an image by its content mode; a template image is painted in the tint colour. Takes no
// touches by default.
class ImageView : public View {
 public:
  // Sized to the image when made from one.
  static std::shared_ptr<ImageView> make(std::shared_ptr<const gfx::Image> image);
  static std::shared_ptr<ImageView> make(const gfx::Rect& frame = {});
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  ImageView();

  const std::shared_ptr<const gfx::Image>& image() const { return image_; }
  void setImage(std::shared_ptr<const gfx::Image> image) { image_ = std::move(image); }
  // Whether the image is drawn as a mask in the tint colour.
  bool drawsAsTemplate() const;

  gfx::Size intrinsicContentSize() const override;
  void draw(gfx::Canvas& canvas) const override;

 private:
  std::shared_ptr<const gfx::Image> image_;
};

}  // namespace platform::ui
