// Runs the local stand-in for the identity and media services until interrupted, printing its
// base address and the authority file a client must trust.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/identity-stub/IdentityStub.h"

int main(int argc, char** argv) {
  int port = 0;
  if (argc == 3 && std::string(argv[1]) == "--port") {
    port = std::atoi(argv[2]);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: identity-stub [--port N]\n");
    return 2;
  }
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  identity_stub::IdentityStub stub;
  if (!stub.start(port)) {
    std::fprintf(stderr, "identity-stub: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("%s\n%s\n", stub.baseAddress().c_str(),
              identity_stub::TestPki::authorityFile().c_str());
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
  stub.stop();
  return 0;
}
