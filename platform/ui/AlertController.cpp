/*
 * Builds and answers a modal alert. make stores the title, message and style. loadView lays out a
 * dimmed full-screen backdrop holding a centred box of wrapped labels and one full-width button
 * per action; each button is tagged with its action's index and targets actionTapped:. The first
 * valid tap dismisses the alert and then runs that action's handler.
 */
#include "platform/ui/AlertController.h"

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

using foundation::Class;

namespace {
constexpr double kBoxWidth = 270;
constexpr double kTextInset = 18;
constexpr double kButtonHeight = 44;
}  // namespace

std::shared_ptr<AlertController> AlertController::make(std::optional<std::string> title,
                                                       std::optional<std::string> message,
                                                       Style style) {
  auto alert = std::make_shared<AlertController>();
  alert->title_ = std::move(title);
  alert->message_ = std::move(message);
  alert->style_ = style;
  return alert;
}

const Class& AlertController::staticClass() {
  static const Class cls("UIAlertController", &ViewController::staticClass(),
                         [] { return make(std::nullopt, std::nullopt); });
  // The selector is registered once, on first use of the class, so the buttons' target-action can
  // reach actionTapped: by name.
  static const bool methods = [] {
    cls.addMethod("actionTapped:", foundation::method(&AlertController::actionTapped));
    return true;
  }();
  (void)methods;
  return cls;
}

AlertController::AlertController() {
  // Set at construction, so the alert presents over full screen unless changed before presenting.
  setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
  // Null actions are dropped, so every button tag indexes a real action.
  if (action)
    actions_.push_back(std::move(action));
}

void AlertController::loadView() {
  const gfx::Rect screen = Screen::main().bounds();
  auto backdrop = View::make(screen);
  backdrop->setBackgroundColor(gfx::Color::black().withAlphaComponent(0.2));
  setView(backdrop);

  auto box = View::make();
  box->setBackgroundColor(gfx::Color::white(0.97));
  box->layer().setCornerRadius(14);
  box->setClipsToBounds(true);

  // Title and message stacked, each as high as its wrapped text.
  double y = kTextInset;
  // Each label wraps to the box width less both insets and adds its height plus a 4-point gap; an
  // absent or empty text adds nothing.
  auto addText = [&](const std::optional<std::string>& text, const gfx::Font& font) {
    if (!text || text->empty())
      return;
    auto label = Label::make();
    label->setText(text);
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setTextAlignment(gfx::TextAlignment::center);
    const double height = label->sizeThatFits({kBoxWidth - 2 * kTextInset, 0}).height;
    label->setFrame(gfx::Rect(kTextInset, y, kBoxWidth - 2 * kTextInset, height));
    box->addSubview(label);
    y += height + 4;
  };
  addText(title_, gfx::Font::boldSystemFont(17));
  addText(message_, gfx::Font::systemFont(13));
  // This swaps the last 4-point gap for the inset: with only a 20-high title, y goes 18, then 42,
  // then 56 before the buttons.
  y += kTextInset - 4;

  for (std::size_t i = 0; i < actions_.size(); ++i) {
    // A half-point line across the top of each button separates it from what lies above.
    auto separator = View::make(gfx::Rect(0, y, kBoxWidth, 0.5));
    separator->setBackgroundColor(gfx::Color::white(0.8));
    box->addSubview(separator);
    auto button = Button::make(Button::Type::system);
    button->setFrame(gfx::Rect(0, y, kBoxWidth, kButtonHeight));
    button->setTitle(actions_[i]->title(), ControlState::normal);
    if (actions_[i]->style() == AlertAction::Style::destructive) {
      button->setTitleColor(gfx::Color::systemRed(), ControlState::normal);
    }
    if (actions_[i]->style() == AlertAction::Style::cancel) {
      button->titleLabel()->setFont(gfx::Font::boldSystemFont(17));
    }
    button->setTag(static_cast<int>(i));
    button->setEnabled(actions_[i]->isEnabled());
    button->addTarget(shared_from_this(), "actionTapped:", ControlEvents::touchUpInside);
    box->addSubview(button);
    y += kButtonHeight;
  }
  // The box is as high as the final y and centred on the screen; two actions after that 56 give a
  // 144-high box.
  box->setFrame(
      gfx::Rect((screen.width() - kBoxWidth) / 2, (screen.height() - y) / 2, kBoxWidth, y));
  backdrop->addSubview(box);
}

void AlertController::actionTapped(std::shared_ptr<Button> sender) {
  // answered_ lets only the first tap count, and the tag check drops any sender whose tag is not
  // an action index.
  if (answered_ || !sender || sender->tag() < 0 ||
      static_cast<std::size_t>(sender->tag()) >= actions_.size()) {
    return;
  }
  answered_ = true;
  auto action = actions_[static_cast<std::size_t>(sender->tag())];
  // The handler runs in the dismissal's completion, and the lambda keeps the action alive until
  // then.
  dismiss(true, [action] {
    if (action->handler())
      action->handler()(action);
  });
}

}  // namespace platform::ui
