// The suggestions of one text among 200,000 known texts, as a memory of several translated mods
// holds them: texts of 1 to 60 words (about 15) drawn from 20,000 words by a law of Zipf, so
// that a few words ("the", ".") are in most texts, as in English. Each query is a known text
// with one word changed, the case a new version of a mod makes.

#include "BenchData.h"
#include "app/AppState.h"
#include "app/PluginSuggestions.h"
#include "dictionary/Suggestions.h"
#include "translation/LoadPlugin.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace tradorel::bench {
namespace {

constexpr int kTexts = 200000;
constexpr int kWords = 20000;
constexpr int kQueries = 500;

class ZipfWords {
  public:
    ZipfWords() {
        double total = 0;
        for (int rank = 1; rank <= kWords; ++rank) {
            total += 1.0 / rank;
            cumulative_.push_back(total);
        }
        for (double& each : cumulative_) {
            each /= total;
        }
    }
    std::string draw(std::mt19937& random) const {
        const double u = std::uniform_real_distribution<double>(0, 1)(random);
        const auto rank = std::ranges::lower_bound(cumulative_, u) - cumulative_.begin();
        return rank == 0 ? "." : "w" + std::to_string(rank);
    }

  private:
    std::vector<double> cumulative_;
};

std::string randomText(std::mt19937& random, const ZipfWords& words) {
    std::normal_distribution<double> length(15, 10);
    const int count = std::clamp(static_cast<int>(std::lround(length(random))), 1, 60);
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "" : " ") + words.draw(random);
    }
    return text;
}

struct Data {
    SuggestionIndex index;
    std::vector<std::string> queries;
};

const Data& data() {
    static const Data made = [] {
        std::mt19937 random(42);
        const ZipfWords words;
        std::vector<SuggestionCandidate> candidates;
        candidates.reserve(kTexts);
        for (int i = 0; i < kTexts; ++i) {
            candidates.push_back({randomText(random, words), "fr " + std::to_string(i),
                                  SuggestionSource::Memory, i % 9, "key" + std::to_string(i)});
        }
        Data result;
        for (int i = 0; i < kQueries; ++i) {
            std::string text = candidates[random() % kTexts].english;
            // The word after the middle of the text becomes another one.
            const std::size_t space = text.find(' ', text.size() / 2);
            if (space == std::string::npos) {
                text += " changed";
            } else {
                const std::size_t end = text.find(' ', space + 1);
                text.replace(space + 1, end == std::string::npos ? end : end - space - 1, "new");
            }
            result.queries.push_back(std::move(text));
        }
        result.index = SuggestionIndex(std::move(candidates));
        return result;
    }();
    return made;
}

void BM_SuggestOneText(benchmark::State& state) {
    const Data& made = data();
    std::size_t next = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const SuggestionQuery query{made.queries[next], 0, "key"};
        const std::vector<Suggestion> suggestions = made.index.suggest(query);
        found += suggestions.size();
        benchmark::DoNotOptimize(suggestions.data());
        next = (next + 1) % made.queries.size();
    }
    state.counters["texts"] = static_cast<double>(made.index.size());
    state.counters["found_per_query"] =
        static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SuggestOneText)->Unit(benchmark::kMicrosecond);

void BM_SuggestIndexBuild(benchmark::State& state) {
    std::mt19937 random(42);
    const ZipfWords words;
    std::vector<SuggestionCandidate> candidates;
    for (int i = 0; i < kTexts; ++i) {
        candidates.push_back({randomText(random, words), "fr", SuggestionSource::Memory, 0, {}});
    }
    for (auto _ : state) {
        SuggestionIndex index(candidates);
        benchmark::DoNotOptimize(&index);
    }
}
BENCHMARK(BM_SuggestIndexBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// What opening the text window (0: the texts' sources) or the name dialog (1: the names')
// costs on the generated plugin: gathering the sources and indexing them.
void BM_PluginSuggestions(benchmark::State& state) {
    const BenchData& data = benchData();
    AppState app(data.home);
    if (loadAndConvert(app, data.plugin)) {
        state.SkipWithError("the generated plugin was refused");
        return;
    }
    const SuggestionsFor which =
        state.range(0) == 0 ? SuggestionsFor::Texts : SuggestionsFor::Names;
    std::size_t candidates = 0;
    for (auto _ : state) {
        const PluginSuggestions suggestions = PluginSuggestions::of(app, which);
        candidates = suggestions.texts().size() + suggestions.names().size();
        benchmark::DoNotOptimize(&suggestions);
    }
    state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_PluginSuggestions)->ArgName("names")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tradorel::bench
