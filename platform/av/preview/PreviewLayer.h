#pragma once

#include <memory>

#include "platform/av/CaptureConnection.h"
#include "platform/av/CaptureSession.h"
#include "platform/ui/Layer.h"

namespace platform::av {

enum class VideoGravity { resize, resizeAspect, resizeAspectFill };

// Shows a session's newest frame. It keeps the session alive. With aspect fill the frame covers
// the whole layer, centred, and what overhangs is cut off.
class PreviewLayer : public ui::Layer {
 public:
  static std::shared_ptr<PreviewLayer> make(std::shared_ptr<CaptureSession> session);
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  explicit PreviewLayer(std::shared_ptr<CaptureSession> session);

  const std::shared_ptr<CaptureSession>& session() const { return session_; }
  VideoGravity videoGravity() const { return gravity_; }
  void setVideoGravity(VideoGravity gravity) { gravity_ = gravity; }
  // Present while the session has a video input.
  std::shared_ptr<CaptureConnection> connection() const;

  // Where a frame of `frameSize` is drawn inside `bounds` under the gravity.
  gfx::Rect frameRect(gfx::Size frameSize, const gfx::Rect& bounds) const;

  void draw(gfx::Canvas& canvas) const override;

 private:
  std::shared_ptr<CaptureSession> session_;
  VideoGravity gravity_ = VideoGravity::resizeAspect;
  std::shared_ptr<CaptureConnection> connection_ = std::make_shared<CaptureConnection>();
};

}  // namespace platform::av
