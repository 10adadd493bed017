#pragma once

// The long texts of the loaded plugin, one entry per text a player reads, for every kind of the
// long-text table: the books and descriptions of the rows of their records, and the entries made
// at load for the lines of dialogue, the journal, the faction ranks and the magic effects.

#include "dictionary/DictionarySet.h"
#include "dictionary/LongTextKinds.h"
#include "format/Error.h"
#include "format/Progress.h"
#include "translation/RecordWalk.h"
#include "translation/Workspace.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// At load, after the rows: makes the entries of the kinds that have their own (in record order)
// and translates them in their records. A line, an effect's description or a script text whose
// text dictionary entry has its key and, as English text, exactly the record's text gets the
// French text (marker "V"); an entry with another English text is left alone and marked changed
// ("M"), its translation offered by the window. A line whose key has no entry is looked up by
// its INAM alone, as a dictionary of the earlier version keys it, when the plugin holds that
// INAM once. A rank name is looked up as a name, in the external database ("T") and then in the
// rank dictionary ("V"). A game setting's string is marked "V" when the game-setting dictionary
// knows it, and left to the save. What cannot be read or translated as it should is listed on
// the notice field.
// The records are walked on `threads` (RecordWalk.h): the result is the same for any count.
void convertTextEntries(Workspace& state, DictionarySet& dictionaries,
                        const StatusSink& status = {},
                        WalkThreads threads = WalkThreads::ofThisMachine());

// Every entry of `kind`, in the order the text window lists them.
std::vector<TextEntry> textEntriesOf(const Workspace& state, const LongTextKind& kind);

// The entry of a row of a kind that lists the rows of its records: its English text as the load
// found it (the memory's English for a text the plugin held in French) and the marker the memory
// gave it; record -1 when the record lacks the text.
TextEntry rowTextEntry(const Workspace& state, const LongTextKind& kind, const Row& row);

// Where the entry's text lies in its record.
TextField entryField(const TextEntry& entry);

// How the text window lists an entry of a kind with its own entries: its marker in brackets
// when it has one, its topic and `speaker` (who says it, by name) when it has them, and its key
// (after its topic's name, for an entry that shows its topic), " / " between them.
std::string entryLabel(const TextEntry& entry, std::string_view speaker);

// The entry's text as its record holds it now; nothing when the record lacks the field.
std::optional<std::string> entryText(const Workspace& state, const TextEntry& entry);

// Stores `text` as the entry's text (the text window's "ENREGISTRER", an edited TSV line). A
// text equal to the current one changes nothing. Returns why it was refused, or nothing: a
// record without the field, a rank name longer than its field, a response longer than the game
// shows, a description longer than its field, a script text holding a double quote, a line
// break or another byte below 0x20, a rank field of another size, a text that loses a format code
// or a text define of its English one or changes the order of its format codes (KeptCodes.h).
std::optional<Error> storeEntryText(Workspace& state, const TextEntry& entry,
                                    std::string_view text);

// storeEntryText for a text read from a file (the command line's texts file): one that would
// leave the text empty, or that holds a control character other than CR, LF and TAB, is
// refused (EmptyText, ControlCharacter at its position).
std::optional<Error> storeImportedText(Workspace& state, const TextEntry& entry,
                                       std::string_view text);

// The stored translation of an entry in its kind's dictionary: the third string of the first
// entry with its key (a line: else with its legacy key), or for a rank or a game setting the
// French text of its English text; nothing for a kind without a dictionary. The dictionary is read
// through `dictionaries`, which a window browsing many entries keeps: each file is read once. The
// memory of texts, when given, comes first: the French it holds for the entry's kind and key.
std::optional<std::string> offeredTranslation(const TextEntry& entry, DictionarySet& dictionaries,
                                              const TextMemory* memory = nullptr);

} // namespace tradorel
