#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

// A modal message box with a title, a message and buttons for its actions. It shows over its
// presenter without disturbing it. A tap on an action dismisses the alert and then runs the
// action's handler once.
class AlertController : public ViewController {
 public:
  enum class Style { alert, actionSheet };

  static std::shared_ptr<AlertController> make(std::optional<std::string> title,
                                               std::optional<std::string> message,
                                               Style style = Style::alert);
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  AlertController();

  const std::optional<std::string>& title() const { return title_; }
  const std::optional<std::string>& message() const { return message_; }
  Style preferredStyle() const { return style_; }
  const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
  void addAction(std::shared_ptr<AlertAction> action);

  void loadView() override;

 private:
  void actionTapped(std::shared_ptr<Button> sender);

  std::optional<std::string> title_;
  std::optional<std::string> message_;
  Style style_ = Style::alert;
  std::vector<std::shared_ptr<AlertAction>> actions_;
  bool answered_ = false;
};

}  // namespace platform::ui
