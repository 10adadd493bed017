#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tradorel {

// What work that went on anyway tells the user once it is done: a file read past its damage, a
// record left as it was, a text the game will not show whole. The text the user reads is made
// from it by noticeText(), in one place.
enum class NoticeKind {
    RecordCount,          // the header announces `expected` records, the file holds `count`
    CutDictionary,        // `file` stops forming whole entries: entry `index` (from 0), read as
                          // triples, quadruples or pairs, is cut at `offset` of `size` bytes
    DamagedDatabase,      // the damaged external database was kept as `file`; `count` entries
                          // read after its damage stay in the new one
    DamagedMemory,        // the damaged memory of texts was kept as `file`; `count` entries
                          // read after its damage stay in the new one
    DialogueWithoutName,  // the dialogue at `record` has no NAME: left as it is
    LineWithoutId,        // the line of dialogue at `record` has no INAM: not looked up
    RankOfWrongSize,      // rank `index` (from 0) of the faction `subject` is `size` bytes
    RankTooLong,          // the dictionary's rank name `subject` is longer than `limit`
    ResponseTooLong,      // the text keyed `subject` is `size` bytes, the game shows `limit`
    BadScriptTranslation, // the dictionary's translation of the script text `subject` cannot
                          // stand between its quotes: not applied
    CodesLostTranslation, // the dictionary's translation of the text `subject` does not keep the
                          // format codes or text defines of its English: not applied
    TranslationTooLong,   // the dictionary's translation of the text `subject` is `size` bytes,
                          // its field or its script's compiled data holds `limit`: not applied
    TranslationNotStored, // the dictionary's translation of the text `subject` found no field of
                          // its record to take it: not applied
    TopicsLeftOut,        // the line keyed `subject` has no room for all its topics
    SubrecordOverrun,     // the subrecord `subject` of the record `record` (tagged `tag`), at
                          // `offset` in the file, runs past the end of its record
    ScriptToRecompile,    // the compiled data of the script `subject` could not follow its
                          // source, for the reason numbered `index` (UnfollowedReason)
};

struct Notice {
    NoticeKind kind;
    std::filesystem::path file;
    std::int32_t record = -1;   // record number, when it matters
    std::string subject;        // the name or key the notice is about, Windows-1252
    std::string tag;            // a record's tag as read, when it matters
    std::int64_t index = -1;    // the position of that text or entry, when it matters
    std::int64_t offset = -1;   // byte offset in the file, when it matters
    std::int64_t size = -1;     // a size found, when it matters
    std::int64_t limit = -1;    // the most that is allowed, when it matters
    std::int64_t expected = -1; // a count announced, when it matters
    std::int64_t count = -1;    // a count found, when it matters
    bool triples = false;       // a dictionary file read as triples rather than pairs
    bool quadruples = false;    // the memory of texts, read as quadruples
};

} // namespace tradorel
