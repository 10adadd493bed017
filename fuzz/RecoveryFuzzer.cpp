// Any bytes as the external database a save finds: the save succeeds; a damaged database is
// kept byte for byte under a name of its own and what can be read of it is carried; the new
// database is whole entries, the plugin's first.
#include "app/AppState.h"
#include "format/DatLayout.h"
#include "translation/LoadPlugin.h"
#include "translation/RowState.h"
#include "translation/SavePlugin.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

using namespace tradorel;

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A scratch home with a plugin of one item.
const std::filesystem::path& home() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("tradorel-fuzz-recovery-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "dataextra");
        // The header record (HEDR: version, file type, author, description, record count),
        // then one item.
        const auto le32 = [](std::uint32_t value) {
            std::string bytes(4, '\0');
            for (int i = 0; i < 4; ++i) {
                bytes[static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
            }
            return bytes;
        };
        const std::string header = "HEDR" + le32(300) + std::string(296, '\0') + le32(1);
        const std::string item = std::string("NAME\4\0\0\0cup\0FNAM\4\0\0\0Cup\0", 24);
        const std::string plugin = "TES3" + le32(static_cast<std::uint32_t>(header.size())) +
                                   std::string(8, '\0') + header + "MISC" +
                                   le32(static_cast<std::uint32_t>(item.size())) +
                                   std::string(8, '\0') + item;
        writeBytes(dir / "in.esp", plugin);
        return dir;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path folder = home() / "dataextra";
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove(file.path());
    }
    writeBytes(folder / "Extradata.dat", bytes);
    AppState state(home());
    if (loadAndConvert(state, home() / "in.esp")) {
        std::abort();
    }
    confirmEdit(state, 16, 0, "Tasse", "Cup");
    if (savePlugin(state, home() / "out.esp")) {
        std::abort();
    }
    const std::string database = readBytes(folder / "Extradata.dat");
    if (findBreak(database, EntryShape::Pairs) || database.find("Tasse") == std::string::npos) {
        std::abort();
    }
    int copies = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().filename().string().starts_with("Extradata-endommage-")) {
            ++copies;
            if (readBytes(file.path()) != bytes) {
                std::abort(); // the damaged database is kept as it was
            }
        }
    }
    if (copies != (findBreak(bytes, EntryShape::Pairs) ? 1 : 0)) {
        std::abort();
    }
    return 0;
}
