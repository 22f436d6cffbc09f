// Decoding the licence on the back of a card as the result screen does: a straightened
// 1000 × 630 crop, the three document formats. Goal: at most 20 ms.
#include <benchmark/benchmark.h>

#include <variant>

#include "platform/scanning/BarcodeReader.h"
#include "tests/support/barcodes/BarcodeFixtures.h"

using namespace platform::scanning;

static void BM_DecodeLicenceOnCardBack(benchmark::State& state) {
  const kd_test::Canvas card =
      kd_test::cardBack(kd_test::aamvaText(10, "DL", kd_test::sampleLicenceElements(10)));
  const BarcodeFormats formats = {BarcodeFormat::qrCode, BarcodeFormat::pdf417,
                                  BarcodeFormat::aztec};
  for (auto _ : state) {
    auto result = readBarcodes(card.view(), platform::gfx::ImageOrientation::up, formats);
    const auto* barcodes = std::get_if<std::vector<Barcode>>(&result);
    if (!barcodes || barcodes->size() != 1 || !barcodes->front().driverLicense) {
      state.SkipWithError("the licence was not decoded");
      break;
    }
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_DecodeLicenceOnCardBack)->Unit(benchmark::kMillisecond);
