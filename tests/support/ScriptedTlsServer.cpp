/*
 * Runs an HTTPS server for client tests on its own thread. It accepts a set number of connections,
 * completes the TLS handshake with the test server certificate, reads each full request and
 * replies with the next scripted answer. The answer index runs across connections, so the script
 * is one sequence whatever connection a request arrives on. The open connection's socket is shared
 * under a mutex with the destructor, which shuts it down to wake a blocked read.
 */
#include "tests/support/ScriptedTlsServer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <optional>

#include "platform/net/TrustStore.h"
#include "tests/support/ResettingServer.h"
#include "tools/identity-stub/IdentityStub.h"

namespace kd_test {

namespace {

using Context = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;
using Session = std::unique_ptr<SSL, decltype(&SSL_free)>;

Context makeContext() {
  Context context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
  const auto certificate = identity_stub::TestPki::server();
  SSL_CTX_use_certificate_chain_file(context.get(), certificate.certificateFile.c_str());
  SSL_CTX_use_PrivateKey_file(context.get(), certificate.keyFile.c_str(), SSL_FILETYPE_PEM);
  return context;
}

// An empty answer counts as sent without calling SSL_write.
bool sendAll(SSL* ssl, const std::string& bytes) {
  return bytes.empty() || SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size())) > 0;
}

// The Content-Length of a request head, 0 when it has none.
std::size_t contentLength(const std::string& head) {
  // Matching from each line break means the request line is never taken for a header, and the name
  // is compared without regard to case.
  static constexpr std::string_view name = "\r\ncontent-length:";
  for (std::size_t at = head.find("\r\n"); at != std::string::npos;
       at = head.find("\r\n", at + 2)) {
    if (strncasecmp(head.c_str() + at, name.data(), name.size()) == 0)
      return std::stoul(head.substr(at + name.size()));
  }
  return 0;
}

// Reads one request, head and body, into `pending`; false once the client is gone first.
bool readRequest(SSL* ssl, std::string& pending) {
  // Once the head's end is found, size holds the whole request's length: for a head ending at
  // index 40 with Content-Length 5, size is 40 + 4 + 5 = 49. Only those bytes are erased, so bytes
  // of a following request stay in pending for the next call.
  std::optional<std::size_t> size;
  for (;;) {
    if (!size) {
      const auto end = pending.find("\r\n\r\n");
      if (end != std::string::npos)
        size = end + 4 + contentLength(pending.substr(0, end + 2));
    }
    if (size && pending.size() >= *size) {
      pending.erase(0, *size);
      return true;
    }
    char buffer[16384];
    const int got = SSL_read(ssl, buffer, sizeof buffer);
    if (got <= 0)
      return false;
    pending.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

std::string httpAnswer(int status, const std::string& headers, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " Scripted\r\n" + headers + "\r\n" + body;
}

ScriptedTlsServer::ScriptedTlsServer(std::vector<ScriptedAnswer> answers, int connections) {
  // A client that goes away mid-answer must not end the test process.
  std::signal(SIGPIPE, SIG_IGN);
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  port_ = bindToFreeLoopbackPort(listener_);
  ::listen(listener_, 8);
  platform::net::TrustStore::useTestAuthority(identity_stub::TestPki::authorityFile());
  thread_ = std::thread(
      [this, answers = std::move(answers), connections] { serve(answers, connections); });
}

ScriptedTlsServer::~ScriptedTlsServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (current_ >= 0)
      ::shutdown(current_, SHUT_RDWR);
  }
  ::shutdown(listener_, SHUT_RDWR);
  thread_.join();
  ::close(listener_);
}

void ScriptedTlsServer::setCurrent(int fd) {
  std::lock_guard lock(mutex_);
  // Closing under the mutex keeps the destructor from shutting down a socket that is already
  // closed.
  if (fd < 0 && current_ >= 0)
    ::close(current_);
  current_ = fd;
  // A connection accepted after the destructor set stopping_ is shut down at once, so its read
  // cannot block the join.
  if (stopping_ && fd >= 0)
    ::shutdown(fd, SHUT_RDWR);
}

void ScriptedTlsServer::serve(std::vector<ScriptedAnswer> answers, int connections) {
  const Context context = makeContext();
  std::size_t next = 0;
  for (int served = 0; served < connections; ++served) {
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0)
      break;
    setCurrent(fd);
    Session ssl(SSL_new(context.get()), SSL_free);
    SSL_set_fd(ssl.get(), fd);
    std::string pending;
    bool open = SSL_accept(ssl.get()) == 1;
    while (open && readRequest(ssl.get(), pending)) {
      ++requestsRead_;
      const ScriptedAnswer answer = next < answers.size()
                                        ? answers[next++]
                                        : ScriptedAnswer{{}, {}, ScriptedAnswer::Then::cut};
      bool sent = sendAll(ssl.get(), answer.bytes);
      while (sent && !answer.repeated.empty())
        sent = sendAll(ssl.get(), answer.repeated);
      if (answer.then == ScriptedAnswer::Then::closeNotify)
        SSL_shutdown(ssl.get());
      open = sent && answer.then == ScriptedAnswer::Then::keepOpen;
    }
    // Clears this thread's OpenSSL error queue so errors from this connection do not remain for
    // the next.
    ERR_clear_error();
    setCurrent(-1);
  }
  // Served all it was meant to: later connections are refused.
  ::shutdown(listener_, SHUT_RDWR);
}

}  // namespace kd_test
