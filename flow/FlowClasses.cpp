#include "flow/FlowClasses.h"

#include "flow/DetailViewController.h"
#include "flow/NavigationController.h"
#include "flow/capture/CaptureViewController.h"
#include "flow/entry/EntryViewController.h"
#include "flow/extensions/TextFieldExtension.h"
#include "flow/extensions/ViewControllerExtension.h"
#include "flow/home/HomeViewController.h"
#include "flow/home/IDTypeCell.h"
#include "flow/result/ResultViewController.h"
#include "flow/splash/ViewController.h"

namespace kandorell {

void registerFlowClasses() {
  EntryViewController::staticClass();
  HomeViewController::staticClass();
  IDTypeCell::staticClass();
  ViewController::staticClass();
  CaptureViewController::staticClass();
  ResultViewController::staticClass();
  DetailViewController::staticClass();
  NavigationController::staticClass();
  ViewControllerExtension::registerActions();
  TextFieldExtension::registerActions();
}

}  // namespace kandorell
