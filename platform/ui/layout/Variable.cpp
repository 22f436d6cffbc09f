#include "platform/ui/layout/Variable.h"

namespace platform::ui::layout {

Variable::Variable(std::string name) : data_(std::make_shared<Data>(Data{std::move(name), 0})) {}

}  // namespace platform::ui::layout
