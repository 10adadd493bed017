/*
 * Generates the benchmark plugin and its dictionaries in a temporary folder on first request,
 * hands the same data to each later caller, and removes the folder when the process exits
 * normally. measureInChild passes that folder to a second program, collects the name=value lines
 * it prints and converts them to seconds and megabytes. It asks for the data before starting the
 * child, so the files exist by then.
 */
#include "BenchData.h"

#include "generator/PluginGenerator.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace tradorel::bench {
namespace {

namespace fs = std::filesystem;

// An unset or empty variable gives the fallback. Otherwise strtol decides: "5000" gives 5000, and
// text with no leading number gives 0, not the fallback.
long environmentNumber(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

// Owns the temporary folder for the life of the program.
struct Holder {
    BenchData data;
    Holder() {
        data.records =
            static_cast<std::int32_t>(environmentNumber("TRADOREL_BENCH_RECORDS", 100000));
        const auto seed = static_cast<std::uint32_t>(environmentNumber("TRADOREL_BENCH_SEED", 42));
        // The process id keeps benchmark programs running at the same time out of each other's
        // folder.
        data.dir = fs::temp_directory_path() / ("tradorel-bench-" + std::to_string(::getpid()));
        const gen::WrittenData written =
            gen::writeData(gen::generateData({data.records, seed}), data.dir);
        data.plugin = written.plugin;
        data.home = written.home;
        data.pluginBytes = written.pluginBytes;
        data.dictionaryBytes = written.dictionaryBytes;
        std::cerr << "bench data: " << data.records << " records, plugin "
                  << megabytes(data.pluginBytes) << " MB, dictionaries "
                  << megabytes(data.dictionaryBytes) << " MB in " << data.dir.string() << '\n';
    }
    ~Holder() {
        // With an error code, remove_all reports a failed removal here instead of throwing, which
        // in a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(data.dir, ignored);
    }
    // A destroyed copy would delete the folder while the other object still names it.
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
};

fs::path besideThisProgram(std::string_view name) {
    std::error_code error;
    // The link leads to the running executable, so the tool is found whatever the working
    // directory. If it cannot be read, the bare name is tried against the working directory.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path(name) : self.parent_path() / name;
}

} // namespace

const BenchData& benchData() {
    static const Holder holder;
    return holder.data;
}

std::optional<ChildMeasure> measureInChild(bool splitOnly) {
    const BenchData& data = benchData();
    const fs::path tool = besideThisProgram("tradorel-gen");
    if (!fs::exists(tool)) {
        return std::nullopt;
    }
    const std::string command = "'" + tool.string() + "' " +
                                (splitOnly ? "--measure-split '" : "--measure-load '") +
                                data.dir.string() + "'";
    // The deleter closes the pipe on every way out, and pclose also waits for the child to end.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) {
        return std::nullopt;
    }
    std::map<std::string, std::string, std::less<>> values;
    std::array<char, 256> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe.get()) != nullptr) {
        std::string_view text(line.data());
        const auto equals = text.find('=');
        if (equals != std::string_view::npos) {
            std::string value(text.substr(equals + 1));
            // fgets keeps the line ending, so "seconds=1.5\n" is stored as "1.5" under "seconds".
            while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) {
                value.pop_back();
            }
            values[std::string(text.substr(0, equals))] = value;
        }
    }
    if (!values.contains("peak_rss_kb") || !values.contains("seconds")) {
        return std::nullopt;
    }
    ChildMeasure measure;
    measure.seconds = std::stod(values["seconds"]);
    // The child reports kilobytes: 204800 becomes 200 MB.
    measure.peakMegabytes = std::stod(values["peak_rss_kb"]) / 1024.0;
    measure.baselineMegabytes = std::stod(values["baseline_rss_kb"]) / 1024.0;
    return measure;
}

} // namespace tradorel::bench
