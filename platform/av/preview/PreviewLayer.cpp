/*
 * Draws the session's newest pixel buffer into the layer, converting it to a bitmap on every draw.
 * The image is placed by the gravity inside a rect at the origin with the layer's size, and
 * clipped to it. The layer holds its session strongly. It owns one connection object, handed out
 * only while the session has an input.
 */
#include "platform/av/preview/PreviewLayer.h"

#include <algorithm>

#include "platform/av/CIContext.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"

namespace platform::av {

std::shared_ptr<PreviewLayer> PreviewLayer::make(std::shared_ptr<CaptureSession> session) {
  return std::make_shared<PreviewLayer>(std::move(session));
}

const foundation::Class& PreviewLayer::staticClass() {
  // The factory makes a layer with no session, which draws nothing.
  static const foundation::Class cls("AVCaptureVideoPreviewLayer", &ui::Layer::staticClass(),
                                     [] { return make(nullptr); });
  return cls;
}

PreviewLayer::PreviewLayer(std::shared_ptr<CaptureSession> session)
    : session_(std::move(session)) {}

std::shared_ptr<CaptureConnection> PreviewLayer::connection() const {
  return session_ && session_->hasInput() ? connection_ : nullptr;
}

gfx::Rect PreviewLayer::frameRect(gfx::Size frameSize, const gfx::Rect& bounds) const {
  // resize stretches to the bounds, and a zero-sized frame also gets the bounds, which keeps the
  // divisions below from dividing by zero.
  if (gravity_ == VideoGravity::resize || frameSize.width <= 0 || frameSize.height <= 0) {
    return bounds;
  }
  const double sx = bounds.width() / frameSize.width;
  const double sy = bounds.height() / frameSize.height;
  // Fill takes the larger scale and aspect the smaller. E.g. a 1920x1080 frame in 390x844 bounds
  // gives sx 0.203 and sy 0.781. Fill draws 1500x844 at x -555, while aspect draws 390x219 at y
  // 312.
  const double scale =
      gravity_ == VideoGravity::resizeAspectFill ? std::max(sx, sy) : std::min(sx, sy);
  const double w = frameSize.width * scale;
  const double h = frameSize.height * scale;
  return gfx::Rect(bounds.midX() - w / 2, bounds.midY() - h / 2, w, h);
}

void PreviewLayer::draw(gfx::Canvas& canvas) const {
  if (!session_)
    return;
  const auto frame = session_->latestPixelBuffer();
  if (!frame)
    return;
  const CIImage image(frame);
  auto bitmap = CIContext().createCGImage(image, image.extent());
  if (!bitmap)
    return;
  const auto picture = gfx::Image::make(std::move(bitmap));
  const gfx::Rect area(0, 0, bounds().width(), bounds().height());
  // Saving and restoring keeps the clip from reaching later drawing on the same canvas.
  canvas.save();
  canvas.clip(area);
  canvas.drawImage(*picture, frameRect(picture->size(), area));
  canvas.restore();
}

}  // namespace platform::av
