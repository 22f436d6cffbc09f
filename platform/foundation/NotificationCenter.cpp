/*
 * Keeps observer registrations in a mutex-guarded list and delivers each post in two phases:
 * matching registrations are copied under the lock, then each observer's named method runs after
 * the lock is released. Registrations are shared, so a removal during delivery can mark one
 * removed and the copied list skips it. Registrations whose observer has expired are pruned at the
 * start of every post.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>

namespace platform::foundation {

struct NotificationCenter::Registration {
  std::weak_ptr<Object> observer;
  // The raw address taken at registration, so removal can match by pointer even from the
  // observer's destructor, when the weak_ptr can no longer lock.
  const Object* observerAddress;
  std::string selector;
  std::string name;
  const Object* sender;
  // Set under the lock by removeObserver but read without it by a post already delivering, which
  // is why it is atomic.
  std::atomic<bool> removed{false};
};

NotificationCenter& NotificationCenter::defaultCenter() {
  // Never deleted, so no static destructor runs at exit and late removeObserver calls still reach
  // a live object.
  static auto* center = new NotificationCenter;
  return *center;
}

void NotificationCenter::addObserver(std::weak_ptr<Object> observer, std::string selector,
                                     std::string name, const Object* object) {
  // An observer that is already gone is not registered at all.
  const Object* address = observer.lock().get();
  if (!address)
    return;
  auto registration = std::make_shared<Registration>();
  registration->observer = std::move(observer);
  registration->observerAddress = address;
  registration->selector = std::move(selector);
  registration->name = std::move(name);
  registration->sender = object;
  std::lock_guard lock(mutex_);
  registrations_.push_back(std::move(registration));
}

void NotificationCenter::removeObserver(const Object* observer) {
  std::lock_guard lock(mutex_);
  std::erase_if(registrations_, [observer](const std::shared_ptr<Registration>& r) {
    if (r->observerAddress != observer)
      return false;
    r->removed = true;
    return true;
  });
}

void NotificationCenter::post(std::string name, std::shared_ptr<Object> object,
                              std::map<std::string, std::any> userInfo) {
  std::vector<std::shared_ptr<Registration>> matching;
  {
    std::lock_guard lock(mutex_);
    std::erase_if(registrations_,
                  [](const std::shared_ptr<Registration>& r) { return r->observer.expired(); });
    for (const auto& r : registrations_) {
      // A registration with a null sender matches every poster; otherwise the poster must be that
      // exact object.
      if (r->name == name && (!r->sender || r->sender == object.get()))
        matching.push_back(r);
    }
  }
  if (matching.empty())
    return;
  const std::any notification =
      Notification{std::move(name), std::move(object), std::move(userInfo)};
  // Outside the lock: observers may add or remove registrations while they handle it.
  for (const auto& r : matching) {
    if (r->removed)
      continue;
    // The lock fails when the observer was destroyed between taking the copy and this call.
    if (auto observer = r->observer.lock())
      observer->perform(r->selector, notification);
  }
}

}  // namespace platform::foundation
