/*
 * Checks text fields in a key window: focus moves and the keyboard notifications they post,
 * editing-changed events from user input but not from code, UTF-8 checks on inserted and set text,
 * and intrinsic size. Observer is registered with the notification centre under a selector name
 * and is also the delegate of both fields, so keyboard notifications and delegate calls land in
 * one ordered event list. TearDown ends editing so that no field stays first responder between
 * tests.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"

namespace platform::ui {
namespace {

using foundation::Class;
using foundation::Notification;
using foundation::NotificationCenter;

// Writes down keyboard notifications, with their end frames, and the field's delegate calls.
class Observer : public foundation::Object, public TextFieldDelegate {
 public:
  // The comma expression runs addMethod inside a static initialiser, so the method is registered
  // once, on first use.
  static const Class& staticClass() {
    static const Class cls("KeyboardObserver", &Object::staticClass());
    static const bool methodsAdded =
        (cls.addMethod("keyboard:", foundation::method(&Observer::keyboard)), true);
    (void)methodsAdded;
    return cls;
  }
  const Class& objectClass() const override { return staticClass(); }
  // Unregisters so the centre keeps no entry for a destroyed observer.
  ~Observer() override { NotificationCenter::defaultCenter().removeObserver(this); }

  void keyboard(const Notification& notification) {
    // at() throws if a notification lacks the end-frame key.
    const auto& frame = notification.userInfo.at(foundation::UIKeyboardFrameEndUserInfoKey);
    const bool shows = notification.name == foundation::UIKeyboardWillShowNotification;
    events.push_back(shows ? "will-show" : "will-hide");
    // any_cast throws if the stored value is not a Rect.
    frames.push_back(std::any_cast<gfx::Rect>(frame));
  }
  void textFieldDidBeginEditing(TextField& field) override {
    events.push_back("begin " + field.accessibilityIdentifier());
  }
  void textFieldDidEndEditing(TextField& field) override {
    events.push_back("end " + field.accessibilityIdentifier());
  }
  bool textFieldShouldReturn(TextField&) override {
    events.push_back("return");
    return false;
  }
  void changed() { ++edits; }

  std::vector<std::string> events;
  std::vector<gfx::Rect> frames;
  int edits = 0;
};

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = testing::makeKeyWindow();
    // Two fields, each 300 wide and 50 high, at y 100 and y 200, so a tap at y 125 lands on first.
    for (auto& [field, name, y] : {std::tuple{first, "first", 100.0}, {second, "second", 200.0}}) {
      field->setFrame({20, y, 300, 50});
      field->setAccessibilityIdentifier(name);
      field->setBorderStyle(TextFieldBorderStyle::roundedRect);
      field->setDelegate(observer);
      window->addSubview(field);
    }
    // Both notifications use the same selector; keyboard() tells them apart by name.
    for (const char* name :
         {foundation::UIKeyboardWillShowNotification, foundation::UIKeyboardWillHideNotification})
      NotificationCenter::defaultCenter().addObserver(observer, "keyboard:", name);
  }
  void TearDown() override { window->endEditing(true); }

  std::shared_ptr<Window> window;
  std::shared_ptr<TextField> first = TextField::make(), second = TextField::make();
  std::shared_ptr<Observer> observer = std::make_shared<Observer>();
};

TEST_F(TextFieldTest, TheKeyboardShowsOnFocusAgainWhenFocusMovesAndHidesBelowTheScreen) {
  Application::shared().tap({100, 125});
  EXPECT_TRUE(first->isFirstResponder());
  second->becomeFirstResponder();
  first->becomeFirstResponder();
  first->resignFirstResponder();
  // Moving focus between fields gives the old field's end, then will-show, then the new field's
  // begin. will-hide comes only when focus leaves every field, and it comes before the end call.
  EXPECT_EQ(observer->events,
            (std::vector<std::string>{"will-show", "begin first", "end first", "will-show",
                                      "begin second", "end second", "will-show", "begin first",
                                      "will-hide", "end first"}));
  // The keyboard is 291 high on a 390×844 screen: shown, it starts at 844 − 291 = 553; hidden, it
  // sits just below at 844.
  const gfx::Rect shown{0, 844 - 291, 390, 291}, hidden{0, 844, 390, 291};
  EXPECT_EQ(observer->frames, (std::vector<gfx::Rect>{shown, shown, shown, hidden}));
  EXPECT_FALSE(Keyboard::shared().isVisible());
}

TEST_F(TextFieldTest, UserEditsSendEditingChangedAndCodeDoesNot) {
  struct Target : foundation::Object {
    static const Class& staticClass() {
      static const Class cls("EditTarget", &Object::staticClass());
      static const bool added =
          (cls.addMethod("changed", foundation::method(&Target::changed)), true);
      (void)added;
      return cls;
    }
    const Class& objectClass() const override { return staticClass(); }
    void changed() { ++edits; }
    int edits = 0;
  };
  auto target = std::make_shared<Target>();
  first->addTarget(target, "changed", ControlEvents::editingChanged);
  // Text set from code must send no editingChanged.
  first->setText("ab");
  EXPECT_EQ(target->edits, 0);
  first->becomeFirstResponder();
  first->insertText("é");
  first->insertText("\xC3");  // a broken sequence is refused
  first->insertText("\xFF\xFE");
  EXPECT_EQ(first->text(), "abé");
  first->deleteBackward();  // a whole character, not a byte
  EXPECT_EQ(first->text(), "ab");
  first->insertText("\n");
  // Only the é insert and the delete count; the refused inserts and the newline add nothing.
  EXPECT_EQ(target->edits, 2);
  EXPECT_EQ(observer->events.back(), "return");
  // Invalid UTF-8 set from code is refused too, so the text stays as it was.
  first->setText("\x80");
  EXPECT_EQ(first->text(), "ab");
}

TEST_F(TextFieldTest, IntrinsicSizeFollowsTheTextOrThePlaceholder) {
  first->setPlaceholder("Last name");
  const gfx::Size withPlaceholder = first->intrinsicContentSize();
  // The longer text replaces the placeholder as the measured string, while the height stays the
  // same.
  first->setText("A much longer last name");
  EXPECT_GT(first->intrinsicContentSize().width, withPlaceholder.width);
  EXPECT_EQ(first->intrinsicContentSize().height, withPlaceholder.height);
}

}  // namespace
}  // namespace platform::ui
