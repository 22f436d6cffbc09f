/*
 * Drives the result screen end to end through the ResultScreen fixture. A stubbed identity service
 * answers the upload and then the OCR request, in the order the behaviours and replies were
 * queued. Each test opens the screen for a capture type and pictures, settles the run loop with
 * quiesce, then checks the labels, detail rows, alerts, overlays and what the host callback
 * received. A successful OCR answer fills result and sets resStatus. A failure raises an alert
 * whose Okay either returns to the selection or shows the red failure overlay. The host is called
 * only once the presented screen has been dismissed.
 */
#include <gtest/gtest.h>

#include "core/MainStoryboard.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/flow/result/ResultScreenFixture.h"

namespace kandorell::testing {
namespace {

using identity_stub::Behaviour;
using identity_stub::Reply;
using platform::gfx::Color;
using platform::json::Dictionary;

// Expected for every OCR failure except the one exact recapture message.
constexpr const char* kUnsuccessful = "Your ID capture was unsuccessful, please try again later";

// Mixes punctuation in the name and number, ISO and day-first dates, padded country text and
// non-string values, so each kind can be seen both in the rows and in the returned result.
const char* const kOcrAnswer =
    R"({"statusCode":200,"data":{"firstName":"JANE","lastName":"O'NEIL","documentNumber":"A12 345-67",)"
    R"("dateOfBirth":"1990-04-12T10:30:00.000Z","dateOfExpiry":"2031-04-11T09:00:00.000Z",)"
    R"("dateOfIssue":"15/01/2021","documentType":"id_card","documentCountry":"  Kenya\n",)"
    R"("gender":"F","age":35,"nationality":"Kenyan","score":0.93,"verified":true}})";

// The home controller is placed under the result screen in the navigation stack, so the tests can
// check returns to it.
std::shared_ptr<platform::ui::ViewController> selectionScreen() {
  return mainStoryboard().instantiateViewController("home");
}

class ResultAnswers : public ResultScreen {
 protected:
  ResultAnswers() { platform::foundation::TimeZone::setCurrent("UTC"); }

  // Shared check of the failed state: the overlay fully visible with the Failed title and retry
  // text, and a template image tinted system red.
  void expectFailureOverlay() {
    const auto overlay = screen->resultView.lock();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->alpha(), 1);
    EXPECT_EQ(screen->resultStatus.lock()->text(), "Failed");
    EXPECT_EQ(screen->resultDescription.lock()->text(),
              "Your ID Capture has failed, please try again.");
    const auto image = screen->resultImage.lock();
    ASSERT_TRUE(image->image());
    EXPECT_TRUE(image->drawsAsTemplate());
    EXPECT_EQ(image->tintColor(), Color::systemRed());
  }
};

// The returned result keeps every key, rewrites the ISO dates, empties the day-first one and
// renames id_card. The name label joins the first and last names. The country label is trimmed to
// Kenya, while the stored value is not. The rows drop punctuation: the apostrophe from the last
// name, and the space and hyphen from the document number.
TEST_F(ResultAnswers, AnOcrSuccessIsShownAndHandedToTheHostOnceAfterTheClose) {
  services.stub().enqueue(Behaviour::success);
  services.stub().enqueue(Reply{200, kOcrAnswer});
  ASSERT_TRUE(open(CaptureType::passport, {cardFront()}));
  EXPECT_TRUE(screen->resStatus);
  const Dictionary expected{{"firstName", "JANE"},
                            {"lastName", "O'NEIL"},
                            {"documentNumber", "A12 345-67"},
                            {"dateOfBirth", "1990-04-12"},
                            {"dateOfExpiry", "2031-04-11"},
                            {"dateOfIssue", ""},
                            {"documentType", "ID Card"},
                            {"documentCountry", "  Kenya\n"},
                            {"gender", "F"},
                            {"age", 35},
                            {"nationality", "Kenyan"},
                            {"score", 0.93},
                            {"verified", true}};
  EXPECT_EQ(screen->result, expected);
  EXPECT_EQ(screen->nameText->text(), "JANE O'NEIL");
  EXPECT_EQ(screen->docTypetext->text(), "Kenya");
  EXPECT_EQ(rowTexts(*screen),
            (std::vector<std::string>{"First Name", "JANE", "Last Name", "ONEIL", "Gender", "F",
                                      "Date of Birth", "1990-04-12", "Nationality", "Kenyan",
                                      "Document Type", "ID Card", "Document Number", "A1234567",
                                      "Date of Expiry", "2031-04-11"}));
  EXPECT_EQ(overlays(*screen), 0);
  snapshot("result-success");

  // The details are taller than the screen: the button comes up with a drag.
  const auto proceed = shell.find("Proceed");
  ASSERT_TRUE(proceed);
  EXPECT_GT(proceed->convert(proceed->bounds(), nullptr).maxY(), 844);
  shell.drag({195, 700}, {195, 100});
  quiesce();
  EXPECT_LT(proceed->convert(proceed->bounds(), nullptr).maxY(), 844);
  snapshot("result-success-scrolled");
  ASSERT_TRUE(shell.tap("Proceed"));
  quiesce();
  EXPECT_EQ(screen->resultView.lock()->alpha(), 1);
  EXPECT_EQ(screen->resultStatus.lock()->text(), "Successful");
  snapshot("result-success-overlay");
  EXPECT_TRUE(received.empty());
  ASSERT_TRUE(shell.tap("result.close"));
  // A second close must not deliver twice: both taps leave received empty, and only after the loop
  // settles does exactly one dictionary arrive.
  ASSERT_TRUE(shell.tap("result.close"));
  EXPECT_TRUE(received.empty()) << "the callback waits for the dismissal";
  quiesce();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], expected);
  EXPECT_FALSE(host->presentedViewController());
}

