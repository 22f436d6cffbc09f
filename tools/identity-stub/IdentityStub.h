#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace identity_stub {

// How the stand-in answers one request.
enum class Behaviour {
  success,                     // the service's success body for the path
  clientErrorWithMessage,      // 400 with a `message`
  clientErrorWithoutMessage,   // 400 without one
  serverErrorNotJson,          // 500 with an HTML body
  successWithErrorBody,        // 200 whose body holds an error
  uploadSuccessInServerError,  // 500 whose body is the upload success (`statusCode` 201)
  neverAnswer,                 // holds the request until the stand-in stops
  dropMidBody,                 // promises a body, sends half of it and closes the connection
};

// A fixed answer: any status, any body.
struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

using Answer = std::variant<Behaviour, Reply>;

struct MultipartPart {
  std::string name;
  std::string fileName;
  std::string contentType;
  std::string content;
};

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::string contentType;
  std::string contentLength;
  std::string body;                  // the raw body, unless it is multipart
  std::vector<MultipartPart> parts;  // the parts of a multipart body
};

// A server certificate and its key, as PEM files.
struct Certificate {
  std::string certificateFile;
  std::string keyFile;
};

// The certificates the build made for the stand-in.
struct TestPki {
  static std::string authorityFile();
  static Certificate server();
  // Signed by another authority: a client that trusts only the test authority must refuse it.
  static Certificate otherAuthorityServer();
};

// A local stand-in for the identity service and the media upload service: HTTPS on 127.0.0.1,
// serving "v1/sdk/identity/document-capture/ocr", "v1/sdk/identity/document-capture" and
// "v1/uploads/media". Requests are answered in order from the queued answers, then with success.
class IdentityStub {
 public:
  explicit IdentityStub(Certificate certificate = TestPki::server());
  ~IdentityStub();
  IdentityStub(const IdentityStub&) = delete;
  IdentityStub& operator=(const IdentityStub&) = delete;

  // Listens on a free port (or the given one); false when it cannot.
  bool start(int port = 0);
  // Releases held requests and stops listening; also done on destruction.
  void stop();

  int port() const;
  // "https://127.0.0.1:<port>/"
  std::string baseAddress() const;

  void enqueue(Answer answer);
  std::vector<ReceivedRequest> received() const;
  // How many requests it holds unanswered right now (neverAnswer).
  int held() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace identity_stub
