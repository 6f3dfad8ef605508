// Cost of the Draw command on the raster the window shows, next to two anchors measured in the same
// run: filling the raster with memset, and libzint encoding the same digits into its own raster
// with the digits printed. Prints the ratios of the medians at the end, then how time and memory
// behave over ten thousand Draws.
#include "barcode/draw.h"
#include "barcode/layout.h"
#include "barcode/platform.h"
#include "barcode/raster.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* ean8Digits = "5512345";
constexpr const char* ean13Digits = "590123412345";

// The window's picture as the engine sees it.
struct AttachedRaster {
    barcode::Raster raster;

    AttachedRaster() {
        barcode::attach(&raster, [](std::string_view) {});
    }
    ~AttachedRaster() { barcode::attach(nullptr, {}); }
};

void BM_Clear(benchmark::State& state) {
    AttachedRaster attached;
    for (auto _ : state) {
        barcode::clearPicture();
        benchmark::DoNotOptimize(attached.raster.pixels());
        benchmark::ClobberMemory();
    }
}

void drawBenchmark(benchmark::State& state, const char* digits, barcode::Symbology symbology) {
    AttachedRaster attached;
    for (auto _ : state) {
        barcode::draw(digits, symbology);
        benchmark::DoNotOptimize(attached.raster.pixels());
        benchmark::ClobberMemory();
    }
}

void BM_Ean8Draw(benchmark::State& state) {
    drawBenchmark(state, ean8Digits, barcode::Symbology::EAN8);
}

void BM_Ean13Draw(benchmark::State& state) {
    drawBenchmark(state, ean13Digits, barcode::Symbology::EAN13);
}

void BM_Memset(benchmark::State& state) {
    // As many bytes as the raster holds.
    std::vector<unsigned char> raster(std::size_t(barcode::Raster::stride) *
                                      barcode::pictureHeight);
    for (auto _ : state) {
        std::memset(raster.data(), 0xff, raster.size());
        benchmark::DoNotOptimize(raster.data());
        benchmark::ClobberMemory();
    }
}

// One symbol object reused, as a caller drawing again and again would: cleared, then encoded
// and rendered into its bitmap at scale 1 with the digits shown.
void zintBenchmark(benchmark::State& state, const char* digits) {
    zint_symbol* symbol = ZBarcode_Create();
    const auto* data = reinterpret_cast<const unsigned char*>(digits);
    const int length = int(std::strlen(digits));
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_EANX;
        symbol->scale = 1.0f;
        symbol->show_hrt = 1;
        if (ZBarcode_Encode_and_Buffer(symbol, data, length, 0) >= ZINT_ERROR) {
            state.SkipWithError(symbol->errtxt);
            break;
        }
        benchmark::DoNotOptimize(symbol->bitmap);
        benchmark::ClobberMemory();
    }
    ZBarcode_Delete(symbol);
}

void BM_ZintEan8(benchmark::State& state) {
    zintBenchmark(state, ean8Digits);
}

void BM_ZintEan13(benchmark::State& state) {
    zintBenchmark(state, ean13Digits);
}

BENCHMARK(BM_Clear);
BENCHMARK(BM_Ean8Draw);
BENCHMARK(BM_Ean13Draw);
BENCHMARK(BM_Memset);
BENCHMARK(BM_ZintEan8);
BENCHMARK(BM_ZintEan13);

struct Median {
    double realTime = 0;
    double cpuTime = 0;
};

// Shows the usual console table and keeps each benchmark's median (or its only run) for the
// ratios.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, Median> medians;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool only = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || only)
                medians[run.run_name.function_name] = {run.GetAdjustedRealTime(),
                                                       run.GetAdjustedCPUTime()};
        }
    }
};

void printRatio(const MedianCollector& results, const char* label, const char* numerator,
                const char* denominator, double target) { // target 0: none
    const auto top = results.medians.find(numerator);
    const auto bottom = results.medians.find(denominator);
    if (top == results.medians.end() || bottom == results.medians.end())
        return;
    const double real = top->second.realTime / bottom->second.realTime;
    const double cpu = top->second.cpuTime / bottom->second.cpuTime;
    std::printf("%-28s %8.3f %8.3f", label, real, cpu);
    if (target > 0)
        std::printf("   <= %.2f: %s", target, real <= target && cpu <= target ? "met" : "NOT met");
    std::printf("\n");
}

// Resident memory of this process in kB, from /proc.
long residentKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1)
            break;
    std::fclose(status);
    return kb;
}

// Ten thousand Draws of changing digits in blocks of a thousand: the time per Draw of the first
// and the last block, and resident memory around them, should not grow.
void drawManyTimes() {
    constexpr int drawCount = 10000;
    constexpr int blockSize = 1000;
    const char* const codes[] = {"590123412345", "5512345", "012345678901", "9638507",
                                 "999999999999", "0000000", "471112340005", "4444444"};
    AttachedRaster attached;
    barcode::draw(codes[0], barcode::Symbology::EAN13);
    const long residentBefore = residentKb();
    std::vector<double> microsecondsPerDraw;
    for (int block = 0; block < drawCount / blockSize; ++block) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < blockSize; ++i) {
            const std::size_t code = std::size_t(i) % std::size(codes);
            barcode::draw(codes[code],
                          code % 2 == 0 ? barcode::Symbology::EAN13 : barcode::Symbology::EAN8);
        }
        const std::chrono::duration<double, std::micro> elapsed =
            std::chrono::steady_clock::now() - start;
        microsecondsPerDraw.push_back(elapsed.count() / blockSize);
    }
    // Medians of the blocks in each half, so that one block slowed by another process does not
    // decide.
    const auto half = microsecondsPerDraw.begin() + std::ptrdiff_t(microsecondsPerDraw.size() / 2);
    std::nth_element(microsecondsPerDraw.begin(), microsecondsPerDraw.begin() + 2, half);
    std::nth_element(half, half + 2, microsecondsPerDraw.end());
    std::printf("\n%d Draws, EAN-13 and EAN-8 by turns, median of blocks of %d: %.2f us a Draw "
                "in the first half, %.2f us in the second; resident memory %ld kB before, %ld kB "
                "after\n",
                drawCount, blockSize, microsecondsPerDraw[2], half[2], residentBefore,
                residentKb());
}

bool hasFlag(int argc, char** argv, const char* prefix) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // The machine is shared, so by default every benchmark runs in repeated, interleaved
    // rounds and the ratios compare medians.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=15";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    if (!hasFlag(argc, argv, "--benchmark_repetitions")) {
        arguments.push_back(repetitions.data());
        arguments.push_back(interleaving.data());
        arguments.push_back(aggregatesOnly.data());
    }
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;

    MedianCollector results;
    benchmark::RunSpecifiedBenchmarks(&results);
    benchmark::Shutdown();

    std::printf("\nRatios of medians (lower is faster)     real      CPU   target\n");
    printRatio(results, "EAN-13 Draw / zint EAN-13", "BM_Ean13Draw", "BM_ZintEan13", 1.0);
    printRatio(results, "EAN-8 Draw / zint EAN-8", "BM_Ean8Draw", "BM_ZintEan8", 1.0);
    printRatio(results, "Clear / memset", "BM_Clear", "BM_Memset", 0);
    drawManyTimes();
    return 0;
}
