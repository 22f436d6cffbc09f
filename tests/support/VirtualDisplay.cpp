#include "tests/support/VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace kd_test {

namespace {

// An Xvfb of our own. It picks a free display number and writes it to a pipe once it accepts
// clients, so nothing has to wait for it by the clock.
class VirtualServer {
 public:
  VirtualServer() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      error_ = "no pipe for Xvfb";
      return;
    }
    const int readEnd = pipeEnds[0];
    const int writeEnd = pipeEnds[1];
    fcntl(readEnd, F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(writeEnd);
    std::vector<std::string> args{"Xvfb", "-displayfd",   fd,          "-screen",
                                  "0",    "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only the write end reaches the server; its chatter goes nowhere.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(writeEnd);
    if (spawned != 0) {
      pid_ = -1;
      close(readEnd);
      error_ = "Xvfb could not be started (is the package xvfb installed?)";
      return;
    }
    std::string number;
    char c;
    while (read(readEnd, &c, 1) == 1 && c != '\n')
      number += c;
    close(readEnd);
    if (number.empty()) {
      error_ = "Xvfb ended without opening a display";
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  ~VirtualServer() {
    if (pid_ <= 0)
      return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  VirtualServer(const VirtualServer&) = delete;
  VirtualServer& operator=(const VirtualServer&) = delete;

  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = -1;
  std::string error_;
};

}  // namespace

std::string ensureDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display && *display)
    return {};
  static const VirtualServer server;
  return server.error();
}

}  // namespace kd_test
