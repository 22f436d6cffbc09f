// The SDK's classes that storyboards and nibs name, registered as the program starts: every
// storyboard finds them, an app's own included, whatever the SDK has or has not done before.
// The library's link options keep this file in every program that links the SDK, so the
// linker cannot drop it for being referred to by nothing (flow/CMakeLists.txt).
#include "dropdown/DropDown.h"
#include "dropdown/DropDownCell.h"
#include "flow/DetailViewController.h"
#include "flow/NavigationController.h"
#include "flow/capture/CaptureViewController.h"
#include "flow/entry/EntryViewController.h"
#include "flow/extensions/TextFieldExtension.h"
#include "flow/extensions/ViewControllerExtension.h"
#include "flow/home/HomeViewController.h"
#include "flow/home/IDTypeCell.h"
#include "flow/result/ResultScrollView.h"
#include "flow/result/ResultViewController.h"
#include "flow/splash/ViewController.h"

namespace kandorell {
namespace {

bool registerFlowClasses() {
  EntryViewController::staticClass();
  HomeViewController::staticClass();
  IDTypeCell::staticClass();
  ViewController::staticClass();
  CaptureViewController::staticClass();
  ResultViewController::staticClass();
  ResultScrollView::staticClass();
  DetailViewController::staticClass();
  NavigationController::staticClass();
  DropDown::staticClass();
  DropDownCell::staticClass();
  ViewControllerExtension::registerActions();
  TextFieldExtension::registerActions();
  return true;
}

}  // namespace
}  // namespace kandorell

extern "C" const bool kandorellFlowClassesRegistered = kandorell::registerFlowClasses();
