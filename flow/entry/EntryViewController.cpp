/*
 * Controller for the greeting screen. The class table built here lets the scene fill its four
 * outlets and lets taps reach closeEntry and proceedAction: by name. viewDidLoad styles the screen
 * from the current appearance, wires the close image to closeEntry and then switches to the bundle
 * fonts. Proceeding hands the host callback on to the selection screen, which is pushed onto the
 * navigation stack.
 */
#include "flow/entry/EntryViewController.h"

#include "core/Configuration.h"
#include "core/MainStoryboard.h"
#include "core/ModuleFonts.h"
#include "flow/DetailViewController.h"
#include "flow/extensions/BundleFonts.h"
#include "flow/home/HomeViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/storyboard/OutletProperty.h"

namespace kandorell {

using platform::ui::ControlState;

const platform::foundation::Class& EntryViewController::staticClass() {
  static const platform::foundation::Class cls(
      "EntryViewController", &platform::ui::ViewController::staticClass(),
      [] { return std::make_shared<EntryViewController>(); });
  // Runs once, on the first call, so outlets and methods are added to the table only once however
  // often the class is asked for.
  static const bool tableFilled = [] {
    using platform::ui::storyboard::addOutlet;
    addOutlet(cls, "helloText", &EntryViewController::helloText);
    addOutlet(cls, "greetingtEXT", &EntryViewController::greetingtEXT);
    addOutlet(cls, "proceedButton", &EntryViewController::proceedButton);
    addOutlet(cls, "closeBtn", &EntryViewController::closeBtn);
    cls.addMethod("closeEntry", platform::foundation::method(&EntryViewController::closeEntry));
    // The trailing colon marks an action that takes the sender.
    cls.addMethod("proceedAction:",
                  platform::foundation::method(&EntryViewController::proceedAction));
    return true;
  }();
  (void)tableFilled;
  return cls;
}

void EntryViewController::viewDidLoad() {
  platform::ui::ViewController::viewDidLoad();
  setupEntryScreen();
}

void EntryViewController::setupEntryScreen() {
  // Outlets are weak, and any that the scene did not fill is skipped below.
  const auto hello = helloText.lock();
  const auto message = greetingtEXT.lock();
  const auto button = proceedButton.lock();
  if (button)
    button->layer().setCornerRadius(kButtonCornerRadius);
  if (const auto& appearance = currentAppearance()) {
    if (hello) {
      // An empty user name gives "Hello!"; a name Kim gives "Hello Kim!".
      hello->setText(appearance->userName.empty() ? "Hello!"
                                                  : "Hello " + appearance->userName + "!");
    }
    if (message) {
      message->setText(appearance->greeting.value_or(
          "We would like to confirm your identity, please scan your IDs in the following "
          "screen."));
    }
    if (button) {
      button->setTitle(appearance->actionText.empty() ? "Proceed" : appearance->actionText,
                       ControlState::normal);
      button->setBackgroundColor(appearance->btnBackgroundColor);
      button->setTintColor(appearance->bTnTextColor);
    }
  } else if (hello) {
    hello->setText("Hey there!");
  }
  if (const auto close = closeBtn.lock()) {
    close->setUserInteractionEnabled(true);
    // The tap calls closeEntry by name, which is why closeEntry is added to the class table.
    close->addGestureRecognizer(
        platform::ui::TapGestureRecognizer::make(shared_from_this(), "closeEntry"));
  }
  // Comes after the texts and colours are set and changes only the fonts.
  registerFonts();
}

void EntryViewController::registerFonts() {
  // The module fonts must be switched before they are read for the labels.
  switchToBundleFonts();
  if (const auto hello = helloText.lock())
    hello->setFont(boldFont());
  if (const auto message = greetingtEXT.lock())
    message->setFont(regularFont());
  if (const auto button = proceedButton.lock()) {
    if (const auto& title = button->titleLabel())
      title->setFont(regularFont());
  }
}

void EntryViewController::closeEntry() {
  // The dismissal is skipped outside a navigation stack, but the context flag is still cleared.
  if (const auto navigation = navigationController())
    navigation->dismiss(true);
  if (context)
    context->isShown.set(false);
}

void EntryViewController::proceedAction(std::shared_ptr<platform::foundation::Object>) {
  auto home = std::dynamic_pointer_cast<HomeViewController>(
      mainStoryboard().instantiateViewController("home"));
  // A home scene of another class ends the action silently.
  if (!home)
    return;
  // Set before the push, so the selection screen has the callback from the start.
  home->callBack = callBack;
  if (const auto navigation = navigationController())
    navigation->pushViewController(home, true);
}

}  // namespace kandorell
