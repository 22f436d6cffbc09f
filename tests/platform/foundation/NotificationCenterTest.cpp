/*
 * Tests NotificationCenter with a Recorder whose class exposes the selectors received: and ping by
 * name. Observers register a selector, a notification name and optionally a sender, and post calls
 * the matching selectors synchronously. The tests check name and sender filtering, that the center
 * does not keep observers alive, that registrations changed during a post only affect later posts,
 * and that concurrent posts deliver every time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/foundation/NotificationCenter.h"

using namespace platform::foundation;

namespace {
class Recorder : public Object {
 public:
  static const Class& staticClass() {
    static const Class cls("NotificationRecorder", &Object::staticClass());
    // The comma expression runs both addMethod calls inside a static initialiser, so they happen
    // once however often staticClass is called.
    static const bool methodsAdded = (cls.addMethod("received:", method(&Recorder::received)),
                                      cls.addMethod("ping", method(&Recorder::ping)), true);
    (void)methodsAdded;
    return cls;
  }
  const Class& objectClass() const override { return staticClass(); }
  // Unregisters from center when one was set, so a destroyed observer leaves no registration
  // behind; ObserverRemovingItselfInItsDestructor depends on this.
  ~Recorder() override {
    if (center)
      center->removeObserver(this);
  }

  void received(const Notification& notification) {
    notifications.push_back(notification);
    if (onReceive)
      onReceive();
  }
  void ping() { ++pings; }

  NotificationCenter* center = nullptr;
  std::vector<Notification> notifications;
  std::function<void()> onReceive;
  // Atomic because ping runs on the posting threads in the concurrent test.
  std::atomic<int> pings = 0;
};
}  // namespace

TEST(NotificationCenter, DeliversSynchronouslyByNameAndSender) {
  NotificationCenter center;
  auto any = std::make_shared<Recorder>();
  auto filtered = std::make_shared<Recorder>();
  auto sender = std::make_shared<Recorder>();
  center.addObserver(any, "received:", "Changed");
  center.addObserver(filtered, "received:", "Changed", sender.get());
  center.addObserver(any, "ping", "Pinged");

  // With no sender this reaches any but not filtered, which wants sender only; the next post
  // reaches both, so any ends with 2 and filtered with 1.
  center.post("Changed", nullptr, {{"frame", std::any(42)}});
  center.post("Changed", sender);
  center.post("Other");
  center.post("Pinged");

  ASSERT_EQ(any->notifications.size(), 2u);
  EXPECT_EQ(any->notifications[0].name, "Changed");
  EXPECT_EQ(std::any_cast<int>(any->notifications[0].userInfo.at("frame")), 42);
  EXPECT_EQ(any->notifications[1].object, sender);
  ASSERT_EQ(filtered->notifications.size(), 1u);
  EXPECT_EQ(filtered->notifications[0].object, sender);
  EXPECT_EQ(any->pings, 1);
}

TEST(NotificationCenter, ReleasedOrRemovedObserversAreNotCalled) {
  NotificationCenter center;
  auto kept = std::make_shared<Recorder>();
  auto released = std::make_shared<Recorder>();
  auto removed = std::make_shared<Recorder>();
  center.addObserver(kept, "received:", "N");
  center.addObserver(released, "received:", "N");
  center.addObserver(removed, "received:", "N");
  center.addObserver(removed, "ping", "N");
  // The weak pointer shows the center holds no strong reference: once released is reset, the
  // object is gone.
  std::weak_ptr<Recorder> watch = released;
  released.reset();
  // One removeObserver call drops both of removed's registrations, received: and ping.
  center.removeObserver(removed.get());

  center.post("N");
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(kept->notifications.size(), 1u);
  EXPECT_TRUE(removed->notifications.empty());
  EXPECT_EQ(removed->pings, 0);
}

TEST(NotificationCenter, ObserverRemovingItselfInItsDestructor) {
  NotificationCenter center;
  auto observer = std::make_shared<Recorder>();
  observer->center = &center;
  center.addObserver(observer, "received:", "N");
  observer.reset();
  center.post("N");  // nothing left to call, no dangling registration
  SUCCEED();
}

TEST(NotificationCenter, RegistrationsChangedDuringAPostAreSafe) {
  NotificationCenter center;
  auto first = std::make_shared<Recorder>();
  auto second = std::make_shared<Recorder>();
  auto late = std::make_shared<Recorder>();
  center.addObserver(first, "received:", "N");
  center.addObserver(second, "received:", "N");
  // During the first post this removes and destroys second, adds late and removes first itself, so
  // the post has to cope with its list changing under it.
  first->onReceive = [&] {
    center.removeObserver(second.get());
    second.reset();
    center.addObserver(late, "received:", "N");
    center.removeObserver(first.get());
  };

  center.post("N");
  EXPECT_EQ(first->notifications.size(), 1u);
  EXPECT_TRUE(late->notifications.empty());  // added after this post began
  center.post("N");
  // first removed itself, so the second post reaches only late.
  EXPECT_EQ(first->notifications.size(), 1u);
  EXPECT_EQ(late->notifications.size(), 1u);
}

TEST(NotificationCenter, PostsFromSeveralThreadsWhileRegistrationsChange) {
  NotificationCenter center;
  auto steady = std::make_shared<Recorder>();
  center.addObserver(steady, "ping", "N");
  constexpr int kThreads = 4, kPosts = 500;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&center] {
      for (int i = 0; i < kPosts; ++i)
        center.post("N");
    });
  }
  for (int i = 0; i < kPosts; ++i) {
    // Odd iterations remove passing; even ones only let it be destroyed at the end of the
    // iteration, leaving an expired registration that the running posts meet.
    auto passing = std::make_shared<Recorder>();
    center.addObserver(passing, "ping", "N");
    if (i % 2)
      center.removeObserver(passing.get());
  }
  for (auto& poster : posters)
    poster.join();
  // 4 threads × 500 posts = 2000 pings, none lost or doubled while registrations changed.
  EXPECT_EQ(steady->pings, kThreads * kPosts);
}
