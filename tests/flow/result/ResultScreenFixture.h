#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/Configuration.h"
#include "core/MainStoryboard.h"
#include "flow/NavigationController.h"
#include "flow/result/ResultViewController.h"
#include "platform/av/sample/SampleDocument.h"
#include "platform/dispatch/BackgroundActivity.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Label.h"
#include "tests/core/ServiceTestSupport.h"
#include "tests/support/SampleBitmaps.h"

namespace kandorell::testing {

using Image = std::shared_ptr<const platform::gfx::Image>;
using Form = std::map<std::string, std::string>;

inline Image imageOf(const cv::Mat& bgr) {
  cv::Mat bgra;
  cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
  std::vector<std::uint8_t> pixels(bgra.data, bgra.data + bgra.total() * 4);
  return platform::gfx::Image::make(
      platform::gfx::Bitmap::make(bgra.cols, bgra.rows, std::move(pixels)));
}
// The sample card's front (with a face), its back (with a licence barcode), and a plain picture.
inline Image cardFront() {
  return imageOf(platform::av::sample::documentImage(platform::av::sample::DocumentKind::idFront));
}
inline Image cardBack() {
  return imageOf(platform::av::sample::documentImage(platform::av::sample::DocumentKind::idBack));
}
inline Image plainPicture() {
  return platform::gfx::Image::make(kdtest::gradientBitmap(160, 100));
}

// The texts of the data rows, title and value in turn.
inline std::vector<std::string> rowTexts(const ResultViewController& screen) {
  std::vector<std::string> texts;
  for (const auto& row : screen.dataStack->arrangedSubviews()) {
    const auto& parts = std::dynamic_pointer_cast<platform::ui::StackView>(row)->arrangedSubviews();
    const auto title = std::dynamic_pointer_cast<platform::ui::Label>(parts.at(0));
    const auto value =
        std::dynamic_pointer_cast<platform::ui::Label>(parts.at(1)->subviews().at(0));
    texts.push_back(title->text().value_or("?"));
    texts.push_back(value->text().value_or("?"));
  }
  return texts;
}

// The loading overlays on the screen.
inline int overlays(const ResultViewController& screen) {
  int count = 0;
  for (const auto& view : screen.viewIfLoaded()->subviews())
    count += view->backgroundColor() == platform::gfx::Color::rgba(0, 0, 0, 0.6);
  return count;
}

// A form-URL-encoded body, decoded.
inline Form decodeForm(const std::string& body) {
  Form form;
  auto decode = [](const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '+') {
        out += ' ';
      } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(text[i + 1]) &&
                 std::isxdigit(text[i + 2])) {
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  std::size_t start = 0;
  while (start < body.size()) {
    const std::size_t end = std::min(body.find('&', start), body.size());
    const std::string pair = body.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    form[decode(pair.substr(0, equals))] =
        equals == std::string::npos ? "" : decode(pair.substr(equals + 1));
    start = end + 1;
  }
  return form;
}

// A result screen pushed in the flow's container over a plain screen, with both services on
// the local stand-in; the host's callback records what it receives.
class ResultScreen : public ::testing::Test {
 protected:
  ResultScreen() {
    currentMerchantId() = "merchant-7";
    currentAppearance().reset();
    host = platform::ui::ViewController::make();
    shell.window()->setRootViewController(host);
  }
  ~ResultScreen() override {
    host->dismiss(false);
    quiesce();
  }

  static platform::dispatch::RunLoop& loop() { return platform::dispatch::RunLoop::main(); }

  // Runs until no request, upload or scan is in flight and every transition has ended.
  static void quiesce() {
    using platform::dispatch::BackgroundActivity;
    for (int round = 0; round < 20; ++round) {
      loop().runUntil([] { return BackgroundActivity::inFlight() == 0; },
                      platform::dispatch::Duration(60));
      loop().runFor(platform::dispatch::Duration(1));
      if (BackgroundActivity::inFlight() == 0)
        return;
    }
  }

  // Pushes a result screen over `below` (one plain screen when empty) and, when `settle`, lets
  // it run until nothing is in flight.
  std::shared_ptr<ResultViewController> open(
      std::optional<CaptureType> type, std::vector<Image> images,
      std::optional<Country> county = Country("Kenya", "KE"),
      std::vector<std::shared_ptr<platform::ui::ViewController>> below = {}, bool settle = true) {
    if (below.empty())
      below.push_back(platform::ui::ViewController::make());
    navigation = NavigationController::make(below.front());
    navigation->setNavigationBarHidden(true, false);
    for (std::size_t i = 1; i < below.size(); ++i)
      navigation->pushViewController(below[i], false);
    host->present(navigation, false);
    screen = std::dynamic_pointer_cast<ResultViewController>(
        mainStoryboard().instantiateViewController("result"));
    EXPECT_TRUE(screen);
    if (!screen)
      return nullptr;
    screen->images = std::move(images);
    screen->type = type;
    screen->county = std::move(county);
    screen->callBack = [this](std::optional<platform::json::Dictionary> result) {
      received.push_back(std::move(result));
    };
    navigation->pushViewController(screen, false);
    if (settle)
      quiesce();
    return screen;
  }

  // Draws the screen into "<name>.png" beside the test, for people to look at.
  void snapshot(const std::string& name) {
    std::string error;
    EXPECT_TRUE(shell.writeSnapshot(std::string(KD_SNAPSHOT_DIR) + "/" + name + ".png", &error))
        << error;
  }

  std::vector<identity_stub::ReceivedRequest> requests() { return services.stub().received(); }
  // The requests to a path, in order.
  std::vector<identity_stub::ReceivedRequest> requestsTo(const std::string& path) {
    std::vector<identity_stub::ReceivedRequest> found;
    for (auto& request : requests()) {
      if (request.path == "/" + path)
        found.push_back(std::move(request));
    }
    return found;
  }
  std::string stored(const std::string& fileName) {
    return services.stub().baseAddress() + "stored/" + fileName;
  }

  // The alert the flow shows, if any.
  std::shared_ptr<platform::ui::AlertController> alert() const {
    return navigation ? std::dynamic_pointer_cast<platform::ui::AlertController>(
                            navigation->presentedViewController())
                      : nullptr;
  }

  kd_test::ServicesOnStandIn services;
  platform::shell::HeadlessShell shell;
  std::shared_ptr<platform::ui::ViewController> host;
  std::shared_ptr<NavigationController> navigation;
  std::shared_ptr<ResultViewController> screen;
  std::vector<std::optional<platform::json::Dictionary>> received;
};

}  // namespace kandorell::testing
