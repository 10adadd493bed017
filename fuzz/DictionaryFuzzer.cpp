// Any bytes read as a dictionary give the same answers through the index as through a plain
// scan of the entries, and never allocate from a length they do not hold.
#include "dictionary/DictionaryIndex.h"
#include "format/DatFile.h"

#include <cstdlib>

namespace {

using namespace tradorel;

const PairEntry* scanEitherWay(const std::vector<PairEntry>& entries, std::string_view name,
                               bool& second) {
    for (const PairEntry& entry : entries) {
        if (entry.first == name || entry.second == name) {
            second = entry.second == name;
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<PairEntry> pairs = decodePairs(bytes);
    const std::vector<TripleEntry> triples = decodeTriples(bytes);
    if (encodePairs(pairs).size() > size) {
        std::abort();
    }
    const DictionaryIndex index = DictionaryIndex::fromBytes(bytes);
    const TripleIndex tripleIndex = TripleIndex::fromBytes(bytes);
    if (index.size() != pairs.size() || tripleIndex.size() != triples.size()) {
        std::abort();
    }
    // Ask for every text the file holds, and one it may not.
    std::vector<std::string> names{"", "FFFF"};
    for (const PairEntry& entry : pairs) {
        names.push_back(entry.first);
        names.push_back(entry.second);
    }
    for (const std::string& name : names) {
        bool second = false;
        const PairEntry* scanned = scanEitherWay(pairs, name, second);
        const auto found = index.findEitherWay(name);
        if ((scanned == nullptr) != !found) {
            std::abort();
        }
        if (found && (*found->entry != *scanned || found->matchedSecond != second)) {
            std::abort();
        }
        const PairView* first = index.findByFirst(name);
        if (first != nullptr && first->first != name) {
            std::abort();
        }
    }
    for (std::size_t i = 0; i < triples.size(); ++i) {
        if (*tripleIndex.findByPosition(i) != triples[i] ||
            tripleIndex.findByKey(triples[i].key) == nullptr) {
            std::abort();
        }
    }
    return 0;
}
