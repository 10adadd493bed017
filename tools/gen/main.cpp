// tradorel-gen: writes a large generated plugin with its dictionaries, and measures one load of
// such data in a fresh process (for the peak memory, which a benchmark process cannot isolate).
//
//   tradorel-gen [--records N] [--seed S] [--master] --out DIR
//   tradorel-gen --measure-load DIR | --measure-split DIR

#include "app/AppState.h"
#include "catalogue/StatusTexts.h"
#include "format/PluginReader.h"
#include "generator/PluginGenerator.h"
#include "translation/LoadPlugin.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tradorel::gen::ExpectedMarker;

// Goes to standard output for --help and to the error stream for a wrong command line. The
// defaults quoted here are set in main, so the two must change together.
constexpr const char* kUsage =
    "usage: tradorel-gen [--records N] [--seed S] [--master] --out DIR\n"
    "       tradorel-gen --measure-load DIR\n"
    "       tradorel-gen --measure-split DIR\n"
    "\n"
    "Writes DIR/big.esp, DIR/home/data/*.dat and DIR/home/dataextra/Extradata.dat: a plugin of N\n"
    "records (default 100000) and the dictionaries it is translated against, the same bytes for\n"
    "the same seed (default 42). --master marks the plugin a master in its header (the same\n"
    "records otherwise; translate it with --allow-master).\n"
    "--measure-load loads DIR/big.esp against DIR/home once (split, convert, fill) and prints\n"
    "the time and the process's peak resident memory; --measure-split does the split alone.\n";

// Figures for the whole process since it started, so a caller wanting the cost of one step
// subtracts two readings. The structure starts zeroed because the result of getrusage is not
// checked.
rusage selfUsage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

// Joins the two parts of a timeval: 2 s and 500000 microseconds give 2.5.
double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Adds up the regular files at every depth; folders themselves count for nothing. A folder that
// does not exist makes the iterator throw, which main reports.
std::uintmax_t folderBytes(const fs::path& folder) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            total += entry.file_size();
        }
    }
    return total;
}

