/*
 * Turns one visual-format line into constraints. constraintsWithVisualFormat parses the line, then
 * Builder looks up each view name and links the leading superitem. It then adds each view's size
 * predicates and the spacing to the next view, links the trailing superitem, and finally adds
 * alignment across the format's direction. Builder collects constraints as it goes and keeps the
 * first lookup error in error_. On any error the caller returns no constraints, only a
 * malformedVisualFormat error.
 */
#include "platform/ui/layout/VisualFormat.h"

#include <variant>

#include "platform/ui/layout/LayoutError.h"
#include "platform/ui/layout/VisualFormatParser.h"

namespace platform::ui::layout {

namespace {

using Format = ParsedVisualFormat;
using ItemPointer = std::shared_ptr<LayoutItem>;

struct Edges {
  LayoutAttribute leading, trailing, size;
};

// A horizontal line uses leading, trailing and width; a vertical line uses top, bottom and height.
Edges edgesAlong(LayoutAxis axis) {
  if (axis == LayoutAxis::horizontal) {
    return {LayoutAttribute::leading, LayoutAttribute::trailing, LayoutAttribute::width};
  }
  return {LayoutAttribute::top, LayoutAttribute::bottom, LayoutAttribute::height};
}

struct Alignment {
  LayoutFormatOptions option;
  LayoutAttribute attribute;
  LayoutAxis axis;  // the axis the attribute positions along
};

// Pairs each option bit with the attribute it aligns and the axis that attribute positions along.
constexpr Alignment alignments[] = {
    {LayoutFormatOptions::alignAllLeft, LayoutAttribute::left, LayoutAxis::horizontal},
    {LayoutFormatOptions::alignAllRight, LayoutAttribute::right, LayoutAxis::horizontal},
    {LayoutFormatOptions::alignAllLeading, LayoutAttribute::leading, LayoutAxis::horizontal},
    {LayoutFormatOptions::alignAllTrailing, LayoutAttribute::trailing, LayoutAxis::horizontal},
    {LayoutFormatOptions::alignAllCenterX, LayoutAttribute::centerX, LayoutAxis::horizontal},
    {LayoutFormatOptions::alignAllTop, LayoutAttribute::top, LayoutAxis::vertical},
    {LayoutFormatOptions::alignAllBottom, LayoutAttribute::bottom, LayoutAxis::vertical},
    {LayoutFormatOptions::alignAllCenterY, LayoutAttribute::centerY, LayoutAxis::vertical},
};

class Builder {
 public:
  Builder(const Format& format, const LayoutViews& views) : format_(format), views_(views) {}

  std::optional<std::string> build(LayoutFormatOptions options) {
    const Edges edges = edgesAlong(format_.axis);
    std::vector<ItemPointer> items;
    for (const Format::View& view : format_.views) {
      ItemPointer item = find(view.name);
      if (!item)
        return error_;
      items.push_back(item);
    }
    if (format_.toLeadingSuperview) {
      // items is not empty here, because the parser reads a view before it can succeed.
      ItemPointer superitem = superitemOf(items.front(), format_.views.front().name);
      if (!superitem)
        return error_;
      connect(superitem, edges.leading, items.front(), edges.leading, *format_.toLeadingSuperview,
              standardSuperviewSpacing);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      for (const Format::Predicate& predicate : format_.views[i].predicates) {
        ItemPointer other;
        // A predicate that names a view relates to that view's size; otherwise other stays null
        // and the constant alone bounds the size. For example, "[a(>=40)]" gives a.width >= 40,
        // and "[a(==b)]" gives a.width == b.width.
        if (!predicate.viewName.empty() && !(other = find(predicate.viewName)))
          return error_;
        add(LayoutConstraint::make(items[i], edges.size, predicate.relation, other,
                                   other ? edges.size : LayoutAttribute::notAnAttribute, 1,
                                   predicate.constant),
            predicate.priority);
      }
      if (i + 1 < items.size()) {
        // betweenViews has one fewer entry than views, so index i links item i to item i + 1.
        connect(items[i], edges.trailing, items[i + 1], edges.leading, format_.betweenViews[i],
                standardSiblingSpacing);
      }
    }
    if (format_.toTrailingSuperview) {
      ItemPointer superitem = superitemOf(items.back(), format_.views.back().name);
      if (!superitem)
        return error_;
      // The superitem is the later item here, so its trailing edge equals the last view's trailing
      // edge plus the spacing.
      connect(items.back(), edges.trailing, superitem, edges.trailing, *format_.toTrailingSuperview,
              standardSuperviewSpacing);
    }
    return align(items, options);
  }

