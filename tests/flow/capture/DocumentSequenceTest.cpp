/*
 * Tests the document capture flow through a fixture screen that is fed sample or still camera
 * frames. The first tests cover the keyword check, which decides whether cropped card images hold
 * document text; two helpers supply it with known input by cropping the document region out of a
 * frame or by drawing a word into a bitmap. The sequence tests drive the screen through its
 * rectangle count and shouldScan flag, and advance the shell clock so delayed prompt steps run.
 * They check which captures reach the result screen, which are refused with an alert, and that a
 * closed screen lets its camera session go.
 */
#include <gtest/gtest.h>

#include "flow/capture/DocumentTextCheck.h"
#include "flow/result/ResultViewController.h"
#include "platform/foundation/Console.h"
#include "platform/ui/AlertController.h"
#include "tests/flow/capture/CaptureScreenFixture.h"

namespace kandorell::testing {
namespace {

using av::sample::DocumentKind;
using platform::gfx::Bitmap;

// The prompt shown before a front is taken; the embedded line break is part of the label text it
// is compared with, so the two must match exactly.
constexpr const char* kFrontPrompt = "Fit document into the rectangle and \nScan front of card";

// The document's part of a frame, as the screen crops it.
std::shared_ptr<const Bitmap> documentOf(const Frame& frame) {
  const auto& buffer = *frame.buffer;
  // Copies every byte of the frame's buffer, from baseAddress to baseAddress plus dataSize, into a
  // vector the bitmap owns, then crops to frame.document, the card's rectangle in that frame.
  std::vector<std::uint8_t> pixels(buffer.baseAddress(), buffer.baseAddress() + buffer.dataSize());
  return Bitmap::make(buffer.width(), buffer.height(), std::move(pixels))->cropped(frame.document);
}

// A white picture with one word in large capitals.
std::shared_ptr<const Bitmap> wordPicture(const std::string& word) {
  // A 900 by 200 four-channel image, opaque white; putText draws the word in black at scale 2.6
  // and thickness 6, with its baseline at y 130 starting from x 30.
  cv::Mat bgra(200, 900, CV_8UC4, cv::Scalar(255, 255, 255, 255));
  cv::putText(bgra, word, {30, 130}, cv::FONT_HERSHEY_SIMPLEX, 2.6, cv::Scalar(0, 0, 0, 255), 6,
              cv::LINE_AA);
  // The Mat's bytes from datastart to dataend become the bitmap's pixels, in the channel order the
  // Mat holds.
  return Bitmap::make(bgra.cols, bgra.rows,
                      std::vector<std::uint8_t>(bgra.datastart, bgra.dataend));
}

// Each case pairs a list of images with the expected answer, and the case name is streamed into
// the failure message so a failing row names itself.
TEST(DocumentTextCheck, PassesOnlyTextThatHoldsADocumentKeyword) {
  const auto front = documentOf(sampleFrame(DocumentKind::idFront));
  const auto blank = documentOf(blankCardFrame());
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<const Bitmap>> images;
    bool expected;
  };
  // An empty list fails; a list passes if the text of any one image passes, which the last case
  // shows by putting the blank image first.
  const std::vector<Case> cases{
      {"no image", {}, false},
      {"a card front", {front}, true},
      {"a card without text", {blank}, false},
      // "No" is found inside the word.
      {"ANNOUNCEMENT", {wordPicture("ANNOUNCEMENT")}, true},
      {"text from any of the images", {blank, front}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DocumentTextCheck::isDocumentText(c.images), c.expected) << c.name;
}

// The check prints the recognised text at once, empty for a blank card, and only later, from the
// main run loop, a second line saying no language was found.
TEST(DocumentTextCheck, PrintsTheTextAndThenThatNoLanguageWasFound) {
  platform::foundation::ConsoleCapture console;
  EXPECT_FALSE(DocumentTextCheck::isDocumentText({documentOf(blankCardFrame())}));
  ASSERT_EQ(console.lines().size(), 1u);
  EXPECT_EQ(console.lines()[0], "");
  // Running the main loop for up to five seconds is what lets the delayed language report arrive;
  // without it the console would still hold one line.
  platform::dispatch::RunLoop::main().runUntil([&] { return console.lines().size() == 2; },
                                               Duration(5));
  ASSERT_EQ(console.lines().size(), 2u);
  EXPECT_EQ(console.lines()[1], "No language was identified");
}

// One optional comes back per translator language, in the set's order, holding the language only
// where its code equals the given one: en, es, fr with es gives empty, es, empty, and an unknown
// code such as de gives three empties.
TEST(DocumentTextCheck, MatchesTheTranslatorsLanguagesByCodeInTheirOrder) {
  using platform::scanning::TranslateLanguage;
  const std::set<TranslateLanguage> languages{{"en"}, {"es"}, {"fr"}};
  const std::vector<std::optional<TranslateLanguage>> spanish{std::nullopt, TranslateLanguage{"es"},
                                                              std::nullopt};
  EXPECT_EQ(DocumentTextCheck::matchTranslateLanguages(languages, "es"), spanish);
  EXPECT_EQ(DocumentTextCheck::matchTranslateLanguages(languages, "de"),
            std::vector<std::optional<TranslateLanguage>>(3));
}

// result() is the top controller when it is a ResultViewController and null otherwise.
class DocumentSequence : public CaptureScreenFixture {
 protected:
  std::shared_ptr<ResultViewController> result() const {
    return std::dynamic_pointer_cast<ResultViewController>(top());
  }
};

// With the count one short of kFramesToCapture, the next frame with a rectangle captures; the
// screen then stops scanning, stores one scan and shows the back prompt fully.
TEST_F(DocumentSequence, AnIdCardFrontAsksForTheBackAndBothGoToTheResultFrontFirst) {
  const auto camera = useSampleCamera(DocumentKind::idFront);
  ASSERT_TRUE(open(CaptureType::id));
  screen->rectCount = CaptureViewController::kFramesToCapture - 1;
  ASSERT_TRUE(waitWhileFilming([&] { return !screen->shouldScan; }));
  ASSERT_EQ(screen->scans.size(), 1u);
  const auto front = screen->scans.front();
  EXPECT_EQ(screen->cautionText->text(), "Scan back of card");
  EXPECT_EQ(screen->cautionView->alpha(), 1);

  // After the switch to the back, scanning stays off: at 2.5 seconds it is still off with the
  // count back at zero, and by 3 seconds it resumes while the prompt fades out, still holding the
  // back text.
  camera->show(DocumentKind::idBack);
  shell.advance(Duration(2.5));
  EXPECT_FALSE(screen->shouldScan);
  EXPECT_EQ(screen->rectCount, 0);
  shell.advance(Duration(0.5));
  EXPECT_TRUE(screen->shouldScan);
  EXPECT_EQ(screen->cautionView->alpha(), 0);
  EXPECT_EQ(screen->cautionText->text(), "Scan back of card");

  // Setting the count near the limit again captures the back, which pushes the result with both
  // images, the front at index 0.
  screen->rectCount = CaptureViewController::kFramesToCapture - 1;
  ASSERT_TRUE(waitWhileFilming([&] { return result() != nullptr; }));
  const auto shown = result();
  ASSERT_EQ(shown->images.size(), 2u);
  EXPECT_EQ(shown->images[0], front);
  EXPECT_NE(shown->images[1], front);
  EXPECT_EQ(shown->type, CaptureType::id);
  ASSERT_TRUE(shown->county);
  EXPECT_EQ(shown->county->name, "Kandorell");
  EXPECT_EQ(shown->county->countryCode, "KD");
  ASSERT_TRUE(shown->callBack);
  // The result's callBack reaches the fixture's callback counter exactly once.
  shown->callBack(std::nullopt);
  EXPECT_EQ(callbacks, 1);
  // Under the result screen the camera goes on, but nothing is counted.
  const auto source = std::dynamic_pointer_cast<av::ProgrammaticSource>(devices[0]->source());
  ASSERT_TRUE(source);
  const std::int64_t filmed = source->framesProduced();
  ASSERT_TRUE(waitWhileFilming([&] { return source->framesProduced() > filmed + 10; }));
  runLoop().runUntilIdle();
  EXPECT_EQ(screen->rectCount, 0);
  EXPECT_FALSE(screen->shouldScan);
}

// A still camera delivers one frame per capture call. A blank id front has no keyword, so no scan
// is kept and an alert with a single Okay action appears, and scanning stays off for as long as
// the alert is up, here five seconds.
TEST_F(DocumentSequence, AFrontWithoutAKeywordIsRefusedAndTheNextTryIsCheckedAgain) {
  useDevice(stillCamera());
  ASSERT_TRUE(open(CaptureType::id));
  capture(blankCardFrame());
  const auto alert = std::dynamic_pointer_cast<platform::ui::AlertController>(
      navigation->presentedViewController());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "Message");
  EXPECT_EQ(alert->message(), "Not recognized");
  ASSERT_EQ(alert->actions().size(), 1u);
  EXPECT_EQ(alert->actions()[0]->title(), "Okay");
  EXPECT_TRUE(screen->scans.empty());
  EXPECT_EQ(screen->cautionText->text(), kFrontPrompt);
  shell.advance(Duration(5));
  EXPECT_FALSE(screen->shouldScan);