// Runs one load, or the split alone, and prints the figures as key=value lines. The peak memory is
// a high-water mark that never goes down, so it is printed beside its value before the load
// instead of as a difference; an earlier load in the same process would hide this one's peak.
int measure(const fs::path& dir, bool splitOnly) {
    const fs::path plugin = dir / "big.esp";
    const fs::path home = dir / "home";
    const rusage before = selfUsage();
    // Each step overwrites the text of the one before, so making the texts is part of the measured
    // time but they do not pile up in memory.
    std::string latest; // what a window would show: only the latest text
    const tradorel::StatusSink sink = [&latest](const tradorel::ProgressStep& step) {
        latest = tradorel::statusText(step);
    };

    // The clock starts before the state is built, so the time includes constructing AppState on
    // the home folder.
    const auto start = std::chrono::steady_clock::now();
    tradorel::AppState state(home);
    std::optional<tradorel::Error> error;
    // The split is handed only the record store, not the lists, so the row count printed in that
    // mode is whatever a newly built state holds.
    if (splitOnly) {
        error = tradorel::readPluginIntoStore(plugin, state.plugin.store, sink);
    } else {
        error = tradorel::loadAndConvert(state, plugin, sink);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const rusage after = selfUsage();
    // An empty optional means success. The clock and the second usage reading come before this
    // test, so reporting does not weigh on the figures.
    if (error) {
        std::cerr << "tradorel-gen: " << plugin.string() << " was refused\n";
        return 1;
    }
    std::size_t rows = 0;
    for (const auto& list : state.plugin.lists) {
        rows += list.size();
    }
    // Processor times and faults are differences between the two readings. The _kb labels rest on
    // Linux giving ru_maxrss in kilobytes. The file sizes are read only now, outside the measured
    // span.
    std::cout << "mode=" << (splitOnly ? "split" : "load") << '\n'
              << "seconds=" << elapsed.count() << '\n'
              << "records=" << state.plugin.store.recordCount() << '\n'
              << "rows=" << rows << '\n'
              << "user_seconds=" << seconds(after.ru_utime) - seconds(before.ru_utime) << '\n'
              << "system_seconds=" << seconds(after.ru_stime) - seconds(before.ru_stime) << '\n'
              << "minor_faults=" << after.ru_minflt - before.ru_minflt << '\n'
              << "baseline_rss_kb=" << before.ru_maxrss << '\n'
              << "peak_rss_kb=" << after.ru_maxrss << '\n'
              << "plugin_bytes=" << fs::file_size(plugin) << '\n'
              << "dictionary_bytes=" << folderBytes(home) << '\n';
    return 0;
}

// Builds the data in memory, writes it under the output folder and sums up what was made. The time
// printed covers both steps.
int generate(std::int32_t records, std::uint32_t seed, bool master, const fs::path& out) {
    const auto start = std::chrono::steady_clock::now();
    const tradorel::gen::GeneratedData data = tradorel::gen::generateData({records, seed, master});
    const tradorel::gen::WrittenData written = tradorel::gen::writeData(data, out);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    const auto& stats = data.stats;
    // Totals over all categories, one slot per ExpectedMarker value; Count gives the number of
    // slots and bounds the loop.
    std::int32_t byMarker[static_cast<int>(ExpectedMarker::Count)] = {};
    for (const auto& category : stats.expectedRows) {
        for (int m = 0; m < static_cast<int>(ExpectedMarker::Count); ++m) {
            byMarker[m] += category[static_cast<std::size_t>(m)];
        }
    }
    // Slots 0 to 2 are rows with a name (unknown, in a dictionary, in the external database) and
    // slot 3 those without. Totals of 50, 30, 10 and 5 print 90 named and 5 without a name. The
    // indices follow the order of ExpectedMarker, so reordering it would mislabel the summary.
    const std::int32_t named = byMarker[0] + byMarker[1] + byMarker[2];
    std::cout << "plugin " << written.plugin.string() << ": " << records << " records, "
              << written.pluginBytes << " bytes\n"
              << "home " << written.home.string() << ": " << written.dictionaryBytes
              << " bytes of .dat files, " << stats.dictionaryPairs << " dictionary pairs, "
              << stats.externalPairs << " external pairs\n"
              << "rows: " << named << " named (" << byMarker[1] << " in a dictionary, "
              << byMarker[2] << " in the external database, " << byMarker[0] << " unknown), "
              << byMarker[3] << " without a name\n"
              << "cell references: " << stats.doorDestinations << " doors, "
              << stats.travelDestinations << " travel, " << stats.dialogueCells << " dialogue, "
              << stats.cellConditions
              << " conditions; game-setting texts: " << stats.gameSettingTexts << " ("
              << stats.gameSettingsListed << " listed)\n"
              << "written in " << elapsed.count() << " s\n";
    return 0;
}

} // namespace

// Reads the options from left to right and returns 0 on success, 1 when the work fails and 2 for a
// wrong command line.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::int32_t records = 100000;
    std::uint32_t seed = 42;
    std::optional<fs::path> out;
    bool master = false;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            // An option given last without its value matches no branch that needs one and falls
            // through to the usage text.
            const bool hasValue = i + 1 < args.size();
            if (arg == "--help" || arg == "-h") {
                std::cout << kUsage;
                return 0;
            } else if ((arg == "--measure-load" || arg == "--measure-split") && hasValue) {
                // Measuring starts as soon as the option is met: later arguments are not read, and
                // a record count or seed given earlier has no effect.
                return measure(args[i + 1], arg == "--measure-split");
            } else if (arg == "--records" && hasValue) {
                // Advancing the index consumes the value, so the loop does not take it for an
                // option next. Text that is not a number makes the conversion throw, which ends in
                // the handler below.
                records = static_cast<std::int32_t>(std::stol(args[++i]));
            } else if (arg == "--seed" && hasValue) {
                seed = static_cast<std::uint32_t>(std::stoul(args[++i]));
            } else if (arg == "--master") {
                master = true;
            } else if (arg == "--out" && hasValue) {
                out = args[++i];
            } else {
                std::cerr << kUsage;
                return 2;
            }
        }
        // The output folder has no default, so nothing is generated until one is named.
        if (!out) {
            std::cerr << kUsage;
            return 2;
        }
        return generate(records, seed, master, *out);
    } catch (const std::exception& failure) {
        // Failures from number parsing, file access and generation that derive from std::exception
        // end here, as one line on the error stream.
        std::cerr << "tradorel-gen: " << failure.what() << '\n';
        return 1;
    }
}
