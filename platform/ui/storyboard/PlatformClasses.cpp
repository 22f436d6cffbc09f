/*
 * Ensures that each platform view class and ViewController is registered by name, so a file can
 * name one before any code has made an instance of it.
 */
#include "platform/ui/storyboard/PlatformClasses.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace platform::ui::storyboard {

// Calling staticClass is what registers each class.
void registerPlatformClasses() {
  View::staticClass();
  Label::staticClass();
  Button::staticClass();
  ImageView::staticClass();
  SegmentedControl::staticClass();
  StackView::staticClass();
  TextField::staticClass();
  TableView::staticClass();
  TableViewCell::staticClass();
  ViewController::staticClass();
}

}  // namespace platform::ui::storyboard
