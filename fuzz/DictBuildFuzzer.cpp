// A dictionary build from two versions of a plugin: the input, or its two halves when it holds
// two plugins, the French one also made from the English with its names written in capitals.
// Whatever the records, every file built is whole entries of its shape.
#include "dictionary/DictionaryBuild.h"
#include "format/DatLayout.h"
#include "format/PluginReader.h"
#include "format/RecordAccess.h"

#include <cstdlib>

namespace {

using namespace tradorel;

// The store with the names (FNAM) of its records in ASCII capitals: a "translation".
void capitaliseNames(RecordStore& store) {
    for (std::int32_t record = 1; record <= store.lastRecordNumber(); ++record) {
        const std::int32_t offset = findSubrecord(store, record, "FNAM");
        if (offset == kNotFound) {
            continue;
        }
        const std::optional<Subrecord> name = subrecordAt(store.block(record), offset);
        if (!name || name->size < 1) {
            continue;
        }
        std::string text = peekRecordString(store, record, name->nameText());
        for (char& c : text) {
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        }
        rewriteSubrecordText(store, record, offset, name->nameText(), text);
    }
}

void checkBuild(const RecordStore& english, const RecordStore& french) {
    for (const BuiltDictionary& built : buildDictionaries(english, french, nullptr)) {
        const EntryShape shape =
            built.kind == BuiltKind::Texts ? EntryShape::Triples : EntryShape::Pairs;
        if (findBreak(built.bytes, shape) || built.written < 0) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t second = bytes.size() > 4 ? bytes.find("TES3", 1) : std::string_view::npos;
    RecordStore english;
    if (splitPlugin(bytes.substr(0, second), "en.esp", english)) {
        return 0;
    }
    if (second != std::string_view::npos) {
        RecordStore french;
        if (!splitPlugin(bytes.substr(second), "fr.esp", french)) {
            checkBuild(english, french);
        }
    }
    RecordStore capitalised = english;
    capitaliseNames(capitalised);
    checkBuild(english, capitalised);
    checkBuild(english, english);
    return 0;
}
