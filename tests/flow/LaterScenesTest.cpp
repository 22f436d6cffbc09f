/*
 * Loads each later scene straight from the storyboard by its identifier, forces its view to load
 * and checks its outlets. The console is captured throughout to confirm that loading prints
 * nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/MainStoryboard.h"
#include "flow/capture/CaptureViewController.h"
#include "flow/home/HomeViewController.h"
#include "flow/result/ResultViewController.h"
#include "platform/foundation/Console.h"

using namespace kandorell;

// The scenes after the greeting come from the SDK's storyboard with every outlet connected.
TEST(LaterScenes, ComeWithTheirOutletsConnected) {
  platform::foundation::ConsoleCapture console;

  const auto home = std::dynamic_pointer_cast<HomeViewController>(
      mainStoryboard().instantiateViewController("home"));
  ASSERT_TRUE(home);
  // Outlets are only connected once the view is loaded, so this call must come before they are
  // read.
  home->view();
  EXPECT_TRUE(home->translucentView.lock() && home->idTypeTableView.lock() &&
              home->tableViewHeight.lock() && home->countryLabel.lock() &&
              home->vanishStack.lock() && home->continueBtn.lock() && home->sglLabel.lock());

  const auto capture = std::dynamic_pointer_cast<CaptureViewController>(
      mainStoryboard().instantiateViewController("capture"));
  ASSERT_TRUE(capture);
  capture->view();
  EXPECT_TRUE(capture->closeImage.lock() && capture->captureImage.lock() &&
              capture->instructionView.lock());

  const auto result = std::dynamic_pointer_cast<ResultViewController>(
      mainStoryboard().instantiateViewController("result"));
  ASSERT_TRUE(result);
  result->view();
  EXPECT_TRUE(result->resultStack.lock() && result->licenseNumber.lock() &&
              result->backArrow.lock() && result->resultView.lock());

  // The streamed message is only built when the check fails, which is when a line exists for
  // `front()`.
  EXPECT_TRUE(console.lines().empty()) << console.lines().front();
}
