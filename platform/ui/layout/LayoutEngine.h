#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/layout/LayoutConstraint.h"
#include "platform/ui/layout/LayoutItem.h"
#include "platform/ui/layout/Solver.h"

namespace platform::ui::layout {

// Lays out one tree of items. Each pass brings the solver in line with the tree: the active
// constraints installed on its items, the intrinsic sizes of items that do not translate their
// autoresizing mask (as hugging and compression-resistance inequalities at their priorities), and
// the frames of those that do. Only what changed since the last pass reaches the solver, so a
// changed constant costs an incremental re-solve and an unchanged tree only a walk.
class LayoutEngine {
 public:
  struct Pass {
    bool changed = false;  // the solution may have moved
    // One error a broken constraint: it was left out, the rest laid out without it. A broken
    // constraint is tried again once its constant or priority changes, or, when its items were
    // missing from the tree, once they are back.
    std::vector<foundation::Error> errors;
  };

  // The root keeps its frame's origin; its size follows its frame when it translates its
  // autoresizing mask and its constraints otherwise.
  Pass update(LayoutItem& root);
  // The item's frame after the last pass, in its superitem's coordinates (the root's own frame).
  gfx::Rect frame(const LayoutItem& item) const;

  // The size the root's constraints allow that comes closest to target, laid out on its own
  // ({0, 0} gives the smallest size).
  static gfx::Size fittingSize(LayoutItem& root, gfx::Size target);

 private:
  enum class Kind : std::uint8_t {
    installed,
    left,
    top,
    width,
    height,
    hugWidth,
    hugHeight,
    resistWidth,
    resistHeight
  };
  struct Key {
    const void* first;  // the installed constraint, or the item's left variable
    const void* other;  // the superitem's left variable, where the constraint uses it
    Kind kind;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Record {
    std::optional<Constraint> constraint;  // absent while broken
    std::weak_ptr<LayoutConstraint> source;
    double constant = 0;
    float priority = 0;
    bool placeable = true;  // its items exist and are in the tree
    std::uint64_t pass = 0;
  };
  // A constraint the tree asks for in this pass.
  struct Wanted {
    Key key;
    double constant;
    float priority;
    const LayoutItem* item = nullptr;
    const LayoutItem* superitem = nullptr;
    std::shared_ptr<LayoutConstraint> source;
    bool placeable = true;
  };

  Pass run(LayoutItem& root, std::optional<gfx::Size> fittingTarget);
  void collectImplicit(const LayoutItem& item, bool isRoot, std::optional<gfx::Size> fitting);
  void wantImplicit(const LayoutItem& item, const LayoutItem* superitem, Kind kind, double constant,
                    float priority);
  void collectInstalled(const std::shared_ptr<LayoutConstraint>& constraint);
  void want(Wanted wanted);
  bool isPlaceable(const LayoutConstraint& constraint) const;
  std::optional<Constraint> build(const Wanted& wanted) const;
  void reconcile(Pass& pass);
  double valueOf(const Variable& variable) const;

  Solver solver_;
  std::unordered_map<Key, Record, KeyHash> records_;
  std::unordered_set<const LayoutItem*> inTree_;
  std::vector<Wanted> additions_;
  std::vector<std::pair<Record*, double>> constantChanges_;
  std::uint64_t pass_ = 0;
  const LayoutItem* root_ = nullptr;
};

}  // namespace platform::ui::layout