  // Tapping Okay dismisses the alert and scanning resumes within a second; the next blank front is
  // checked again and refused with a new alert.
  ASSERT_TRUE(shell.tap("Okay"));
  shell.advance(Duration(1));
  EXPECT_TRUE(screen->shouldScan);
  EXPECT_FALSE(navigation->presentedViewController());

  capture(blankCardFrame());
  EXPECT_TRUE(screen->scans.empty());
  ASSERT_TRUE(navigation->presentedViewController());
}

// Passport and anyid each need only one image: a capture pushes the result with that scan alone,
// the prompt keeps its front text and scanning stops.
TEST_F(DocumentSequence, OneSidedDocumentsGoStraightToTheResult) {
  struct Case {
    CaptureType type;
    Frame frame;
  };
  // Any other document is not checked: a card without text passes.
  const std::vector<Case> cases{{CaptureType::passport, sampleFrame(DocumentKind::passport)},
                                {CaptureType::anyid, blankCardFrame()}};
  useDevice(stillCamera());
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ASSERT_TRUE(open(c.type));
    capture(c.frame);
    ASSERT_TRUE(result());
    ASSERT_EQ(result()->images.size(), 1u);
    EXPECT_EQ(result()->images[0], screen->scans[0]);
    EXPECT_EQ(result()->type, c.type);
    EXPECT_EQ(screen->cautionText->text(), kFrontPrompt);
    EXPECT_FALSE(screen->shouldScan);
  }
}

