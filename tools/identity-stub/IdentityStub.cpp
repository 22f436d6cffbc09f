#include "tools/identity-stub/IdentityStub.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace identity_stub {

namespace {

constexpr const char* kOcrPath = "/v1/sdk/identity/document-capture/ocr";
constexpr const char* kCapturePath = "/v1/sdk/identity/document-capture";
constexpr const char* kUploadPath = "/v1/uploads/media";

// Every successful reply on a path other than upload carries this document, whatever was sent.
const std::string kDocumentData =
    R"({"firstName":"JANE","lastName":"SAMPLE","documentNumber":"X1234567",)"
    R"("dateOfBirth":"1990-04-12T00:00:00.000Z","dateOfExpiry":"2031-04-11T00:00:00.000Z",)"
    R"("dateOfIssue":"2021-04-12T00:00:00.000Z","documentType":"id_card","country":"Kenya"})";

std::string escapeJson(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) >= 0x20) {
      out += c;
    }
  }
  return out;
}

std::string uploadSuccessBody(const ReceivedRequest& request, const std::string& base) {
  std::string list;
  for (const auto& part : request.parts) {
    if (!list.empty())
      list += ',';
    const std::string name = escapeJson(part.fileName);
    list += R"({"originalname":")" + name + R"(","location":")" + base + "stored/" + name + "\"}";
  }
  return R"({"statusCode":201,"message":"Files uploaded","data":[)" + list + "]}";
}

std::string successBody(const ReceivedRequest& request, const std::string& base) {
  // Uploads echo their parts back; the OCR and capture paths share the document reply.
  if (request.path == kUploadPath)
    return uploadSuccessBody(request, base);
  return R"({"statusCode":200,"message":"Document read","data":)" + kDocumentData + "}";
}

}  // namespace

std::string TestPki::authorityFile() {
  // KD_TEST_PKI_DIR comes from the build; nothing here checks that the files exist.
  return std::string(KD_TEST_PKI_DIR) + "/test-ca.pem";
}

Certificate TestPki::server() {
  return {std::string(KD_TEST_PKI_DIR) + "/server.pem",
          std::string(KD_TEST_PKI_DIR) + "/server.key"};
}

Certificate TestPki::otherAuthorityServer() {
  return {std::string(KD_TEST_PKI_DIR) + "/other-server.pem",
          std::string(KD_TEST_PKI_DIR) + "/other-server.key"};
}

struct IdentityStub::Impl {
  explicit Impl(const Certificate& certificate)
      : server(certificate.certificateFile.c_str(), certificate.keyFile.c_str()) {}

  httplib::SSLServer server;
  std::thread listener;
  // The port is 0 until start binds, then the bound port, or -1 when binding failed.
  int port = 0;
  mutable std::mutex mutex;
  std::condition_variable released;
  bool stopping = false;
  // The number of handlers now waiting in neverAnswer.
  int heldCount = 0;
  std::deque<Answer> answers;
  std::vector<ReceivedRequest> received;

  std::string base() const { return "https://127.0.0.1:" + std::to_string(port) + "/"; }

  Answer next(ReceivedRequest request) {
    std::lock_guard lock(mutex);
    received.push_back(std::move(request));
    // The request is logged before an answer is chosen, so it is recorded whatever the reply. Each
    // request takes one queued answer, whichever path it came in on.
    if (answers.empty())
      return Behaviour::success;
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }

