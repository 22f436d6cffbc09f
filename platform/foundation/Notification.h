#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

namespace platform::foundation {

class Object;

struct Notification {
  std::string name;
  std::shared_ptr<Object> object;
  std::map<std::string, std::any> userInfo;
};

// Posted by the on-screen keyboard; the end frame under the key is a platform::gfx::Rect in
// screen coordinates.
inline constexpr char UIKeyboardWillShowNotification[] = "UIKeyboardWillShowNotification";
inline constexpr char UIKeyboardWillHideNotification[] = "UIKeyboardWillHideNotification";
inline constexpr char UIKeyboardFrameEndUserInfoKey[] = "UIKeyboardFrameEndUserInfoKey";

}  // namespace platform::foundation
