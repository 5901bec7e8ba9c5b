#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/ZipPackExtractor.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "tests/engine/content/ZipFixture.h"
#include "tests/support/PngFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// The most memory the process has held so far, in MiB.
double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A downloaded pack of picture bombs: eight PNGs of a few dozen bytes whose headers claim
// 16384 x 16384 pixels (1 GiB each once decoded). The pack is offered to the unpacker and
// each picture to the decoder, as a cache from an older game would hand them over. The
// counter "peak_growth_MiB" is how far the process's peak memory rose over the whole run:
// with the picture bound it stays at a few MiB, where decoding one such picture took a GiB.
void BM_PictureBombPackIsRefused(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    std::vector<eng::test::ZipEntrySpec> entries = {{"themes/bomb/LevelData.json", "{}"}};
    const std::string bomb = eng::test::PngClaiming(16384, 16384);
    for (int i = 0; i < 8; ++i) {
        entries.push_back({"themes/bomb/stickers/" + std::to_string(i) + ".png", bomb});
    }
    const std::string pack = eng::test::MakeZip(entries);
    const std::vector<std::uint8_t> picture(bomb.begin(), bomb.end());
    const double before = PeakResidentMiB();
    std::int64_t refused = 0;
    for (auto _ : state) {
        eng::test::TempFolder cache("mj-bomb-bench");
        std::string error;
        refused += eng::ExtractZipPack(pack, cache / "pack", error) ? 0 : 1;
        for (int i = 0; i < 8; ++i) {
            refused += eng::Texture::LoadFromMemory(picture, "bomb") == nullptr ? 1 : 0;
        }
    }
    state.counters["peak_growth_MiB"] = PeakResidentMiB() - before;
    state.counters["refused"] = static_cast<double>(refused);
    eng::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_PictureBombPackIsRefused)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