// An upload's client-error message is shown verbatim. Calling closeAction directly after Okay
// still gives the host exactly one callback, carrying an empty dictionary.
TEST_F(ResultAnswers, ClosingBeforeAnySuccessHandsOverAnEmptyDictionary) {
  services.stub().enqueue(Behaviour::clientErrorWithMessage);
  ASSERT_TRUE(open(CaptureType::passport, {plainPicture()}));
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), "Document Number could not be retrieved Kindly Recapture!")
      << "an upload's text is shown as it came";
  ASSERT_TRUE(shell.tap("Okay"));
  quiesce();
  screen->closeAction(nullptr);
  quiesce();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], Dictionary{});
}

// The callback clears screen->callBack while it runs, which destroys the stored closure and its
// captures. sendResultToHost must let it finish, so the heap-held note is still valid when pushed.
TEST_F(ResultAnswers, AHostCallbackThatReplacesItselfRunsToItsEnd) {
  ASSERT_TRUE(open(CaptureType::passport, {plainPicture()}));
  // Too long for the small-string buffer, so it lives on the heap with the callback.
  const std::string note(48, 'n');
  std::vector<std::string> ran;
  screen->callBack = [shown = screen.get(), note, &ran](std::optional<Dictionary>) {
    shown->callBack = nullptr;
    ran.push_back(note);
  };
  screen->sendResultToHost();
  EXPECT_EQ(ran, std::vector<std::string>{note});
}

