#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/CallBack.h"
#include "core/CaptureType.h"
#include "core/Country.h"
#include "flow/capture/CaptureFrameDelegate.h"
#include "flow/capture/ScanSwitch.h"
#include "platform/av/CaptureDevice.h"
#include "platform/av/CaptureDeviceDiscoverySession.h"
#include "platform/av/CaptureDeviceInput.h"
#include "platform/av/CaptureSession.h"
#include "platform/av/VideoDataOutput.h"
#include "platform/av/preview/PreviewLayer.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/vision/RectangleObservation.h"
#include "platform/vision/Request.h"

namespace kandorell {

// The capture screen, made from the scene "capture": the back camera over the whole screen, a
// scan band between two dark masks, and a prompt above it. Every frame gets a rectangle
// detection; the 100th frame with a rectangle while scanning is on is cropped and handed to the
// document sequence (front, then the back of an ID card), which ends on the result screen.
class CaptureViewController : public platform::ui::ViewController {
 public:
  // Frames with a rectangle that make a capture.
  static constexpr int kFramesToCapture = 100;

  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  // Outlets of the scene.
  std::weak_ptr<platform::ui::ImageView> closeImage;
  std::weak_ptr<platform::ui::ImageView> boundedImage;

  std::shared_ptr<platform::av::CaptureSession> captureSession;
  std::shared_ptr<platform::av::VideoDataOutput> videoOutput;
  std::shared_ptr<platform::av::CaptureDeviceInput> videoInput;
  std::shared_ptr<platform::av::PreviewLayer> videoPreviewLayer;
  std::shared_ptr<platform::av::CaptureDevice> captureDevice;
  std::shared_ptr<platform::av::CaptureDeviceDiscoverySession> session;
  // The session is started only when a video device was chosen.
  bool captureDeviceVideoFound = false;
  // Accepted crops, front first.
  std::vector<std::shared_ptr<const platform::gfx::Image>> scans;
  std::optional<CaptureType> type;
  // The highlight of the last counted rectangle.
  std::shared_ptr<platform::ui::Layer> maskLayer;
  // Frames are counted only while this holds.
  ScanSwitch shouldScan;
  std::optional<Country> country;
  // The rectangle that opened the current count.
  std::shared_ptr<const platform::vision::RectangleObservation> prevRect;
  // Frames with a rectangle counted since the last capture.
  int rectCount = 0;
  CallBack callBack;

  std::weak_ptr<platform::ui::ImageView> captureImage;
  std::weak_ptr<platform::ui::Label> faceInstruction;
  std::weak_ptr<platform::ui::View> instructionView;
  // The prompt box and its text.
  std::shared_ptr<platform::ui::View> cautionView = platform::ui::View::make();
  std::shared_ptr<platform::ui::Label> cautionText = platform::ui::Label::make();
  // The scan line.
  std::shared_ptr<platform::ui::View> blueLine = platform::ui::View::make();
  // Receives the camera's frames on the frame queue.
  std::shared_ptr<CaptureFrameDelegate> frameDelegate;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  platform::ui::InterfaceOrientationMask supportedInterfaceOrientations() const override {
    return platform::ui::InterfaceOrientationMask::portrait;
  }
  bool shouldAutorotate() const override { return false; }

  void setupCaptureUI();
  void close();
  // The invisible capture control's action: only turns scanning back on.
  void capturePhoto();
  void setupCamera();
  void configureSession();
  void setupPreviewLayer();
  void setupScanOverlay();
  // Starts the scan line's sweep again.
  void animationTimer();

 private:
  using PixelBufferRef = CaptureFrameDelegate::PixelBufferRef;

  void startSessionIfFound();
  void layoutPreviewLayer();
  void moveScanLine();
  // The frame queue's results, on the main queue.
  void handleRectangles(const std::optional<platform::vision::Observations>& results,
                        const PixelBufferRef& pixelBuffer);
  // The highlight over the frame's picture on the preview.
  void drawDetectedRectangle(const platform::vision::RectangleObservation& observation,
                             const platform::av::PixelBuffer& frame);
  void addRectangleLayer(const platform::gfx::Rect& rect);
  void captureDocument(const platform::vision::RectangleObservation& observation,
                       const PixelBufferRef& pixelBuffer);
  void hideCautionView();

  // The document sequence on one crop.
  void handleCrop(const std::shared_ptr<const platform::gfx::Bitmap>& crop);
  void showBackPrompt();
  void resumeAfterBackPrompt();
  void pushResult();

  std::shared_ptr<CaptureViewController> sharedScreen() {
    return std::static_pointer_cast<CaptureViewController>(shared_from_this());
  }
};

}  // namespace kandorell
