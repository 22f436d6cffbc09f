#pragma once

namespace platform::dispatch {

// The process's main thread is the one that runs static initialisation, i.e. the one that calls
// main().
bool isMainThread();

// Aborts with a message in debug builds when called off the main thread.
void assertMainThread(const char* where);

}  // namespace platform::dispatch
