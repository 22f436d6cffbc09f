#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace kd_test {

// Leaves what a test of the real window allocates on its thread out of the leak check. SDL's
// D-Bus connection and Mesa's software GL driver keep memory until exit, in modules they unload
// before the check runs, so their frames cannot be named in a suppression.
class WindowLibraryAllocations {
 public:
#if defined(__SANITIZE_ADDRESS__)
  WindowLibraryAllocations() {
    __lsan_disable();
  }
  ~WindowLibraryAllocations() {
    __lsan_enable();
  }
#else
  WindowLibraryAllocations() {}
#endif
  WindowLibraryAllocations(const WindowLibraryAllocations&) = delete;
  WindowLibraryAllocations& operator=(const WindowLibraryAllocations&) = delete;
};

}  // namespace kd_test
