#pragma once

// Dialogue across two versions of the same plugin, one English and one French. A DIAL's name is
// its ID, and a translation renames topics; its lines (INFO) keep their IDs (INAM), but an INAM
// is unique only within its topic: a master may hold the same INAM under several topics. So a
// DIAL is matched with the French DIAL of its type that holds the same lines (the same INAMs in
// the same order); when none holds all of them, the one that shares the most, never one that
// shares a single line that several French DIALs hold; when none shares a line, the French DIAL
// of the same name. Copies of a topic hold the same INAMs in the same order: each French DIAL
// holding them all is matched once while another is left, and among several the one of the
// same name goes first, then the one whose lines agree most in what is not translated (speaker,
// conditions, the IDs of the result script), then the one at the same rank among the copies in
// file order. A line is matched with the line of the matched DIAL that has its INAM.

#include "dictionary/Dialogue.h"
#include "format/RecordStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tradorel {

// One DIAL and its lines, in file order.
struct DialogueGroup {
    std::int32_t record = 0;
    std::string name; // its NAME, without the terminating zero byte
    std::optional<DialogueType> type;
    std::vector<std::int32_t> lines;  // its INFO records
    std::vector<std::string> lineIds; // their INAMs, empty for a line without one
};

// Every DIAL of a plugin with its lines, in file order.
std::vector<DialogueGroup> dialogueGroups(const RecordStore& store);

class DialogueMatching {
  public:
    DialogueMatching(const RecordStore& english, const RecordStore& french);

    const std::vector<DialogueGroup>& english() const { return english_; }
    // The French DIAL matched with the English group `group` (an index into english()), or null.
    const DialogueGroup* counterpart(std::size_t group) const;
    // The French line of the matched DIAL whose INAM is the one of line `line` (an index into
    // the group's lines), or -1.
    std::int32_t counterpartLine(std::size_t group, std::size_t line) const;

  private:
    std::vector<DialogueGroup> english_;
    std::vector<DialogueGroup> french_;
    std::vector<std::int32_t> matched_; // per English group, an index into french_ or -1
};

} // namespace tradorel