// With no capture type, the front is taken and the back prompt shown, but the back capture three
// seconds later only adds a second scan; the capture screen stays on top and scanning stays off.
TEST_F(DocumentSequence, WithoutATypeTheResultIsNeverReached) {
  useDevice(stillCamera());
  ASSERT_TRUE(open(std::nullopt));
  const Frame front = sampleFrame(DocumentKind::idFront);
  capture(front);
  ASSERT_EQ(screen->scans.size(), 1u);
  EXPECT_EQ(screen->cautionText->text(), "Scan back of card");
  shell.advance(Duration(3));
  capture(front);
  EXPECT_EQ(screen->scans.size(), 2u);
  EXPECT_EQ(top(), screen);
  EXPECT_FALSE(screen->shouldScan);
}

// The prompts' delayed steps do not keep a closed screen, and with it the camera, alive.
TEST_F(DocumentSequence, AClosedScreenLetsItsCameraGoAtOnceWhileAPromptIsStillToHide) {
  useDevice(stillCamera());
  // Runs once with only the first prompt showing, and once after a front capture, when the back
  // prompt is fully visible and its hide is still pending.
  for (const bool frontTaken : {false, true}) {
    SCOPED_TRACE(frontTaken ? "the back prompt showing" : "the first prompt showing");
    ASSERT_TRUE(open(CaptureType::id));
    if (frontTaken) {
      shell.advance(Duration(2.5));
      capture(sampleFrame(DocumentKind::idFront));
      ASSERT_EQ(screen->cautionView->alpha(), 1);
    }
    // Weak references watch the screen and its capture session, and the fixture's own strong
    // pointer is reset, so after the close tap nothing in the test keeps them alive.
    const std::weak_ptr<CaptureViewController> closed = screen;
    const std::weak_ptr<av::CaptureSession> session = screen->captureSession;
    screen.reset();
    ASSERT_TRUE(shell.tap("capture.close"));
    shell.advance(Duration(1));
    // Within one second of the close both are gone, so the pending prompt steps hold no strong
    // reference to the screen.
    EXPECT_TRUE(closed.expired());
    EXPECT_TRUE(session.expired());
  }
}

// With shouldScan turned off by hand, the shutter control cannot be tapped, but performing its
// capturePhoto action resumes scanning without taking a scan.
TEST_F(DocumentSequence, TheInvisibleCaptureControlTakesNoTapsAndItsActionOnlyResumes) {
  useDevice(stillCamera());
  ASSERT_TRUE(open(CaptureType::id));
  screen->shouldScan = false;
  EXPECT_FALSE(shell.tap("capture.shutter"));
  EXPECT_FALSE(screen->shouldScan);
  screen->perform("capturePhoto");
  EXPECT_TRUE(screen->shouldScan);
  EXPECT_TRUE(screen->scans.empty());
}

}  // namespace
}  // namespace kandorell::testing
