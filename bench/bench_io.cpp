// The preference store's end-of-frame flush: what a frame that saved something pays.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/sqlite_prefs.h"

using namespace vx;

namespace {

// A frame that wrote ten keys (counters, a level, a colour), then its flush: one transaction.
void BM_FlushOfAFrameThatWroteTenKeys(benchmark::State& state) {
    // Next to the build, on the disk the game's data folder would be on, not in a RAM folder.
    auto dir = std::filesystem::current_path() / ("bench-prefs-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        auto store = openSqlitePrefs((dir / "prefs.db").string());
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            for (int k = 0; k < 8; ++k) store->setInt("counter" + std::to_string(k), frame + k);
            store->setFloat("volume", float(frame % 100) / 100.f);
            store->setString("Col1", "#" + std::to_string(frame));
            store->flush();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushOfAFrameThatWroteTenKeys)->Unit(benchmark::kMicrosecond);

// A frame that wrote nothing: the flush must cost next to nothing.
void BM_FlushOfAFrameThatWroteNothing(benchmark::State& state) {
    auto dir = std::filesystem::current_path() / ("bench-prefs-idle-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        auto store = openSqlitePrefs((dir / "prefs.db").string());
        store->setInt("lvl", 3);
        store->flush();
        for (auto _ : state) store->flush();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushOfAFrameThatWroteNothing);

}  // namespace
