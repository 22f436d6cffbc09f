/*
 * Implements LayoutItem with plain fields, so layout tests can build trees of items and set
 * frames, intrinsic sizes and visibility directly. Parents own their children through shared
 * pointers and children point back through weak ones, so a tree does not keep itself alive. Items
 * must be owned by a shared_ptr, as make ensures, because adopt calls weak_from_this.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/layout/LayoutItem.h"

namespace platform::ui::layout::test {

// The smallest tree of layout items: a name, a frame as set, an intrinsic size, children.
class TestItem : public LayoutItem, public std::enable_shared_from_this<TestItem> {
 public:
  explicit TestItem(std::string name, gfx::Rect frame = {})
      : frame(frame), name_(std::move(name)) {}

  static std::shared_ptr<TestItem> make(std::string name, gfx::Rect frame = {}) {
    return std::make_shared<TestItem>(std::move(name), frame);
  }
  // A child laid out by constraints.
  std::shared_ptr<TestItem> addChild(std::string name) {
    auto child = make(std::move(name));
    // Children take their frame from constraints alone, not from an autoresizing mask.
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    adopt(child);
    return child;
  }
  void adopt(const std::shared_ptr<TestItem>& child) {
    child->superitem_ = weak_from_this();
    children_.push_back(child);
  }

  void removeChild(const std::shared_ptr<TestItem>& child) {
    std::erase(children_, child);
    child->superitem_.reset();
  }

  std::shared_ptr<LayoutItem> layoutSuperitem() const override { return superitem_.lock(); }
  // The raw pointers stay valid only while children_ keeps the children alive.
  std::vector<LayoutItem*> layoutSubitems() const override {
    std::vector<LayoutItem*> out;
    for (const auto& child : children_)
      out.push_back(child.get());
    return out;
  }
  gfx::Rect layoutFrame() const override { return frame; }
  gfx::Size intrinsicContentSize() const override { return intrinsic; }
  bool isHidden() const override { return hidden; }
  std::string layoutDescription() const override { return name_; }
  // Counts notifications so tests can check that constraint changes reach the item.
  void constraintsDidChange() override { ++changes; }

  gfx::Rect frame;
  gfx::Size intrinsic{noIntrinsicMetric, noIntrinsicMetric};
  bool hidden = false;
  int changes = 0;

 private:
  std::string name_;
  std::weak_ptr<TestItem> superitem_;
  std::vector<std::shared_ptr<TestItem>> children_;
};

}  // namespace platform::ui::layout::test

namespace platform::gfx {
// Readable frames in test failures.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height
      << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) {
  *os << "(" << s.width << ", " << s.height << ")";
}
}  // namespace platform::gfx
