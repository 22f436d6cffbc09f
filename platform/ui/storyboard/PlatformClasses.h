#pragma once

namespace platform::ui::storyboard {

// Registers the platform's view classes by name, so that files can name them before anything
// else has made one. Safe to call any number of times.
void registerPlatformClasses();

}  // namespace platform::ui::storyboard
