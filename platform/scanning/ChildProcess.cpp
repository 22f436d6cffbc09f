/*
 * Runs a program through posix_spawnp, writing the input to its standard input and reading its
 * standard output through two close-on-exec pipes, all on one thread by polling until a deadline.
 * The child gets its own process group, an empty signal mask and default SIGPIPE, while this
 * thread holds SIGPIPE back so that a write to a gone child fails with EPIPE. Fd closes
 * descriptors when destroyed, so each early return closes the pipes. After the loop the child is
 * reaped within the time left, or it is killed with its group.
 */
#include "platform/scanning/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/scanning/ScanningError.h"

extern char** environ;

namespace platform::scanning {
namespace {

using Clock = std::chrono::steady_clock;

// Owns one descriptor, where -1 means none; reset closes the current descriptor before taking the
// new one.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset(int fd = -1) {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

struct Pipe {
  Fd read;
  Fd write;
  bool open() {
    int fds[2];
    // Close-on-exec keeps the parent's pipe ends out of the child; the dup2 actions give the child
    // its stdin and stdout as new descriptors without that flag.
    if (::pipe2(fds, O_CLOEXEC) != 0)
      return false;
    read.reset(fds[0]);
    write.reset(fds[1]);
    return true;
  }
};

// Writing to a child that has gone away must give EPIPE, not end this process: SIGPIPE is held
// back on this thread while the child runs, and a pending one is taken before it is let go.
class HeldBrokenPipeSignal {
 public:
  HeldBrokenPipeSignal() {
    sigemptyset(&pipeOnly_);
    sigaddset(&pipeOnly_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly_, &previous_);
  }
  ~HeldBrokenPipeSignal() {
    const timespec none{0, 0};
    // Drains every pending SIGPIPE with a zero timeout, so restoring the old mask cannot deliver
    // one and end the process.
    while (sigtimedwait(&pipeOnly_, nullptr, &none) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  HeldBrokenPipeSignal(const HeldBrokenPipeSignal&) = delete;
  HeldBrokenPipeSignal& operator=(const HeldBrokenPipeSignal&) = delete;

 private:
  sigset_t pipeOnly_;
  sigset_t previous_;
};

foundation::Error failure(const std::string& what) {
  return scanningError(ScanningErrorCode::translationFailed, what);
}

std::variant<pid_t, foundation::Error> spawn(const std::vector<std::string>& argv, int input,
                                             int output) {
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  // Its own process group, so that a kill at the time limit reaches the child's children too.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // Group 0 makes the child's pid its process group id, which is why kill(-pid) later reaches its
  // children too.
  posix_spawnattr_setpgroup(&attributes, 0);
  // Without an empty mask the child would inherit the blocked SIGPIPE held by this thread;
  // SETSIGDEF then resets SIGPIPE to its default action.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);

  pid_t pid = 0;
  const int status = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // posix_spawnp returns the error number itself instead of setting errno, hence strerror(status).
  if (status != 0)
    return failure("Could not start " + argv[0] + ": " + std::strerror(status));
  return pid;
}

int millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // A deadline already passed gives 0 rather than a negative value, which poll would take as
  // waiting forever.
  return static_cast<int>(std::max<long long>(0, left.count()));
}

// Waits for the child to end, at most until the deadline; its exit status, or absent.
std::optional<int> waitUntil(pid_t pid, Clock::time_point deadline) {
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // A waitpid failure other than EINTR is reported as exit status -1, not as an error.
    if (ended < 0 && errno != EINTR)
      return -1;
    if (Clock::now() >= deadline)
      return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

std::variant<ChildOutput, foundation::Error> runChildProcess(const std::vector<std::string>& argv,
                                                             std::string_view input,
                                                             dispatch::Duration timeLimit,
                                                             std::size_t maxOutputBytes) {
  if (argv.empty())
    return failure("No program to run.");
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(timeLimit);
  Pipe toChild;
  Pipe fromChild;
  if (!toChild.open() || !fromChild.open())
    return failure("Could not make a pipe.");

  // Held from before the spawn until the function returns, so every write to the child falls
  // inside it.
  HeldBrokenPipeSignal heldSignal;
  auto spawned = spawn(argv, toChild.read.get(), fromChild.write.get());
  if (auto* error = std::get_if<foundation::Error>(&spawned))
    return *error;
  const pid_t pid = std::get<pid_t>(spawned);
  // The parent's copies of the child's ends must be closed: while fromChild.write stays open here,
  // the read never sees end-of-file.
  toChild.read.reset();
  fromChild.write.reset();
  ::fcntl(toChild.write.get(), F_SETFL, O_NONBLOCK);

  ChildOutput result;
  std::size_t written = 0;
  // Empty input closes the write end at once, so the child sees end-of-file straight away.
  if (input.empty())
    toChild.write.reset();
  bool overflow = false;
  bool timedOut = false;
  while (fromChild.read.get() >= 0) {
    pollfd fds[2] = {{fromChild.read.get(), POLLIN, 0}, {toChild.write.get(), POLLOUT, 0}};
    // Once the write end is closed, only the read end is polled.
    const int count = toChild.write.get() >= 0 ? 2 : 1;
    const int ready = ::poll(fds, static_cast<nfds_t>(count), millisecondsUntil(deadline));
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready <= 0) {
      timedOut = ready == 0;
      break;
    }
    // POLLERR or POLLHUP also leads to a write, which then fails with EPIPE and closes the write
    // end.
    if (count == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n =
          ::write(toChild.write.get(), input.data() + written, input.size() - written);
      if (n > 0)
        written += static_cast<std::size_t>(n);
      // The write end closes on a hard error or once all the input is written, which gives the
      // child end-of-file.
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
        toChild.write.reset();
      }
    }
    if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
      char buffer[65536];
      const ssize_t n = ::read(fromChild.read.get(), buffer, sizeof buffer);
      if (n > 0) {
        result.standardOutput.append(buffer, static_cast<std::size_t>(n));
        // The check runs after each read, so with a limit of 1000 bytes a total of 1200 fails at
        // once even if the child would have ended cleanly.
        overflow = result.standardOutput.size() > maxOutputBytes;
        if (overflow)
          break;
      } else if (n == 0 || errno != EINTR) {
        fromChild.read.reset();
      }
    }
  }
  toChild.write.reset();
  fromChild.read.reset();

  // Timeout or overflow goes straight to the kill; a poll failure other than EINTR leaves both
  // flags false, so the child is still waited for until the deadline.
  const std::optional<int> status = timedOut || overflow ? std::nullopt : waitUntil(pid, deadline);
  if (!status) {
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    if (overflow)
      return failure(argv[0] + " wrote more than the output limit.");
    return scanningError(ScanningErrorCode::timedOut, argv[0] + " did not finish in time.");
  }
  result.exitStatus = *status;
  return result;
}

}  // namespace platform::scanning
