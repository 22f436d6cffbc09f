#pragma once

#include <memory>

#include "core/CallBack.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace kandorell {

class DetailViewController;

// The greeting screen, made from the scene "entry": greets the user with the host's
// appearance, switches the module fonts to the bundle's, and leads on to the selection screen.
class EntryViewController : public platform::ui::ViewController {
 public:
  static constexpr double kButtonCornerRadius = 12;

  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  std::weak_ptr<platform::ui::Label> helloText;
  std::weak_ptr<platform::ui::Label> greetingtEXT;
  std::weak_ptr<platform::ui::Button> proceedButton;
  std::weak_ptr<platform::ui::ImageView> closeBtn;
  CallBack callBack;
  std::shared_ptr<DetailViewController> context;

  void viewDidLoad() override;
  platform::ui::InterfaceOrientationMask supportedInterfaceOrientations() const override {
    return platform::ui::InterfaceOrientationMask::portrait;
  }
  bool shouldAutorotate() const override { return false; }

  void setupEntryScreen();
  void registerFonts();
  void closeEntry();
  void proceedAction(std::shared_ptr<platform::foundation::Object> sender);
};

}  // namespace kandorell
