#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace {

// The helper holds its exit open until the jobs have posted during it, so one run shows a fault;
// the others cover where else in the exit a post may land.
constexpr int kRuns = 20;

// How a child ended, for the failure message.
std::string endOf(int status) {
  if (WIFEXITED(status))
    return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

}  // namespace

TEST(ProcessExit, AProcessThatEndsWhileJobsPostToTheMainQueueEndsCleanly) {
  char* const argv[] = {const_cast<char*>(KD_POSTING_AT_EXIT_HELPER), nullptr};
  for (int run = 0; run < kRuns; ++run) {
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ), 0) << argv[0];
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "run " << run << " ended with " << endOf(status);
  }
}
