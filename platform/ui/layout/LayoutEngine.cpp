/*
 * Keeps a solver in step with a tree of layout items across passes. run walks the tree and turns
 * each item's frame, intrinsic size and installed constraints into Wanted entries. want compares
 * each entry to the record kept under the same key, then marks the record current, queues a
 * constant change or queues an addition. reconcile removes records this pass did not touch, adds
 * the queued constraints and applies constant changes, in that order, and collects an error for
 * each constraint it cannot place.
 */
#include "platform/ui/layout/LayoutEngine.h"

#include <cmath>

#include "platform/ui/layout/LayoutError.h"

namespace platform::ui::layout {

namespace {

// Solutions carry rounding noise; frames are snapped to a fine binary grid so that whole and
// half points come out exact.
double snapped(double value) {
  // The grid is 2^20, so 99.99999999 comes back as exactly 100; results are multiples of
  // 1/1048576.
  constexpr double grid = 1 << 20;
  return std::round(value * grid) / grid + 0.0;  // no negative zero
}

}  // namespace

std::size_t LayoutEngine::KeyHash::operator()(const Key& k) const {
  const std::size_t a = std::hash<const void*>{}(k.first);
  const std::size_t b = std::hash<const void*>{}(k.other);
  return a ^ (b * 31) ^ (static_cast<std::size_t>(k.kind) << 3);
}

LayoutEngine::Pass LayoutEngine::update(LayoutItem& root) {
  return run(root, std::nullopt);
}

gfx::Size LayoutEngine::fittingSize(LayoutItem& root, gfx::Size target) {
  LayoutEngine engine;
  // A fresh engine is used so the fitting constraints never enter the solver of an engine that
  // lays the tree out for display.
  engine.run(root, target);
  const gfx::Rect frame = engine.frame(root);
  return frame.size;
}

gfx::Rect LayoutEngine::frame(const LayoutItem& item) const {
  double x = valueOf(item.left()), y = valueOf(item.top());
  const auto superitem = item.layoutSuperitem();
  // Solved positions are in the root's space. Subtracting the superitem's left and top gives
  // coordinates relative to the superitem; the root, or an item without a superitem, keeps its
  // solved position.
  if (&item != root_ && superitem) {
    x -= valueOf(superitem->left());
    y -= valueOf(superitem->top());
  }
  return gfx::Rect(snapped(x), snapped(y), snapped(valueOf(item.width())),
                   snapped(valueOf(item.height())));
}

double LayoutEngine::valueOf(const Variable& variable) const {
  return solver_.value(variable);
}

LayoutEngine::Pass LayoutEngine::run(LayoutItem& root, std::optional<gfx::Size> fittingTarget) {
  ++pass_;
  root_ = &root;
  inTree_.clear();
  std::vector<LayoutItem*> order;
  std::vector<LayoutItem*> pending{&root};
  while (!pending.empty()) {
    LayoutItem* item = pending.back();
    pending.pop_back();
    // Each item reached more than once is visited once, and inTree_ also answers isPlaceable for
    // this pass.
    if (!inTree_.insert(item).second)
      continue;
    order.push_back(item);
    const std::vector<LayoutItem*> subitems = item->layoutSubitems();
    // Children are pushed in reverse so they pop in order. This gives a depth-first preorder in
    // which every item comes before its subitems.
    for (auto it = subitems.rbegin(); it != subitems.rend(); ++it) {
      if (*it)
        pending.push_back(*it);
    }
  }
  for (LayoutItem* item : order) {
    collectImplicit(*item, item == &root, fittingTarget);
    for (const auto& constraint : item->constraints())
      collectInstalled(constraint);
  }
  Pass pass;
  reconcile(pass);
  return pass;
}

void LayoutEngine::collectImplicit(const LayoutItem& item, bool isRoot,
                                   std::optional<gfx::Size> fitting) {
  const bool translates = item.translatesAutoresizingMaskIntoConstraints();
  const gfx::Rect frame = item.layoutFrame();
  // The root and any item that translates its mask are pinned to their frame's origin. The
  // constant is negated because the built form is variable minus value relation 0, so an origin x
  // of 10 gives left - superleft - 10 == 0.
  if (isRoot || translates) {
    const LayoutItem* superitem = isRoot ? nullptr : item.layoutSuperitem().get();
    wantImplicit(item, superitem, Kind::left, -frame.origin.x, priority::required);
    wantImplicit(item, superitem, Kind::top, -frame.origin.y, priority::required);
  }
  if (isRoot && fitting) {
    wantImplicit(item, nullptr, Kind::width, -fitting->width, priority::fittingSizeLevel);
    wantImplicit(item, nullptr, Kind::height, -fitting->height, priority::fittingSizeLevel);
  } else if (translates) {
    wantImplicit(item, nullptr, Kind::width, -frame.size.width, priority::required);
    wantImplicit(item, nullptr, Kind::height, -frame.size.height, priority::required);
    return;
  }
  const gfx::Size intrinsic = item.intrinsicContentSize();
  // A negative intrinsic dimension means none and adds no constraint. An intrinsic width of 80
  // adds width - 80 <= 0 at the hugging priority and width - 80 >= 0 at the compression-resistance
  // priority.
  if (intrinsic.width >= 0) {
    wantImplicit(item, nullptr, Kind::hugWidth, -intrinsic.width,
                 item.contentHuggingPriority(LayoutAxis::horizontal));
    wantImplicit(item, nullptr, Kind::resistWidth, -intrinsic.width,
                 item.contentCompressionResistancePriority(LayoutAxis::horizontal));
  }
  if (intrinsic.height >= 0) {
    wantImplicit(item, nullptr, Kind::hugHeight, -intrinsic.height,
                 item.contentHuggingPriority(LayoutAxis::vertical));
    wantImplicit(item, nullptr, Kind::resistHeight, -intrinsic.height,
                 item.contentCompressionResistancePriority(LayoutAxis::vertical));
  }
}

void LayoutEngine::wantImplicit(const LayoutItem& item, const LayoutItem* superitem, Kind kind,
                                double constant, float priority) {
  if (!std::isfinite(constant))
    return;
  // The item's left variable identifies the item in the key, and the superitem's left variable
  // tells apart origin constraints taken against different superitems.
  want(Wanted{Key{item.left().id(), superitem ? superitem->left().id() : nullptr, kind}, constant,
              priority, &item, superitem, nullptr});
}

void LayoutEngine::collectInstalled(const std::shared_ptr<LayoutConstraint>& constraint) {
  // Keyed by the constraint object. The negated constant is the constant term of its solver form,
  // so a changed constant can be applied to the solver in place.
  want(Wanted{Key{constraint.get(), nullptr, Kind::installed}, -constraint->constant(),
              constraint->priority(), nullptr, nullptr, constraint, isPlaceable(*constraint)});
}

// Keeps a record that still matches, notes a changed constant, and queues everything else for
// adding once stale records are out of the way.
void LayoutEngine::want(Wanted wanted) {
  auto it = records_.find(wanted.key);
  if (it != records_.end()) {
    Record& record = it->second;
    // Implicit entries have no source, so both sides are null and count as the same source.
    const bool sameSource = record.source.lock() == wanted.source;
    if (sameSource && record.pass == pass_)
      return;  // installed twice in the tree
    // A changed priority or placeability, or a different source under the same key, is not updated
    // in place but replaced.
    if (sameSource && record.priority == wanted.priority && record.placeable == wanted.placeable) {
      record.pass = pass_;
      if (record.constant != wanted.constant) {
        if (record.constraint) {
          constantChanges_.emplace_back(&record, wanted.constant);
        } else {
          record.pass = 0;  // a broken constraint that changed is tried again
          additions_.push_back(std::move(wanted));
        }
      }
      return;
    }
    record.pass = 0;  // replaced: swept before the new one is added
  }
  additions_.push_back(std::move(wanted));
}

// A constraint whose items are gone or outside the tree is left out until that changes.
bool LayoutEngine::isPlaceable(const LayoutConstraint& constraint) const {
  const auto first = constraint.firstItem();
  const auto second = constraint.secondItem();
  // inTree_ holds only items this pass's walk reached, so a constraint whose other item lies in
  // another tree is left out.
  if (!first || !inTree_.count(first.get()))
    return false;
  if (constraint.hasSecondItem() && (!second || !inTree_.count(second.get())))
    return false;
  return true;
}

std::optional<Constraint> LayoutEngine::build(const Wanted& wanted) const {
  if (wanted.source) {
    if (!wanted.placeable)
      return std::nullopt;
    return wanted.source->solverConstraint();
  }
  const LayoutItem& item = *wanted.item;
  Expression expression;
  Relation relation = Relation::equal;
  switch (wanted.key.kind) {
    case Kind::left:
      expression = item.left();
      break;
    case Kind::top:
      expression = item.top();
      break;
    case Kind::width:
    case Kind::hugWidth:
    case Kind::resistWidth:
      expression = item.width();
      break;
    case Kind::height:
    case Kind::hugHeight:
    case Kind::resistHeight:
      expression = item.height();
      break;
    case Kind::installed:
      break;
  }
  if (wanted.superitem) {
    expression = expression - (wanted.key.kind == Kind::left ? wanted.superitem->left()
                                                             : wanted.superitem->top());
  }
  if (wanted.key.kind == Kind::hugWidth || wanted.key.kind == Kind::hugHeight) {
    relation = Relation::lessThanOrEqual;
  } else if (wanted.key.kind == Kind::resistWidth || wanted.key.kind == Kind::resistHeight) {
    relation = Relation::greaterThanOrEqual;
  }
  expression.constant = wanted.constant;
  return Constraint(std::move(expression), relation, wanted.priority,
                    item.layoutDescription() + " (frame or content size)");
}

void LayoutEngine::reconcile(Pass& pass) {
  // Stale and replaced records are removed before any addition, so a replacement under the same
  // key is never added while the old constraint is still in the solver.
  for (auto it = records_.begin(); it != records_.end();) {
    if (it->second.pass == pass_) {
      ++it;
      continue;
    }
    if (it->second.constraint) {
      solver_.removeConstraint(*it->second.constraint);
      pass.changed = true;
    }
    it = records_.erase(it);
  }
  for (Wanted& wanted : additions_) {
    Record record{build(wanted),   wanted.source,    wanted.constant,
                  wanted.priority, wanted.placeable, pass_};
    if (!record.constraint) {
      pass.errors.push_back(layoutError(
          LayoutErrorCode::invalidConstraint,
          "The constraint's items are not in the laid-out tree: " + wanted.source->description()));
    } else if (auto failure = solver_.addConstraint(*record.constraint)) {
      pass.errors.push_back(std::move(*failure));
      // A rejected constraint keeps its record without a solver constraint. Later passes treat it
      // as current and retry it only when want queues it again.
      record.constraint.reset();
    } else {
      pass.changed = true;
    }
    records_.insert_or_assign(wanted.key, std::move(record));
  }
  additions_.clear();
  // Each record pointed to here was touched this pass and so survived the sweep, and unordered_map
  // keeps element addresses stable across the inserts above.
  for (auto& [record, constant] : constantChanges_) {
    if (auto failure = solver_.setConstant(*record->constraint, constant)) {
      // Broken at its new constant, as a new constraint that does not fit would be.
      pass.errors.push_back(std::move(*failure));
      solver_.removeConstraint(*record->constraint);
      record->constraint.reset();
    }
    // The new constant is stored even when the constraint broke, so a further change is seen
    // against it and triggers a retry.
    record->constant = constant;
    pass.changed = true;
  }
  constantChanges_.clear();
}

}  // namespace platform::ui::layout
