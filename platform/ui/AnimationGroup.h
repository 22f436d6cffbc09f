#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/ui/AnimatedValue.h"
#include "platform/ui/AnimationOptions.h"

namespace platform::ui {

class Layer;

// The animations made by one animate call, with its completion. The completion runs once on the
// main queue: with finished = true when every animation ran to its end, with false when one was
// replaced or removed first (then as soon as none of the group's animations is left running).
class AnimationGroup : public std::enable_shared_from_this<AnimationGroup> {
 public:
  using Completion = std::function<void(bool finished)>;

  AnimationGroup(dispatch::Duration duration, dispatch::Duration delay, AnimationOptions options,
                 Completion completion);

  // The group whose animation block is running, if any (innermost first).
  static std::shared_ptr<AnimationGroup> current();

  // Runs the block with this group current, then starts the group's clock.
  void run(const std::function<void()>& animations);

  // Called by a layer whose animatable property changes while the group is current.
  void animate(Layer& layer, AnimatedKey key, const AnimatedValue& from, const AnimatedValue& to);
  // Called by a layer when one of this group's animations is replaced or removed.
  void animationRemoved();

  bool allowsUserInteraction() const;
  bool isDone() const { return done_; }

 private:
  void finish();
  void complete(bool finished);

  dispatch::Duration duration_;
  dispatch::Duration delay_;
  AnimationOptions options_;
  Completion completion_;
  dispatch::TimePoint begin_{0};
  std::vector<std::pair<std::weak_ptr<Layer>, AnimatedKey>> animations_;
  int running_ = 0;
  bool interrupted_ = false;
  bool done_ = false;
};

}  // namespace platform::ui