  std::vector<std::shared_ptr<LayoutConstraint>> constraints;

 private:
  ItemPointer find(const std::string& name) {
    auto it = views_.find(name);
    // A null entry counts as missing.
    if (it == views_.end() || !it->second) {
      error_ = "Unable to parse constraint format: no view named '" + name + "' in the views";
      return nullptr;
    }
    return it->second;
  }

  ItemPointer superitemOf(const ItemPointer& item, const std::string& name) {
    ItemPointer superitem = item->layoutSuperitem();
    if (!superitem) {
      error_ = "Unable to interpret '|': the view '" + name + "' has no superview";
    }
    return superitem;
  }

  // "later.leadingEdge relation earlier.trailingEdge + spacing" for each predicate.
  void connect(const ItemPointer& earlier, LayoutAttribute earlierEdge, const ItemPointer& later,
               LayoutAttribute laterEdge, const Format::Connection& connection, double standard) {
    if (connection.predicates.empty()) {
      // Without predicates the result is one required equality. "-" uses the standard spacing (8
      // between siblings, 20 to a superitem), and flush uses 0.
      const double spacing = connection.standard ? standard : 0;
      add(LayoutConstraint::make(later, laterEdge, Relation::equal, earlier, earlierEdge, 1,
                                 spacing),
          priority::required);
      return;
    }
    for (const Format::Predicate& predicate : connection.predicates) {
      add(LayoutConstraint::make(later, laterEdge, predicate.relation, earlier, earlierEdge, 1,
                                 predicate.constant),
          predicate.priority);
    }
  }

  std::optional<std::string> align(const std::vector<ItemPointer>& items,
                                   LayoutFormatOptions options) {
    unsigned known = 0;
    for (const Alignment& alignment : alignments) {
      const auto bit = static_cast<unsigned>(alignment.option);
      // known gathers every table bit whether or not it is set, so that leftover bits can be
      // detected below.
      known |= bit;
      if (!(static_cast<unsigned>(options) & bit))
        continue;
      // For example, alignAllLeft on an "H:" line is refused.
      if (alignment.axis == format_.axis) {
        return std::string(
            "Unable to align the views on an edge that lies along the format's own direction");
      }
      // Each view is tied to the one before it, so n views get n - 1 required equalities.
      for (std::size_t i = 1; i < items.size(); ++i) {
        add(LayoutConstraint::make(items[i], alignment.attribute, Relation::equal, items[i - 1],
                                   alignment.attribute),
            priority::required);
      }
    }
    // Bits outside the table, such as 1u << 0 or 1u << 7, are refused.
    if (static_cast<unsigned>(options) & ~known)
      return std::string("Unknown layout options");
    return std::nullopt;
  }

  void add(std::shared_ptr<LayoutConstraint> constraint, float priority) {
    constraint->setPriority(priority);
    constraints.push_back(std::move(constraint));
  }

  const Format& format_;
  const LayoutViews& views_;
  std::string error_;
};

VisualFormatResult failure(std::string message) {
  return {{}, layoutError(LayoutErrorCode::malformedVisualFormat, std::move(message))};
}

}  // namespace

VisualFormatResult constraintsWithVisualFormat(std::string_view format, LayoutFormatOptions options,
                                               const LayoutMetrics& metrics,
                                               const LayoutViews& views) {
  VisualFormatParser::Result parsed = VisualFormatParser::parse(format, metrics);
  if (auto* message = std::get_if<std::string>(&parsed))
    return failure(std::move(*message));
  Builder builder(std::get<ParsedVisualFormat>(parsed), views);
  if (auto message = builder.build(options))
    return failure(std::move(*message));
  return {std::move(builder.constraints), std::nullopt};
}

}  // namespace platform::ui::layout
