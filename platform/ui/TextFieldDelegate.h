#pragma once

namespace platform::ui {

class TextField;

// Told when a field starts and stops editing, and asked what the return key does.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual void textFieldDidBeginEditing(TextField&) {}
  virtual void textFieldDidEndEditing(TextField&) {}
  // The platform does nothing more whatever the answer.
  virtual bool textFieldShouldReturn(TextField&) { return true; }
};

}  // namespace platform::ui
