/*
 * Runs HTTPS transfers with libcurl's multi interface on one worker thread. start builds a
 * Transfer on the caller's thread, queues it under the mutex and wakes the worker; each pass, the
 * worker takes queued starts and aborts, advances every transfer, collects finished ones and polls
 * for up to a second. A transfer's result is delivered by whichever of begin's failure, cancel or
 * collectFinished takes it out of play first, so at most once. A timer on the main run loop shares
 * a Watch with each transfer and asks the worker to abort it after a whole time-out without
 * progress.
 */
#include "platform/net/TransferEngine.h"

#include <curl/curl.h>
#include <curl/header.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "platform/dispatch/BackgroundActivity.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/net/TLSClosingMessage.h"
#include "platform/net/TrustStore.h"
#include "platform/net/URLError.h"

namespace platform::net {

namespace {

using dispatch::RunLoop;

// Progress stamps and the timer's checks both use the main loop's clock, so their difference is an
// idle time in the unit of Duration's count.
double mainClockNow() {
  return RunLoop::main().now().count();
}

// What the time-out timer on the main loop shares with the transfer on the worker.
struct Watch {
  // Written by the worker's progress callback and read by the main-loop timer, hence atomic; it
  // starts at the time start was called.
  std::atomic<double> lastActivity{0};
  // Set when the result is delivered, which stops the timer from re-arming.
  std::atomic<bool> done{false};
};

struct Transfer {
  std::uint64_t id = 0;
  TransferRequest request;
  TransferEngine::Finish finish;
  std::shared_ptr<Watch> watch;
  std::unique_ptr<dispatch::BackgroundActivity> activity;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  Data received;
  bool tooLarge = false;  // the answer grew past the cap, so the transfer was stopped
  TLSClosingMessage closing;
  // The last byte counts the progress callback saw; only a change in them counts as activity,
  // since libcurl also calls that callback while nothing moves.
  curl_off_t lastDown = 0;
  curl_off_t lastUp = 0;

  // Frees the header list and the easy handle; by then the handle is no longer in the multi
  // handle.
  ~Transfer() {
    if (headers)
      curl_slist_free_all(headers);
    if (easy)
      curl_easy_cleanup(easy);
  }
};

// An HTTP token (a method or a header name): ASCII letters, digits and a few marks.
bool isToken(const std::string& text) {
  static constexpr std::string_view marks = "!#$%&'*+-.^_`|~";
  // An empty text fails, so an empty method or header name is refused.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           marks.find(c) != std::string_view::npos;
  });
}

bool isHeaderValue(const std::string& text) {
  // A CR, LF or NUL in a value would end the header line early, so such values are refused.
  return std::none_of(text.begin(), text.end(),
                      [](unsigned char c) { return c == '\r' || c == '\n' || c == 0; });
}

// A method that may be sent twice with the effect of once: only such a request may go on a
// connection kept from an earlier one, since libcurl sends it again when that connection turns
// out to be dead before the answer.
bool isIdempotent(const std::string& method) {
  static constexpr std::string_view idempotent[] = {"GET",    "HEAD",    "PUT",
                                                    "DELETE", "OPTIONS", "TRACE"};
  return std::find(std::begin(idempotent), std::end(idempotent), method) != std::end(idempotent);
}

size_t collectBody(char* bytes, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t length = size * count;
  // Written as a subtraction from the cap so the sum cannot overflow; received never exceeds the
  // cap, so the right side cannot wrap.
  if (length > TransferEngine::maximumBodySize - transfer->received.size()) {
    transfer->tooLarge = true;
    return 0;  // stops the transfer
  }
  transfer->received.insert(transfer->received.end(), bytes, bytes + length);
  return length;
}

size_t noteHeader(char*, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  // Runs for every header line; follow changes nothing while the transfer stays on the connection
  // it already watches.
  transfer->closing.follow(transfer->easy);
  return size * count;
}

// Whether an HTTP/1 answer had a body that only the connection's end could end: no length and
// no chunks.
bool endsWithItsConnection(const Transfer& t, long status) {
  long version = 0;
  curl_easy_getinfo(t.easy, CURLINFO_HTTP_VERSION, &version);
  curl_off_t length = -1;
  curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  curl_header* encoding = nullptr;
  // Looks at the first Transfer-Encoding header of the last response, case-insensitively.
  const bool chunked =
      curl_easy_header(t.easy, "Transfer-Encoding", 0, CURLH_HEADER, -1, &encoding) == CURLHE_OK &&
      strcasestr(encoding->value, "chunked") != nullptr;
  // These answers carry no body by rule, so the lack of a length says nothing about whether they
  // were cut.
  const bool bodiless =
      t.request.method == "HEAD" || status < 200 || status == 204 || status == 304;
  // Later HTTP versions frame their own end, so only HTTP/1 bodies can be cut unnoticed; a 200
  // over HTTP/1.1 with neither Content-Length nor chunked qualifies.
  return (version == CURL_HTTP_VERSION_1_0 || version == CURL_HTTP_VERSION_1_1) && length < 0 &&
         !chunked && !bodiless;
}

int noteProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
  auto* transfer = static_cast<Transfer*>(user);
  if (down != transfer->lastDown || up != transfer->lastUp) {
    transfer->lastDown = down;
    transfer->lastUp = up;
    transfer->watch->lastActivity = mainClockNow();
  }
  // Zero lets the transfer go on; the time-out acts through abort instead.
  return 0;
}

// Sets every option of the transfer; false when the request cannot be sent as given.
bool configure(Transfer& t) {
  const TransferRequest& r = t.request;
  if (!isToken(r.method))
    return false;
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  // A URL with any scheme but https fails the transfer.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  // libcurl needs this when it runs outside the main thread.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // collectFinished reads this pointer back to find the Transfer behind libcurl's message.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collectBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, noteHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  // Refuses answers whose announced size is past the cap; collectBody's check covers answers
  // without a length.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(TransferEngine::maximumBodySize));
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, noteProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 requires the certificate's name to match the host.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // When a test authority is set, it replaces the default CA bundle and path.
  if (auto authority = TrustStore::testAuthority()) {
    curl_easy_setopt(e, CURLOPT_CAINFO, authority->c_str());
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
  }

  // Such requests get a new connection and close it afterwards, so libcurl never resends them on a
  // dead kept one.
  if (!isIdempotent(r.method)) {
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
  }
  if (r.method == "GET") {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else if (r.method == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (r.method != "POST") {
    // Other methods send their own name and keep the body settings below.
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }
  // POST always gets a body, even when none is given; the size is always set, so libcurl never
  // measures the bytes itself, and an empty body points at a static byte, so the pointer is never
  // null.
  if (r.body || r.method == "POST") {
    static const char empty = 0;
    const char* bytes =
        r.body && !r.body->empty() ? reinterpret_cast<const char*>(r.body->data()) : &empty;
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(r.body ? r.body->size() : 0));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, bytes);
  }

  // Large bodies are sent at once instead of waiting for a "100 Continue".
  t.headers = curl_slist_append(t.headers, "Expect:");
  for (const auto& [name, value] : r.headers) {
    if (!isToken(name) || !isHeaderValue(value))
      return false;
    t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  return true;
}

}  // namespace

struct TransferEngine::Impl {
  // Created in the constructor and cleaned up only after the worker has been joined.
  CURLM* multi = nullptr;
  // Guards incoming, aborts and stopping, which both threads touch.
  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> incoming;
  std::vector<std::pair<std::uint64_t, foundation::Error>> aborts;
  bool stopping = false;
  std::atomic<std::uint64_t> nextId{1};
  std::map<std::uint64_t, std::unique_ptr<Transfer>> active;  // worker thread only
  std::thread worker;

  // Callable from any thread; the worker carries out the cancel on its next pass, and the wakeup
  // cuts its poll short.
  void abort(std::uint64_t id, foundation::Error error) {
    {
      std::lock_guard lock(mutex);
      aborts.emplace_back(id, std::move(error));
    }
    curl_multi_wakeup(multi);
  }

  static void finish(std::unique_ptr<Transfer> transfer, TransferResult result) {
    // Set before the callback, so a timer firing afterwards does nothing.
    transfer->watch->done = true;
    transfer->finish(std::move(result));
  }

  void begin(std::unique_ptr<Transfer> transfer) {
    transfer->easy = curl_easy_init();
    if (!transfer->easy || !configure(*transfer)) {
      // A handle that cannot be made or a request that fails configure ends at once, without ever
      // joining the multi handle.
      finish(std::move(transfer), TransferResult{{}, {}, URLError::badRequest()});
      return;
    }
    curl_multi_add_handle(multi, transfer->easy);
    const auto id = transfer->id;
    active.emplace(id, std::move(transfer));
  }

  void cancel(std::uint64_t id, foundation::Error error) {
    auto it = active.find(id);
    if (it == active.end())
      return;  // already finished
    auto transfer = std::move(it->second);
    active.erase(it);
    curl_multi_remove_handle(multi, transfer->easy);
    finish(std::move(transfer), TransferResult{{}, {}, std::move(error)});
  }

