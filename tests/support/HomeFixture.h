/*
 * Gives a test its own temporary program folder. A test first writes encoded dictionaries and
 * plugins into it, then builds an AppState from the folder's path and loads from there. Everything
 * goes through the disk, so the code under test meets real files, and the folder is removed with
 * the fixture.
 */
#pragma once

#include "app/AppState.h"
#include "support/DatBuilder.h"
#include "support/PluginBuilder.h"

#include <string>
#include <utility>
#include <vector>

namespace tradorel::test {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A program folder of its own, with data/ and dataextra/, and the dictionaries a test writes.
class HomeFixture {
  public:
    HomeFixture() {
        std::filesystem::create_directories(home.path() / "data");
        std::filesystem::create_directories(home.path() / "dataextra");
    }

    void dictionary(const std::string& fileName, const Pairs& pairs) const {
        writeFile(home / "data" / fileName, encode(pairs));
    }
    void externalDatabase(const Pairs& pairs) const {
        writeFile(home / "dataextra" / "Extradata.dat", encode(pairs));
    }
    std::filesystem::path plugin(const PluginBuilder& builder,
                                 const std::string& name = "mod.esp") const {
        // The default name is shared, so a second plugin written without a name of its own
        // replaces the first.
        builder.write(home / name);
        return home / name;
    }
    AppState state() const { return AppState(home.path()); }

    static std::string encode(const Pairs& pairs) {
        DatBuilder dat;
        for (const auto& [first, second] : pairs) {
            dat.pair(first, second);
        }
        return dat.bytes();
    }

    // TempDir cannot be copied, so neither can the fixture.
    TempDir home;
};

} // namespace tradorel::test
