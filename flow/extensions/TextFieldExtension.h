#pragma once

namespace kandorell {

// Actions the SDK adds to text fields.
struct TextFieldExtension {
  // Adds the action "doneButtonAction" to every text field: the field resigns first responder,
  // which ends editing and hides the keyboard. Safe to call any number of times.
  static void registerActions();
};

}  // namespace kandorell
