/*
 * Each constructed variable gets its own immutable name record, whose address identifies it.
 */
#include "platform/ui/layout/Variable.h"

namespace platform::ui::layout {

Variable::Variable(std::string name) : data_(std::make_shared<const Data>(Data{std::move(name)})) {}

}  // namespace platform::ui::layout