// Only the exact message, with capital Recapture and no comma, maps to the edited recapture text
// and returns to the selection on Okay. A one-letter difference, a server error that is not JSON,
// or an empty 200 body all give the generic text and the failure overlay.
TEST_F(ResultAnswers, OcrFailuresSayOneOfTwoThingsAndOkayLeadsBackOrToTheFailure) {
  const struct {
    identity_stub::Answer answer;
    const char* alert;
    bool back;
  } cases[] = {
      {Reply{400, R"({"message":"Document Number could not be retrieved Kindly Recapture!"})"},
       "Document Number could not be retrieved, kindly recapture!", true},
      {Reply{400, R"({"message":"Document Number could not be retrieved kindly Recapture!"})"},
       kUnsuccessful, false},
      {Behaviour::serverErrorNotJson, kUnsuccessful, false},
      {Reply{200, ""}, kUnsuccessful, false},
  };
  for (const auto& c : cases) {
    services.stub().enqueue(Behaviour::success);
    services.stub().enqueue(c.answer);
    const auto home = selectionScreen();
    // Home and one more controller are given to open; the back case then expects home alone to
    // remain after Okay.
    ASSERT_TRUE(open(CaptureType::anyid, {plainPicture()}, Country("Kenya", "KE"),
                     {home, platform::ui::ViewController::make()}));
    ASSERT_TRUE(alert()) << c.alert;
    EXPECT_EQ(alert()->message(), c.alert);
    EXPECT_FALSE(screen->resStatus);
    if (!c.back)
      snapshot("result-failure-alert");
    ASSERT_TRUE(shell.tap("Okay"));
    quiesce();
    if (c.back) {
      EXPECT_EQ(navigation->topViewController(), home);
      EXPECT_EQ(navigation->viewControllers().size(), 1u);
    } else {
      EXPECT_EQ(navigation->topViewController(), screen);
      expectFailureOverlay();
    }
    EXPECT_EQ(screen->result, Dictionary{});
    EXPECT_TRUE(received.empty());
    // Dismissing without animation and settling clears the host, so the next round opens fresh.
    host->dismiss(false);
    quiesce();
  }
}

// A 200 answer without data leaves resStatus false and the detail stack empty, so Proceed shows
// the failure overlay. The first back tap only fades the overlay to alpha 0 and stays on the
// screen. The second pops to home. Neither tap calls the host.
TEST_F(ResultAnswers, TheBackArrowFirstHidesTheOverlayThenReturnsToTheSelection) {
  services.stub().enqueue(Behaviour::success);
  services.stub().enqueue(Reply{200, R"({"statusCode":200,"message":"no data"})"});
  const auto home = selectionScreen();
  ASSERT_TRUE(open(CaptureType::passport, {plainPicture()}, Country("Kenya", "KE"),
                   {home, platform::ui::ViewController::make()}));
  EXPECT_FALSE(screen->resStatus);
  EXPECT_TRUE(screen->dataStack->arrangedSubviews().empty());
  ASSERT_TRUE(shell.tap("Proceed"));
  quiesce();
  expectFailureOverlay();
  snapshot("result-failure");
  ASSERT_TRUE(shell.tap("result.back"));
  quiesce();
  EXPECT_EQ(screen->resultView.lock()->alpha(), 0);
  EXPECT_EQ(navigation->topViewController(), screen);
  ASSERT_TRUE(shell.tap("result.back"));
  quiesce();
  EXPECT_EQ(navigation->topViewController(), home);
  EXPECT_TRUE(received.empty());
}

TEST_F(ResultAnswers, TheLoadingOverlayCoversTheOcrRequestUntilItsAnswer) {
  services.stub().enqueue(Behaviour::success);
  services.stub().enqueue(Behaviour::neverAnswer);
  ASSERT_TRUE(open(CaptureType::passport, {cardFront()}, Country("Kenya", "KE"), {}, false));
  // Polls the loop until the stub holds the OCR request, giving up after Duration(30).
  ASSERT_TRUE(loop().runUntil([this] { return services.stub().held() > 0; },
                              platform::dispatch::Duration(30)));
  loop().runUntilIdle();
  EXPECT_EQ(overlays(*screen), 1);
  // The loading overlay must be the top subview and cover the whole view, or the Proceed tap below
  // would reach the button.
  EXPECT_EQ(screen->viewIfLoaded()->subviews().back(), screen->backView);
  EXPECT_EQ(screen->backView->frame(), screen->viewIfLoaded()->frame());
  const auto indicator = std::dynamic_pointer_cast<platform::ui::ActivityIndicatorView>(
      screen->backView->subviews().at(0));
  ASSERT_TRUE(indicator);
  EXPECT_TRUE(indicator->isAnimating());
  EXPECT_EQ(indicator->color(), Color::systemBlue());
  shell.window()->layoutIfNeeded();
  // A 40-point indicator centred in a 390 by 844 window sits at 195 - 20 = 175 and 422 - 20 = 402.
  EXPECT_EQ(indicator->frame(), platform::gfx::Rect(175, 402, 40, 40));
  snapshot("result-loading");
  ASSERT_TRUE(shell.tap("Proceed"));
  loop().runUntilIdle();
  EXPECT_EQ(screen->resultView.lock()->alpha(), 0) << "the overlay takes every touch";
  // Once the stub stops, the held request ends: the overlay is removed and the generic failure
  // alert appears.
  services.stub().stop();
  quiesce();
  EXPECT_EQ(overlays(*screen), 0);
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), kUnsuccessful);
}

