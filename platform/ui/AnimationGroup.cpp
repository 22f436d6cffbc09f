/*
 * Collects the property animations that layers report while the group's block runs. All of them
 * share the group's begin time, duration and curve, and the group calls its completion once. run
 * pushes the group onto a static stack so that layers find it through current(), then schedules
 * finish after the delay plus one or two durations. animationRemoved counts running_ down and
 * posts a false completion when it reaches zero. The done_ flag keeps finish and removal from
 * completing twice.
 */
#include "platform/ui/AnimationGroup.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PropertyAnimation.h"
#include "platform/ui/TimingCurve.h"

namespace platform::ui {

namespace {
std::vector<std::shared_ptr<AnimationGroup>>& openGroups() {
  static std::vector<std::shared_ptr<AnimationGroup>> groups;
  return groups;
}
}  // namespace

// A negative duration or delay is clamped to zero.
AnimationGroup::AnimationGroup(dispatch::Duration duration, dispatch::Duration delay,
                               AnimationOptions options, Completion completion)
    : duration_(std::max(duration, dispatch::Duration(0))),
      delay_(std::max(delay, dispatch::Duration(0))),
      options_(options),
      completion_(std::move(completion)) {}

std::shared_ptr<AnimationGroup> AnimationGroup::current() {
  auto& groups = openGroups();
  return groups.empty() ? nullptr : groups.back();
}

void AnimationGroup::run(const std::function<void()>& animations) {
  // begin_ must be set before the block runs, because animate copies it into each new animation.
  begin_ = dispatch::RunLoop::main().now() + delay_;
  // Groups nest: current() returns the innermost block's group until it is popped below.
  openGroups().push_back(shared_from_this());
  if (animations)
    animations();
  openGroups().pop_back();
  // A repeating group with live animations schedules no finish. It completes only through
  // animationRemoved.
  if (options_.contains(AnimationOptions::repeat) && running_ > 0)
    return;
  // Example: a delay of 0.2 s and a duration of 1 s with autoreverse schedules finish after 2.2 s.
  const dispatch::Duration total =
      delay_ + duration_ * (options_.contains(AnimationOptions::autoreverse) ? 2 : 1);
  dispatch::DispatchQueue::mainAfter(total, [self = shared_from_this()] { self->finish(); });
}

void AnimationGroup::animate(Layer& layer, AnimatedKey key, const AnimatedValue& from,
                             const AnimatedValue& to) {
  // A second change to the same key of the same layer within this group retargets the existing
  // animation. Because no new one is added, running_ counts each layer and key once.
  if (auto earlier = layer.animation(key); earlier && earlier->group.get() == this) {
    earlier->to = to;
    return;
  }
  auto animation = std::make_shared<PropertyAnimation>();
  animation->from = from;
  animation->to = to;
  animation->begin = begin_;
  animation->duration = duration_;
  animation->curve = TimingCurve::forOptions(options_);
  animation->repeats = options_.contains(AnimationOptions::repeat);
  animation->autoreverses = options_.contains(AnimationOptions::autoreverse);
  animation->group = shared_from_this();
  ++running_;
  // The layer is held weakly, so the group does not keep it alive; a layer gone by finish is
  // skipped.
  animations_.emplace_back(std::static_pointer_cast<Layer>(layer.shared_from_this()), key);
  layer.addAnimation(key, std::move(animation));
}

void AnimationGroup::animationRemoved() {
  interrupted_ = true;
  // interrupted_ is set even while others still run, so a later finish reports false.
  if (--running_ > 0 || done_)
    return;
  done_ = true;
  // Posted asynchronously, so the completion runs on the main queue after the layer's removal call
  // has returned.
  dispatch::DispatchQueue::main().async([self = shared_from_this()] { self->complete(false); });
}

bool AnimationGroup::allowsUserInteraction() const {
  return options_.contains(AnimationOptions::allowUserInteraction);
}

void AnimationGroup::finish() {
  if (done_)
    return;
  // Set before removing animations, so any animationRemoved reported back during the loop returns
  // early instead of completing a second time.
  done_ = true;
  for (auto& [weakLayer, key] : animations_) {
    if (auto layer = weakLayer.lock())
      layer->removeAnimation(key, this);
  }
  complete(!interrupted_);
}

void AnimationGroup::complete(bool finished) {
  animations_.clear();
  // Moving the completion out leaves completion_ empty, so it can run at most once.
  if (auto completion = std::move(completion_))
    completion(finished);
}

}  // namespace platform::ui
