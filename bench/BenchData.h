#pragma once

// The generated data every benchmark of this program runs on, made once per process.

#include "catalogue/StatusTexts.h"
#include "format/Progress.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tradorel::bench {

struct BenchData {
    std::filesystem::path dir;    // a fresh temporary folder, removed when the program ends
    std::filesystem::path plugin; // dir/big.esp
    std::filesystem::path home;   // dir/home, holding data/ and dataextra/
    std::int32_t records = 0;
    std::uintmax_t pluginBytes = 0;
    std::uintmax_t dictionaryBytes = 0; // every .dat file, the external database included
};

// Generates the data on first use: 100,000 records with seed 42, unless the environment sets
// TRADOREL_BENCH_RECORDS or TRADOREL_BENCH_SEED.
const BenchData& benchData();

// A status sink that keeps only the latest text, as the window's status bar does.
class LatestStatus {
  public:
    StatusSink sink() {
        return [this](const ProgressStep& step) { texts_[statusField(step)] = statusText(step); };
    }

  private:
    std::string texts_[2];
};

// One load (or split alone) of the bench data, run in a fresh process by tradorel-gen beside
// this program, so that its peak resident memory is the load's own.
struct ChildMeasure {
    double seconds = 0;
    double peakMegabytes = 0;
    double baselineMegabytes = 0; // the process before the load
};
std::optional<ChildMeasure> measureInChild(bool splitOnly);

inline double megabytes(std::uintmax_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace tradorel::bench