// Without a host Appearance, both the Proceed and overlay close buttons use rgb 70,178,200 with
// white titles. With one, they take its accent as background and its text colour as tint. The
// corner radius is 12 either way, and the title stays Proceed even though the Appearance carries
// Go.
TEST_F(ResultAnswers, TheButtonsTakeTheHostsColoursOrTheAccentOnWhite) {
  const Color accent = Color::rgb8(200, 30, 90);
  const Color text = Color::rgb8(10, 20, 30);
  const std::optional<Appearance> appearances[] = {
      std::nullopt, Appearance(std::nullopt, "Go", text, "Ann", accent)};
  for (const auto& appearance : appearances) {
    // currentAppearance is global state that the next open reads, so each round sets it before
    // opening.
    currentAppearance() = appearance;
    ASSERT_TRUE(open(CaptureType::passport, {plainPicture()}));
    const Color background = appearance ? accent : Color::rgb8(70, 178, 200);
    const Color title = appearance ? text : Color::whiteColor();
    for (const auto& button : {screen->closeButton, screen->resultClose.lock()}) {
      ASSERT_TRUE(button);
      EXPECT_EQ(button->backgroundColor(), background);
      EXPECT_EQ(button->tintColor(), title);
      EXPECT_DOUBLE_EQ(button->layer().cornerRadius(), 12);
    }
    EXPECT_EQ(screen->closeButton->title(platform::ui::ControlState::normal), "Proceed");
    host->dismiss(false);
    quiesce();
  }
}

// Bodies that are not JSON, hold non-dictionary data, hold data at the wrong level, nest too
// deeply or carry malformed string content give an empty result and a false resStatus. An object
// data sets resStatus, even with odd values or thousands of keys. In every case result is present,
// no alert appears and no loading overlay remains.
TEST_F(ResultAnswers, HostileOcrAnswersNeverBreakTheScreen) {
  // 2000 entries of about 30 characters each make a body of roughly 60,000 characters, with the
  // one readable name at the end.
  std::string huge = R"({"data":{)";
  for (int i = 0; i < 2000; ++i)
    huge += "\"k" + std::to_string(i) + "\":\"" + std::string(20, 'x') + "\",";
  huge += R"("firstName":"BIG"}})";
  // 5000 unclosed brackets test nesting depth as well as truncation.
  std::string deep;
  for (int i = 0; i < 5000; ++i)
    deep += "[";
  const struct {
    std::string body;
    bool data;
  } cases[] = {
      {"not json", false},
      {R"({"data":"text"})", false},
      {R"({"data":[{"firstName":"A"}]})", false},
      {R"({"data":null,"firstName":"A"})", false},
      {deep, false},
      {"{\"data\":{\"firstName\":\"\xFF\xFE\"}}", false},
      {R"({"data":{"lastName":"\ud800"}})", false},
      {R"({"data":{"firstName":"\u0000","dateOfBirth":""}})", true},
      {R"({"data":{"dateOfBirth":"9999-99-99T99:99:99.999Z","documentType":["id_card"]}})", true},
      {huge, true},
  };
  for (const auto& c : cases) {
    services.stub().enqueue(Behaviour::success);
    services.stub().enqueue(Reply{200, c.body});
    ASSERT_TRUE(open(CaptureType::passport, {plainPicture()}));
    EXPECT_EQ(screen->resStatus, c.data) << c.body.substr(0, 60);
    ASSERT_TRUE(screen->result);
    EXPECT_EQ(screen->result->empty(), !c.data);
    EXPECT_FALSE(alert());
    EXPECT_EQ(overlays(*screen), 0);
    host->dismiss(false);
    quiesce();
  }
}

}  // namespace
}  // namespace kandorell::testing
