// Writes the sample screen as a PNG through the headless shell: render-sample-screen OUT.png
// [SCALE]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/SampleScreen.h"
#include "platform/shell/HeadlessShell.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [SCALE]\n", argv[0]);
    return 2;
  }
  const double scale = argc > 2 ? std::atof(argv[2]) : 3;
  platform::shell::HeadlessShell shell({390, 844}, scale > 0 ? scale : 3);
  kdbench::buildSampleScreen(shell.window());
  std::string error;
  if (!shell.writeSnapshot(argv[1], &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
