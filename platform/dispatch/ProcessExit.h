#pragma once

namespace platform::dispatch {

// Arranges, once, to note the moment the process begins to exit (main returns or exit is
// called). The main run loop and the global queues call it when they are made.
void watchForProcessExit();

// Whether the process has begun to exit. From then on the main thread runs no more blocks, so
// the main loop and the global queues drop the blocks posted to them and start no new job.
bool processIsExiting();

}  // namespace platform::dispatch