  void answer(const ReceivedRequest& request, const Answer& answer, httplib::Response& res) {
    if (const auto* reply = std::get_if<Reply>(&answer)) {
      res.status = reply->status;
      res.set_content(reply->body, reply->contentType);
      return;
    }
    const std::string json = "application/json";
    switch (std::get<Behaviour>(answer)) {
      case Behaviour::success:
        res.status = request.path == kUploadPath ? 201 : 200;
        res.set_content(successBody(request, base()), json);
        return;
      case Behaviour::clientErrorWithMessage:
        res.status = 400;
        res.set_content(
            R"({"statusCode":400,"message":"Document Number could not be retrieved Kindly Recapture!"})",
            json);
        return;
      case Behaviour::clientErrorWithoutMessage:
        res.status = 400;
        res.set_content(R"({"statusCode":400,"error":"Bad Request"})", json);
        return;
      case Behaviour::serverErrorNotJson:
        res.status = 500;
        res.set_content("<html><body><h1>500 Internal Server Error</h1></body></html>",
                        "text/html");
        return;
      case Behaviour::successWithErrorBody:
        res.status = 200;
        res.set_content(R"({"statusCode":422,"message":"Image could not be stored"})", json);
        return;
      case Behaviour::uploadSuccessInServerError:
        res.status = 500;
        res.set_content(uploadSuccessBody(request, base()), json);
        return;
      case Behaviour::neverAnswer: {
        // The wait releases the mutex, so other requests and stop() can take it. The thread stays
        // here until stop() sets stopping, and then answers 503.
        std::unique_lock lock(mutex);
        ++heldCount;
        released.wait(lock, [this] { return stopping; });
        --heldCount;
        res.status = 503;
        return;
      }
      case Behaviour::dropMidBody: {
        const std::string body = successBody(request, base());
        res.status = 200;
        // The declared length is the full body, but only half of it is written before the provider
        // returns false, which ends the response. The client gets a 200 with a body cut short: a
        // 200-byte body sends 100 bytes.
        res.set_content_provider(body.size(), json,
                                 [body](size_t offset, size_t, httplib::DataSink& sink) {
                                   if (offset == 0)
                                     sink.write(body.data(), body.size() / 2);
                                   return false;
                                 });
        return;
      }
    }
  }

  void handle(const httplib::Request& req, httplib::Response& res,
              const httplib::ContentReader& reader) {
    ReceivedRequest request{req.method,
                            req.path,
                            req.get_header_value("Content-Type"),
                            req.get_header_value("Content-Length"),
                            {},
                            {}};
    if (req.is_multipart_form_data()) {
      reader(
          [&](const httplib::MultipartFormData& header) {
            // Each part header starts a new part, and the content callbacks that follow append to
            // the latest one.
            request.parts.push_back({header.name, header.filename, header.content_type, {}});
            return true;
          },
          [&](const char* data, size_t length) {
            request.parts.back().content.append(data, length);
            return true;
          });
    } else {
      reader([&](const char* data, size_t length) {
        request.body.append(data, length);
        return true;
      });
    }
    // The request is copied into the log, so it is still whole when it reaches answer.
    const Answer chosen = next(request);
    answer(request, chosen, res);
  }
};

IdentityStub::IdentityStub(Certificate certificate) : impl_(std::make_unique<Impl>(certificate)) {
  impl_->server.set_tcp_nodelay(true);
  // One request a connection, so that stopping never waits for an idle kept-alive connection.
  impl_->server.set_keep_alive_max_count(1);
  for (const char* path : {kOcrPath, kCapturePath, kUploadPath}) {
    // Each handler holds Impl's raw address. Impl owns the server, so it lives as long as any
    // handler can run.
    impl_->server.Post(path,
                       [impl = impl_.get()](const httplib::Request& req, httplib::Response& res,
                                            const httplib::ContentReader& reader) {
                         impl->handle(req, res, reader);
                       });
  }
}

IdentityStub::~IdentityStub() {
  stop();
}

bool IdentityStub::start(int port) {
  // Starting fails when the certificate or key did not load, or when a listener is already
  // running.
  if (!impl_->server.is_valid() || impl_->listener.joinable())
    return false;
  if (port == 0) {
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  } else {
    impl_->port = impl_->server.bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (impl_->port <= 0)
    return false;
  impl_->listener = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
  // stop() only reaches a server that is already running.
  for (int tries = 0; !impl_->server.is_running() && tries < 5000; ++tries) {
    // This polls for about five seconds at most; start returns false if the server is still not
    // running by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return impl_->server.is_running();
}

void IdentityStub::stop() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  // Held handlers are woken before the server stops, so they return their 503 and their threads
  // can end.
  impl_->released.notify_all();
  impl_->server.stop();
  if (impl_->listener.joinable())
    impl_->listener.join();
}

int IdentityStub::port() const {
  return impl_->port;
}

std::string IdentityStub::baseAddress() const {
  return impl_->base();
}

void IdentityStub::enqueue(Answer answer) {
  std::lock_guard lock(impl_->mutex);
  impl_->answers.push_back(std::move(answer));
}

// The copy is taken under the lock, so the caller can read it while handlers keep appending.
std::vector<ReceivedRequest> IdentityStub::received() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

int IdentityStub::held() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->heldCount;
}

}  // namespace identity_stub