  void collectFinished() {
    int left = 0;
    // Drains every message queued since the last pass; only DONE messages mean a transfer ended.
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE)
        continue;
      Transfer* raw = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
      const CURLcode code = message->data.result;
      auto it = active.find(raw->id);
      // A transfer missing from active has already been finished and is skipped.
      if (it == active.end())
        continue;
      auto transfer = std::move(it->second);
      active.erase(it);
      curl_multi_remove_handle(multi, transfer->easy);
      TransferResult result;
      long status = 0;
      curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
      // libcurl's clean end is not trusted when the body could end only with its connection and no
      // close_notify came: the answer may be cut, so it is reported as a lost connection.
      if (code == CURLE_OK && endsWithItsConnection(*transfer, status) &&
          !transfer->closing.received()) {
        result.error = URLError::connectionLost();
      } else if (code == CURLE_OK) {
        result.status = static_cast<int>(status);
        result.body = std::move(transfer->received);
      } else {
        // A write callback returning 0 ends in a libcurl error, so tooLarge tells that case apart
        // from other failures.
        result.error =
            transfer->tooLarge ? URLError::answerTooLarge() : URLError::fromTransfer(code);
      }
      finish(std::move(transfer), std::move(result));
    }
  }

  // Re-arms itself until the transfer is done or has been idle for the whole time-out.
  void watchTimeout(std::uint64_t id, std::shared_ptr<Watch> watch, dispatch::Duration timeout,
                    dispatch::Duration wait) {
    // Runs on the main loop; the Watch is held by shared pointer, so it stays valid after the
    // Transfer is gone, and only the id goes to the worker.
    RunLoop::main().postAfter(wait, [this, id, watch, timeout] {
      if (watch->done)
        return;
      const double idle = mainClockNow() - watch->lastActivity;
      if (idle >= timeout.count()) {
        abort(id, URLError::timedOut());
      } else {
        // Waits only for what is left of the time-out since the last activity: a timeout of 60
        // with 45 idle re-arms after 15.
        watchTimeout(id, watch, timeout, timeout - dispatch::Duration(idle));
      }
    });
  }

  void run() {
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> starts;
      std::vector<std::pair<std::uint64_t, foundation::Error>> stops;
      {
        std::lock_guard lock(mutex);
        // Read under the lock, so a stop asked for during a pass ends the loop at the start of the
        // next one.
        if (stopping)
          break;
        starts.swap(incoming);
        stops.swap(aborts);
      }
      for (auto& transfer : starts)
        begin(std::move(transfer));
      for (auto& [id, error] : stops)
        cancel(id, std::move(error));
      int running = 0;
      curl_multi_perform(multi, &running);
      collectFinished();
      // Sleeps until socket activity or a wakeup from start, abort or the destructor, for at most
      // 1000 ms, so libcurl's own timers still run.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // The process is ending: transfers still in flight are dropped unanswered.
    for (auto& [id, transfer] : active)
      curl_multi_remove_handle(multi, transfer->easy);
    // Destroying each Transfer frees its handle and header list; its finish callback is never
    // called.
    active.clear();
  }
};

TransferEngine& TransferEngine::shared() {
  // A function-local static, made on first use and destroyed at process exit, which runs the
  // destructor below.
  static TransferEngine engine;
  return engine;
}

TransferEngine::TransferEngine() : impl_(std::make_unique<Impl>()) {
  // Made first, so that the main loop outlives the worker that posts to it.
  RunLoop::main();
  // Global init comes before any handle and is matched by global cleanup in the destructor.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  impl_->multi = curl_multi_init();
  // The worker gets the raw Impl, which lives until the destructor has joined it.
  impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

TransferEngine::~TransferEngine() {
  {
    std::lock_guard lock(impl_->mutex);
    // Set under the lock that run reads it with; the wakeup then cuts any poll short.
    impl_->stopping = true;
  }
  curl_multi_wakeup(impl_->multi);
  impl_->worker.join();
  // Requests queued but never begun are dropped with their callbacks uncalled.
  impl_->incoming.clear();
  curl_multi_cleanup(impl_->multi);
  curl_global_cleanup();
}

void TransferEngine::start(TransferRequest request, Finish finish) {
  auto transfer = std::make_unique<Transfer>();
  // An atomic increment, so callers on several threads still get distinct ids.
  transfer->id = impl_->nextId++;
  transfer->watch = std::make_shared<Watch>();
  // Counts as activity, so the time-out runs from the moment the request is queued.
  transfer->watch->lastActivity = mainClockNow();
  // Owned by the Transfer and destroyed together with it.
  transfer->activity = std::make_unique<dispatch::BackgroundActivity>();
  const auto timeout = request.timeout;
  transfer->request = std::move(request);
  transfer->finish = std::move(finish);
  const auto id = transfer->id;
  // Copies taken before the move into the queue, since the worker may free the Transfer at any
  // point afterwards.
  auto watch = transfer->watch;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->incoming.push_back(std::move(transfer));
  }
  curl_multi_wakeup(impl_->multi);
  // The first check comes one whole time-out after start.
  impl_->watchTimeout(id, std::move(watch), timeout, timeout);
}

}  // namespace platform::net
