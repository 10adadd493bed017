#pragma once

#include "support/PluginBuilder.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tradorel::test {

// Where the header record holds the file's type: 1 for a master, 0 for a plugin.
inline constexpr std::size_t kFileTypeByte = 28;

// The cave a master holds and its dependents lead into: an interior cell.
inline PluginBuilder& addOldCave(PluginBuilder& plugin) {
    plugin.record("CELL").text("NAME", "Old Cave").sub("DATA", std::string(12, '\x01'));
    return plugin;
}

// What a dependent names of its master: a house whose door leads into the cave `cave`, a guide
// who travels there, and the master's topic `topic` (without a line of its own yet).
inline PluginBuilder& addRecordsNamingTheCave(PluginBuilder& plugin,
                                              std::string_view cave = "Old Cave",
                                              std::string_view topic = "old secret") {
    plugin.record("CELL")
        .text("NAME", "Balmora")
        .sub("DATA", std::string(12, '\x01'))
        .text("DNAM", cave);
    plugin.record("NPC_").text("NAME", "guide").text("FNAM", "Guide").text("DNAM", cave);
    plugin.topic(topic);
    return plugin;
}

// A master with the cave and a topic its dependents name (records 1 and 2), and a line of it.
inline PluginBuilder baseMaster() {
    PluginBuilder master;
    master.master();
    addOldCave(master);
    master.topic("old secret");
    master.record("INFO").text("INAM", "1").sub("NAME", "Ask about the old secret.");
    return master;
}

// A plugin depending on it as Base.esm: the records naming the cave, then a line said only there
// added to the master's topic, the cave and the topic named `cave` and `topic`.
inline PluginBuilder dependentPlugin(std::string_view cave = "Old Cave",
                                     std::string_view topic = "old secret") {
    PluginBuilder plugin;
    plugin.dependsOn("Base.esm", 300);
    addRecordsNamingTheCave(plugin, cave, topic);
    plugin.record("INFO").text("INAM", "2").text("ANAM", cave).sub("NAME", "The cave keeps it.");
    return plugin;
}

} // namespace tradorel::test
