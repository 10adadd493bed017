// The whole road of a plugin: load with dictionaries made from its own names, edit rows, save,
// load the output again. Whatever the input, a plugin that loads is written back with every
// record, size fields that match their data, and every record nothing had reason to change
// byte for byte as it was.
#include "app/AppState.h"
#include "dictionary/ExternalDatabase.h"
#include "format/DatFile.h"
#include "format/PluginReader.h"
#include "format/RecordAccess.h"
#include "translation/LoadPlugin.h"
#include "translation/LongText.h"
#include "translation/RowState.h"
#include "translation/SavePlugin.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

namespace {

using namespace tradorel;

// A small deterministic stream of choices drawn from the input.
class Choices {
  public:
    explicit Choices(std::string_view bytes) {
        for (char c : bytes) {
            state_ = state_ * 1099511628211ULL ^ static_cast<unsigned char>(c);
        }
    }
    unsigned next(unsigned bound) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return bound == 0 ? 0 : static_cast<unsigned>((state_ >> 33) % bound);
    }

  private:
    std::uint64_t state_ = 14695981039346656037ULL;
};

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const std::filesystem::path& home() {
    static const std::filesystem::path folder = [] {
        auto dir =
            std::filesystem::temp_directory_path() / ("tradorel-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "dataextra");
        return dir;
    }();
    return folder;
}

// Subrecords that tile the record exactly.
bool wellFormed(std::string_view block) {
    std::int32_t offset = 16;
    while (offset < static_cast<std::int32_t>(block.size())) {
        const auto sub = subrecordAt(block, offset);
        if (!sub) {
            return false;
        }
        offset = sub->next();
    }
    return true;
}

[[noreturn]] void fail() {
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RecordStore original;
    if (splitPlugin(bytes, "in.esp", original)) {
        return 0;
    }

    // Dictionaries from the plugin's own names: some English, some already French, some in
    // the external database; a few raw bytes of the input as a damaged cell dictionary.
    Choices choices(bytes);
    {
        AppState probe(home());
        for (const auto& file : std::filesystem::directory_iterator(home() / "data")) {
            std::filesystem::remove(file.path());
        }
        writeBytes(home() / "dataextra" / "Extradata.dat", "");
        if (loadAndConvert(probe, "") == std::nullopt) {
            fail(); // an empty path must be refused
        }
        writeBytes(home() / "in.esp", bytes);
        if (loadAndConvert(probe, home() / "in.esp")) {
            fail(); // the split accepted it above
        }
        std::map<std::string, std::string> files;
        std::string external(placeholderPair());
        for (const TranslationList& list : probe.plugin.lists) {
            for (const Row& row : list) {
                if (row.nomVo.empty() || choices.next(3) == 0) {
                    continue;
                }
                const std::string french = row.nomVo.substr(0, choices.next(40)) + "\xE9";
                const auto& category =
                    *findCategoryByTag(recordTag(probe.plugin.store, row.recordNumber));
                switch (choices.next(3)) {
                case 0:
                    appendPair(files[std::string(category.dictionaryFile)], row.nomVo, french);
                    break;
                case 1:
                    appendPair(files[std::string(category.dictionaryFile)], french, row.nomVo);
                    break;
                default:
                    appendPair(external, row.nomVo, french);
                    break;
                }
            }
        }
        files["Celldata.dat"] +=
            std::string(bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 40)));
        appendPair(files["Gmstdata.dat"], "Yes", "Oui");
        for (const auto& [file, content] : files) {
            writeBytes(home() / "data" / file, content);
        }
        writeBytes(home() / "dataextra" / "Extradata.dat", external);
    }

    AppState state(home());
    if (loadAndConvert(state, home() / "in.esp")) {
        fail();
    }
    for (int category = 0; category < kCategoryCount; ++category) {
        const auto& list = state.plugin.lists[static_cast<std::size_t>(category)];
        for (std::size_t row = 0; row < list.size(); ++row) {
            if (choices.next(4) == 0) {
                const std::string name(choices.next(70), static_cast<char>('a' + choices.next(26)));
                confirmEdit(state, category, static_cast<int>(row), name, list[row].nomVo);
            }
        }
    }
    // Records whose name the load or the edits touch, or whose long text the text window
    // stores, and the kinds a save may rewrite.
    std::set<std::int32_t> mayChange;
    for (const LongTextKind& kind : longTextKinds()) {
        for (const Row& row : textRowsOf(state, kind)) {
            const std::int32_t record = row.recordNumber;
            if (choices.next(3) == 0) {
                std::string text(choices.next(300), static_cast<char>('a' + choices.next(26)));
                text += choices.next(2) == 0 ? "\r\n" : "\r";
                storeLongText(state.plugin.store, record, kind.textSubrecord, text);
                if (longText(state.plugin.store, record, kind.textSubrecord).value_or(text) !=
                    text) {
                    fail(); // what is stored is what is read back
                }
                mayChange.insert(record);
            }
        }
    }
    for (const TranslationList& list : state.plugin.lists) {
        for (const Row& row : list) {
            if (row.marker != Marker::None && row.marker != Marker::Nameless) {
                mayChange.insert(row.recordNumber);
            }
        }
    }
    const bool master = state.plugin.store.isMaster;
    const auto error = savePlugin(state, home() / "out.esp");
    if (master != static_cast<bool>(error)) {
        fail();
    }
    if (master) {
        return 0;
    }
    std::ifstream in(home() / "out.esp", std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    RecordStore saved;
    if (splitPlugin(written, "out.esp", saved) ||
        saved.lastRecordNumber() != original.lastRecordNumber()) {
        fail();
    }
    // Cell names and topics are followed into dialogue, doors and script sources.
    static const std::set<std::string> rewrittenKinds = {"CELL", "NPC_", "INFO", "GMST", "SCPT"};
    for (std::int32_t i = 0; i <= saved.lastRecordNumber(); ++i) {
        const std::string_view before = original.block(i);
        const std::string_view after = saved.block(i);
        if (wellFormed(before) && !wellFormed(after)) {
            fail();
        }
        if (!mayChange.count(i) && !rewrittenKinds.count(recordTag(saved, i)) && before != after) {
            fail();
        }
    }
    // What was written loads again.
    AppState again(home());
    if (loadAndConvert(again, home() / "out.esp")) {
        fail();
    }
    return 0;
}
