// Any bytes given to the readers of the files of texts (the first byte chooses: even, an OpenMW
// localisation file; odd, an MWSE translation table run in its sandbox) are refused with a
// reason or read into entries; what the writer makes of those entries reads back as the same
// entries (or, for a Lua table, one past the sandbox's bounds).
#include "format/Cp1252.h"
#include "translation/LocalisationFile.h"
#include "translation/LuaTableFile.h"

#include <cstdlib>

namespace {

using namespace tradorel;

// Small bounds, so that every input ends quickly.
constexpr ChunkBounds kBounds{.instructions = 200'000, .memory = 8u << 20};

DocumentRead readAs(bool lua, std::string_view bytes) {
    return lua ? readLuaTableFile(bytes, "i18n/eng.lua", kBounds)
               : readLocalisationFile(bytes, "l10n/Fuzz/en.yaml", "Fuzz");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool lua = (data[0] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const DocumentRead read = readAs(lua, bytes);
    if (!read) {
        return 0;
    }
    std::vector<DocumentEntry> entries = read.value();
    for (DocumentEntry& entry : entries) {
        // A YAML file holds UTF-8 text; a Lua string any bytes.
        if (!lua && (!isValidUtf8(entry.english) || !isValidUtf8(entry.key))) {
            return 0;
        }
        entry.french = entry.english;
    }
    const std::string written = lua ? writeLuaTableFile(entries) : writeLocalisationFile(entries);
    const DocumentRead again = readAs(lua, written);
    // A table built by a loop may take more to read whole than the loop took to build.
    if (!again && (again.error().kind == ErrorKind::ChunkTooLong ||
                   again.error().kind == ErrorKind::ChunkTooLarge)) {
        return 0;
    }
    if (!again || again.value().size() != entries.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (again.value()[i].path != entries[i].path ||
            again.value()[i].english != entries[i].english) {
            std::abort();
        }
    }
    return 0;
}
