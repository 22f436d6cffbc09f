/*
 * Packs the fields into one shared immutable record, whose address is the constraint's identity.
 */
#include "platform/ui/layout/Constraint.h"

namespace platform::ui::layout {

Constraint::Constraint(Expression expression, Relation relation, float priority, std::string label)
    : data_(std::make_shared<const Data>(
          Data{std::move(expression), relation, priority, std::move(label)})) {}

}  // namespace platform::ui::layout
