/*
 * Adds the done action to the shared text field class, once.
 */
#include "flow/extensions/TextFieldExtension.h"

#include "platform/ui/TextField.h"

namespace kandorell {

void TextFieldExtension::registerActions() {
  // The static lambda runs only on the first call, so repeated calls never add the method twice.
  static const bool added = [] {
    platform::ui::TextField::staticClass().addMethod(
        "doneButtonAction", [](platform::foundation::Object& self, const std::any&) -> std::any {
          // Receivers that are not text fields are ignored.
          if (auto* field = dynamic_cast<platform::ui::TextField*>(&self))
            field->resignFirstResponder();
          return {};
        });
    return true;
  }();
  (void)added;
}

}  // namespace kandorell
