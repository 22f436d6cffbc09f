/*
 * Runs the document-capture screen. It opens a camera, shows the live preview under dark masks
 * that leave a scan band, and sends every frame through CaptureFrameDelegate. Detected rectangles
 * come back on the main queue and are outlined on the preview. While scanning is on, counted
 * detections reach kFramesToCapture and then the document is cropped from the frame. Crops collect
 * in scans: a passport or any-ID document needs one, while an ID card needs a front and a back
 * with a prompt in between. The result screen is then pushed with the images. Timers, animations
 * and frame steps hold the screen weakly.
 */
#include "flow/capture/CaptureViewController.h"

#include <algorithm>

#include "core/Colors.h"
#include "core/MainStoryboard.h"
#include "core/ModuleFonts.h"
#include "flow/capture/CaptureFrameDelegate.h"
#include "flow/capture/DocumentTextCheck.h"
#include "flow/capture/ScanBand.h"
#include "flow/extensions/ViewControllerExtension.h"
#include "flow/extensions/ViewExtension.h"
#include "flow/result/ResultViewController.h"
#include "platform/av/CIContext.h"
#include "platform/av/CIImage.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/foundation/Console.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/storyboard/OutletProperty.h"

namespace kandorell {

using platform::dispatch::DispatchQueue;
using platform::dispatch::Duration;
using platform::foundation::print;
using platform::gfx::Color;
using platform::gfx::Rect;
namespace av = platform::av;
namespace vision = platform::vision;

namespace {

// The translucent black is used for the masks above and below the band, and for the screen's
// background.
const Color kMaskColor = Color::rgba(0, 0, 0, 0.7);
constexpr double kCautionWidth = 200;
constexpr double kCautionHeight = 60;
// These set how long the first prompt and the back-of-card prompt stay up, and how long one sweep
// of the scan line takes before it reverses.
constexpr Duration kCautionShown{2};
constexpr Duration kBackPromptShown{3};
constexpr Duration kScanLineSweep{2};

// A normalised box with its origin at the lower left, in a space of that size with its origin
// at the top left.
Rect flipped(const Rect& box, double width, double height) {
  // Example: the box (0.1, 0.2, 0.5, 0.3) in a 1000 by 2000 space becomes x 100, y (1 − 0.2 − 0.3)
  // × 2000 = 1000, width 500, height 600.
  return Rect(box.origin.x * width, (1 - box.origin.y - box.size.height) * height,
              box.size.width * width, box.size.height * height);
}

}  // namespace

const platform::foundation::Class& CaptureViewController::staticClass() {
  // The factory lets a storyboard scene build this screen by its class name.
  static const platform::foundation::Class cls(
      "CaptureViewController", &platform::ui::ViewController::staticClass(),
      [] { return std::make_shared<CaptureViewController>(); });
  // The static initialiser fills the outlet and action table once, on the first call. Storyboard
  // connections and tap recognisers find members by these names.
  static const bool tableFilled = [] {
    using platform::foundation::method;
    using platform::ui::storyboard::addOutlet;
    addOutlet(cls, "closeImage", &CaptureViewController::closeImage);
    addOutlet(cls, "boundedImage", &CaptureViewController::boundedImage);
    addOutlet(cls, "captureImage", &CaptureViewController::captureImage);
    addOutlet(cls, "faceInstruction", &CaptureViewController::faceInstruction);
    addOutlet(cls, "instructionView", &CaptureViewController::instructionView);
    cls.addMethod("close", method(&CaptureViewController::close));
    cls.addMethod("capturePhoto", method(&CaptureViewController::capturePhoto));
    cls.addMethod("animationTimer", method(&CaptureViewController::animationTimer));
    return true;
  }();
  (void)tableFilled;
  return cls;
}

void CaptureViewController::viewDidLoad() {
  platform::ui::ViewController::viewDidLoad();
  setupCaptureUI();
}

void CaptureViewController::viewWillAppear(bool animated) {
  platform::ui::ViewController::viewWillAppear(animated);
  setupCamera();
}

void CaptureViewController::setupCaptureUI() {
  using platform::ui::TapGestureRecognizer;
  // Outlets are weak. Each control that is gone is simply skipped.
  if (const auto close = closeImage.lock()) {
    close->setUserInteractionEnabled(true);
    close->addGestureRecognizer(TapGestureRecognizer::make(shared_from_this(), "close"));
  }
  if (const auto capture = captureImage.lock()) {
    capture->setUserInteractionEnabled(true);
    // The capture control starts fully transparent.
    capture->setAlpha(0);
    capture->addGestureRecognizer(TapGestureRecognizer::make(shared_from_this(), "capturePhoto"));
  }
  view()->setBackgroundColor(Color::whiteColor());
  if (const auto panel = instructionView.lock())
    panel->setAlpha(0);

  cautionView->setBackgroundColor(screenAccentColor());
  cautionView->layer().setCornerRadius(12);
  cautionText->setText("Fit document into the rectangle and \nScan front of card");
  cautionText->setTextColor(Color::whiteColor());
  cautionText->setFont(regularFont());
  cautionText->setTextAlignment(platform::gfx::TextAlignment::center);
  cautionText->setNumberOfLines(0);
  cautionView->addSubview(cautionText);
  // The text fills the caution view, with 12 points of inset on its leading and trailing sides.
  ViewExtension::anchorEdges(*cautionText, cautionView->topAnchor(), cautionView->bottomAnchor(),
                             cautionView->leadingAnchor(), cautionView->trailingAnchor(), 0, 0, 12,
                             12, std::nullopt, std::nullopt);
}

void CaptureViewController::close() {
  // The screen leaves the way it came in: it is popped when it sits in a navigation stack, and
  // dismissed otherwise.
  if (const auto navigation = navigationController()) {
    navigation->popViewController(true);
  } else {
    dismiss(true);
  }
}

void CaptureViewController::capturePhoto() {
  // This is the switch the frame delegate was built with. Frames count towards a capture only
  // while it is on.
  shouldScan = true;
}

void CaptureViewController::setupCamera() {
  captureSession = av::CaptureSession::make();
  // The discovery covers the wide-angle, dual and TrueDepth cameras facing back.
  session = std::make_shared<av::CaptureDeviceDiscoverySession>(
      std::vector{av::DeviceType::builtInWideAngleCamera, av::DeviceType::builtInDualCamera,
                  av::DeviceType::builtInTrueDepthCamera},
      av::MediaType::video, av::DevicePosition::back);
  const auto& devices = session->devices();
  // The first back-facing device wins. With none, captureDevice stays null and configureSession
  // looks further.
  const auto back = std::find_if(devices.begin(), devices.end(), [](const auto& device) {
    return device->position() == av::DevicePosition::back;
  });
  captureDevice = back == devices.end() ? nullptr : *back;
  if (captureDevice && captureDevice->isFocusModeSupported(av::FocusMode::continuousAutoFocus)) {
    // Focus can only change while the device is locked. When the lock fails, the device keeps its
    // current focus mode.
    if (const auto error = captureDevice->lockForConfiguration()) {
      print("Unable to set the camera's focus: " + error->description());
    } else {
      captureDevice->setFocusMode(av::FocusMode::continuousAutoFocus);
      captureDevice->unlockForConfiguration();
    }
  }
  captureDeviceVideoFound = true;
  configureSession();
}

void CaptureViewController::configureSession() {
  // This fallback runs only when no back camera was found.
  if (!captureDevice) {
    // Without a back camera any video source will do, whatever its position or kind.
    for (const auto& device : av::CaptureDevice::allDevices()) {
      if (!device->hasMediaType(av::MediaType::video))
        continue;
      captureDevice = device;
      print("Capture device found");
      captureDeviceVideoFound = true;
    }
  }
  platform::foundation::Error error;
  // make reports a failure through error and returns nothing. In that case no input, output or
  // preview is set up.
  if (auto input = av::CaptureDeviceInput::make(captureDevice, &error)) {
    videoInput = std::move(input);
    videoOutput = av::VideoDataOutput::make();
    // Frames arrive as 32-bit BGRA, which is the pixel format the detection and cropping receive.
    videoOutput->setVideoSettings(
        {{av::kCVPixelBufferPixelFormatTypeKey, av::kCVPixelFormatType_32BGRA}});
    // Late frames are dropped rather than queued, so detection works on recent frames instead of
    // falling behind.
    videoOutput->setAlwaysDiscardsLateVideoFrames(true);
    // The main queue's step holds the screen weakly: a screen that its owners let go stops
    // handling frames, whatever is still on its way.
    frameDelegate = std::make_shared<CaptureFrameDelegate>(
        shouldScan,
        [weak = std::weak_ptr(sharedScreen())](const auto& results, const auto& pixelBuffer) {
          DispatchQueue::main().async([weak, results, pixelBuffer] {
            if (const auto self = weak.lock())
              self->handleRectangles(results, pixelBuffer);
          });
        });
    // A serial queue hands frames over one at a time, because the delegate reuses a single
    // detection request.
    videoOutput->setSampleBufferDelegate(
        frameDelegate, DispatchQueue::makeSerial("camera_frame_processing_queue"));
    // The preview layer and scan overlay are built only when both input and output join the
    // session.
    if (captureSession->canAddInput(videoInput) && captureSession->canAddOutput(videoOutput)) {
      captureSession->addInput(videoInput);
      captureSession->addOutput(videoOutput);
      const auto connection = videoOutput->connectionWithMediaType(av::MediaType::video);
      if (!connection || !connection->isVideoOrientationSupported())
        return;
      connection->setVideoOrientation(av::VideoOrientation::portrait);
      setupPreviewLayer();
    }
  } else {
    print("Error Unable to initialize back camera:  " + error.localizedDescription);
  }
  startSessionIfFound();
}

void CaptureViewController::startSessionIfFound() {
  // The values the start needs, as they stand now: the main queue may replace them later.
  DispatchQueue::global(platform::dispatch::QoS::userInitiated)
      .async([running = captureSession, found = captureDeviceVideoFound] {
        if (found) {
          running->startRunning();
        } else {
          print("video input not found");
        }
      });
  // Layout is queued on the main queue after the start. The strong capture keeps the screen alive
  // until the layout runs.
  DispatchQueue::main().async([self = sharedScreen()] { self->layoutPreviewLayer(); });
}

void CaptureViewController::layoutPreviewLayer() {
  if (videoPreviewLayer) {
    videoPreviewLayer->setFrame(platform::ui::Screen::main().bounds());
  } else {
    // No camera picture: the screen stays dark so that its white close control shows.
    view()->setBackgroundColor(kMaskColor);
  }
}

void CaptureViewController::setupPreviewLayer() {
  videoPreviewLayer = av::PreviewLayer::make(captureSession);
  // Aspect fill can make the picture overhang the layer on two sides. drawDetectedRectangle
  // accounts for this.
  videoPreviewLayer->setVideoGravity(av::VideoGravity::resizeAspectFill);
  if (const auto connection = videoPreviewLayer->connection())
    connection->setVideoOrientation(av::VideoOrientation::portrait);
  const auto root = view();
  root->layer().setMasksToBounds(true);
  root->setBackgroundColor(kMaskColor);
  // The preview sits at index 0, below the masks and every subview.
  root->layer().insertSublayer(videoPreviewLayer, 0);
  setupScanOverlay();
}

void CaptureViewController::setupScanOverlay() {
  const Rect screen = platform::ui::Screen::main().bounds();
  const double width = screen.width();
  const ScanBand band = ScanBand::forType(type);
  // Example: a screen 800 high with a band 300 high gives bandTop 250. The top mask covers 0 to
  // 250, and the bottom mask covers 550 to 800.
  const double bandTop = (screen.height() - band.height) / 2;
  const auto root = view();

  const auto topMask = platform::ui::Layer::make();
  topMask->setFrame(Rect(0, 0, width, bandTop));
  topMask->setBackgroundColor(kMaskColor);
  // The scan line starts at the band's top edge. moveScanLine moves it from there.
  blueLine->setFrame(Rect(0, bandTop, width, band.lineHeight));
  blueLine->setBackgroundColor(screenAccentColor());
  // Masks and line are added only for band types that are shown, although their frames are set
  // either way.
  if (band.shown) {
    root->layer().insertSublayer(topMask, 1);
    root->addSubview(blueLine);
  }
  const auto bottomMask = platform::ui::Layer::make();
  bottomMask->setFrame(Rect(0, bandTop + band.height, width, bandTop));
  bottomMask->setBackgroundColor(kMaskColor);
  animationTimer();
  if (band.shown)
    root->layer().insertSublayer(bottomMask, 2);

  cautionView->removeFromSuperview();
  cautionView->setFrame(
      Rect((width - kCautionWidth) / 2, bandTop - kCautionHeight, kCautionWidth, kCautionHeight));
  root->addSubview(cautionView);
  // The prompt's timers hold the screen weakly, as the frame step does: a closed screen lets its
  // camera go at once instead of when the prompt was due to hide.
  DispatchQueue::mainAfter(kCautionShown, [weak = std::weak_ptr(sharedScreen())] {
    if (const auto self = weak.lock())
      self->hideCautionView();
  });
}

void CaptureViewController::animationTimer() {
  // The sweep repeats and reverses. Each pass animates the line down by lineTravel and back up.
  platform::ui::View::animate(
      kScanLineSweep, Duration(0),
      platform::ui::AnimationOptions(platform::ui::AnimationOptions::repeat |
                                     platform::ui::AnimationOptions::autoreverse),
      [weak = std::weak_ptr(sharedScreen())] {
        if (const auto self = weak.lock())
          self->moveScanLine();
      });
}

void CaptureViewController::moveScanLine() {
  Rect frame = blueLine->frame();
  // Because this runs inside the animation block, the change is animated rather than a jump.
  frame.origin.y += ScanBand::forType(type).lineTravel;
  blueLine->setFrame(frame);
}

void CaptureViewController::hideCautionView() {
  cautionView->setAlpha(0);
}

void CaptureViewController::handleRectangles(const std::optional<vision::Observations>& results,
                                             const PixelBufferRef& pixelBuffer) {
  if (!results)
    return;
  // If any result is null or not a rectangle observation, nothing changes, and the current outline
  // stays.
  const bool allRectangles = std::all_of(results->begin(), results->end(), [](const auto& result) {
    return result && result->template as<vision::RectangleObservation>();
  });
  if (!allRectangles)
    return;
  // The old outline is removed before the empty check, so a frame with no detection clears it.
  if (maskLayer)
    maskLayer->removeFromSuperlayer();
  if (results->empty())
    return;
  const auto observation =
      std::dynamic_pointer_cast<const vision::RectangleObservation>(results->front());
  // A frame seen while scanning was off comes without its pixels and does not count, even when
  // scanning is back on by the time its results arrive.
  if (!shouldScan || !pixelBuffer)
    return;
  // prevRect records the observation of the first counted frame in each run.
  if (rectCount == 0)
    prevRect = observation;
  ++rectCount;
  drawDetectedRectangle(*observation, *pixelBuffer);
  // Scanning turns off and the count resets, so no further frames count while this crop is
  // handled.
  if (rectCount == kFramesToCapture) {
    shouldScan = false;
    rectCount = 0;
    captureDocument(*observation, pixelBuffer);
  }
}

void CaptureViewController::drawDetectedRectangle(const vision::RectangleObservation& observation,
                                                  const av::PixelBuffer& frame) {
  // Without a preview there is nowhere to draw. The frame still counts towards the capture.
  if (!videoPreviewLayer)
    return;
  // Where the preview draws the frame: with aspect fill it overhangs the layer on two sides.
  const Rect preview = videoPreviewLayer->frame();
  const Rect drawn = videoPreviewLayer->frameRect(
      platform::gfx::Size{static_cast<double>(frame.width()), static_cast<double>(frame.height())},
      Rect(0, 0, preview.width(), preview.height()));
  // The box is mapped into the picture's drawn size, then shifted by its origin. That origin is
  // negative on the sides where the picture overhangs.
  Rect rect = flipped(observation.boundingBox(), drawn.width(), drawn.height());
  rect.origin.x += drawn.minX();
  rect.origin.y += drawn.minY();
  addRectangleLayer(rect);
}

void CaptureViewController::addRectangleLayer(const Rect& rect) {
  const auto layer = platform::ui::ShapeLayer::make();
  layer->setFrame(rect);
  layer->setCornerRadius(10);
  layer->setOpacity(0.75);
  layer->setBackgroundColor(screenAccentColor().withAlphaComponent(0.6));
  layer->setBorderColor(screenAccentColor());
  layer->setBorderWidth(5);
  // Only the latest outline is remembered. The next results remove it before another is drawn.
  maskLayer = layer;
  videoPreviewLayer->insertSublayer(layer, 1);
}

void CaptureViewController::captureDocument(const vision::RectangleObservation& observation,
                                            const PixelBufferRef& pixelBuffer) {
  // Only the document's pixels are copied out of the frame, not the whole frame first.
  const av::CIImage image(pixelBuffer);
  const Rect extent = image.extent();
  // The crop uses the image's own pixel coordinates, flipped to a top-left origin.
  const auto crop = av::CIContext().createCGImage(
      image, flipped(observation.boundingBox(), extent.width(), extent.height()));
  // When the crop fails, nothing is added and no screen follows.
  if (!crop)
    return;
  handleCrop(crop);
}

void CaptureViewController::handleCrop(const std::shared_ptr<const platform::gfx::Bitmap>& crop) {
  const auto image = platform::gfx::Image::make(crop);
  // Example: for an ID card, the first crop must pass the text check. The second crop is added
  // unchecked because scans is already non-empty.
  if (type == CaptureType::anyid || !scans.empty()) {
    // Only the first crop of an ID card or passport is checked; the back of a card is not.
    scans.push_back(image);
  } else if (DocumentTextCheck::isDocumentText({crop})) {
    scans.push_back(image);
  } else {
    ViewControllerExtension::showMessageAlertThen(
        *this, "Not recognized", [self = sharedScreen()](const auto&) { self->shouldScan = true; });
  }
  const bool oneSide = type == CaptureType::passport || type == CaptureType::anyid;
  // Example: a passport reaches one scan and pushes the result. An ID card reaches one scan and
  // shows the back prompt, then pushes at two.
  if (scans.size() == 1) {
    if (oneSide) {
      pushResult();
    } else {
      showBackPrompt();
    }
  } else if (scans.size() == 2 && type == CaptureType::id) {
    pushResult();
  }
}

void CaptureViewController::showBackPrompt() {
  cautionText->setText("Scan back of card");
  cautionView->setAlpha(1);
  // After the prompt's delay, scanning resumes, but only if the screen still exists.
  DispatchQueue::mainAfter(kBackPromptShown, [weak = std::weak_ptr(sharedScreen())] {
    if (const auto self = weak.lock())
      self->resumeAfterBackPrompt();
  });
}

void CaptureViewController::resumeAfterBackPrompt() {
  cautionView->setAlpha(0);
  shouldScan = true;
}

void CaptureViewController::pushResult() {
  const auto result = std::dynamic_pointer_cast<ResultViewController>(
      mainStoryboard().instantiateViewController("result"));
  // If the "result" scene is missing or of another type, nothing happens and the screen stays.
  if (!result)
    return;
  const auto navigation = navigationController();
  if (navigation) {
    navigation->setNavigationBarHidden(true, false);
    navigation->setToolbarHidden(true, false);
  }
  // The result screen gets the callback, the collected images, the document type and the country.
  result->callBack = callBack;
  result->images = scans;
  result->type = type;
  result->county = country;
  // The result is pushed only inside a navigation controller. Otherwise the screen stays where it
  // is.
  if (navigation)
    navigation->pushViewController(result, true);
}

}  // namespace kandorell
