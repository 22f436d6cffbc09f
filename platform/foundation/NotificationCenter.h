#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Notification.h"
#include "platform/foundation/Object.h"

namespace platform::foundation {

// Delivers notifications synchronously, on the posting thread, to observers registered by name.
// Observers are held weakly; one that has gone is skipped. Any thread.
class NotificationCenter {
 public:
  // Lives for the whole process, so observers may remove themselves while it shuts down.
  static NotificationCenter& defaultCenter();

  // The observer's method `selector` is performed with the Notification for every post of
  // `name` from `object` (null: from any sender).
  void addObserver(std::weak_ptr<Object> observer, std::string selector, std::string name,
                   const Object* object = nullptr);
  // Removes every registration of that observer; safe from its destructor and during a post.
  void removeObserver(const Object* observer);

  void post(std::string name, std::shared_ptr<Object> object = nullptr,
            std::map<std::string, std::any> userInfo = {});

 private:
  struct Registration;

  std::mutex mutex_;
  std::vector<std::shared_ptr<Registration>> registrations_;
};

}  // namespace platform::foundation
