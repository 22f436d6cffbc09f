#pragma once

#include <memory>
#include <string>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace platform::gfx {

// An offscreen context that draws in points and gives an image of the given scale.
class ImageContext {
 public:
  // Absent (with a reason in `error` when given) for a size that is not positive, a scale that is
  // not positive, or more pixels than a bitmap may hold. The pixel size is size × scale, rounded
  // up. An opaque context starts black and gives an image without transparency.
  static std::unique_ptr<ImageContext> begin(Size size, bool opaque, double scale,
                                             std::string* error = nullptr);

  Size size() const { return size_; }
  double scale() const { return scale_; }
  bool isOpaque() const { return opaque_; }

  // Drawing in points, origin at the top left; absent once the context has ended.
  Canvas* canvas() { return canvas_.get(); }
  // What has been drawn so far, at the context's scale; absent once the context has ended.
  std::shared_ptr<const Image> image() const;
  void end() { canvas_.reset(); }

 private:
  ImageContext(std::unique_ptr<Canvas> canvas, Size size, bool opaque, double scale)
      : canvas_(std::move(canvas)), size_(size), opaque_(opaque), scale_(scale) {}
  std::unique_ptr<Canvas> canvas_;
  Size size_;
  bool opaque_;
  double scale_;
};

}  // namespace platform::gfx
