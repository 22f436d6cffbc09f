// One media upload of three images to the local stand-in, from the call to its completion.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "core/Service.h"
#include "core/ServiceAddresses.h"
#include "platform/foundation/Console.h"
#include "platform/net/TrustStore.h"
#include "tools/identity-stub/IdentityStub.h"

namespace {

void BM_UploadRoundTrip(benchmark::State& state) {
  identity_stub::IdentityStub stub;
  if (!stub.start()) {
    state.SkipWithError("the stand-in did not start");
    return;
  }
  platform::net::TrustStore::useTestAuthority(identity_stub::TestPki::authorityFile());
  kandorell::ServiceAddresses::useForTesting(stub.baseAddress(), stub.baseAddress());
  // Three payloads with the JPEG-like sizes of the multipart benchmark, each filled with a single
  // repeated byte.
  const std::vector<kandorell::UploadFile> files{
      {platform::net::Data(280 * 1024, 1), "frontImgData"},
      {platform::net::Data(240 * 1024, 2), "backImgData"},
      {platform::net::Data(80 * 1024, 3), "faceImage"}};

  // Keeps the answers' diagnostic lines off the report.
  platform::foundation::ConsoleCapture console;
  for (auto _ : state) {
    console.clear();
    // The synchronisation state is fresh in every iteration, so a late callback cannot touch a
    // later round's flags.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool succeeded = false;
    // The upload completes asynchronously. The callback sets finished under the lock, and the
    // predicate wait returns even if the notification came before the wait began.
    kandorell::Service::upload("v1/uploads/media", platform::net::HTTPMethod::post(), {}, files,
                               [&](kandorell::ApiResult result) {
                                 std::lock_guard lock(mutex);
                                 finished = true;
                                 succeeded = result.isSuccess();
                                 done.notify_one();
                               });
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished; });
    // A failed upload marks the run as errored.
    if (!succeeded)
      state.SkipWithError("the upload failed");
  }
  stub.stop();
}
// A fixed 50 iterations, each a full network round trip.
BENCHMARK(BM_UploadRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
