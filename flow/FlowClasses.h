#pragma once

namespace kandorell {

// Registers the flow's controller classes by name, so that the storyboard can make them even
// when nothing else has referred to them yet. Safe to call any number of times.
void registerFlowClasses();

}  // namespace kandorell
