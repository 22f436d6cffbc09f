// Any bytes as the body of an identity-service answer, under a status the first byte picks:
// never a crash, exactly one completion, a success for every 2xx status holding the body as it
// came, and a failure with a text for every other status.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/Service.h"
#include "platform/foundation/Console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  constexpr std::array<int, 8> statuses{200, 201, 299, 199, 300, 400, 500, 0};
  const int status = statuses[data[0] % statuses.size()];
  platform::net::DataResponse response;
  if (status != 0)
    response.response = platform::net::HTTPURLResponse{"https://identity.test/", status};
  response.data = platform::net::Data(data + 1, data + size);

  const platform::foundation::ConsoleCapture console;
  int calls = 0;
  kandorell::Service::handleIdentityResponse(response, [&](kandorell::ApiResult result) {
    ++calls;
    if (status >= 200 && status <= 299) {
      if (!result.isSuccess() || *result.body() != *response.data)
        std::abort();
    } else if (result.isSuccess() || result.error()->message().empty()) {
      std::abort();
    }
  });
  if (calls != 1)
    std::abort();
  return 0;
}
