/*
 * Carries changed strings of a script's source into its compiled data without compiling it.
 * followScriptSource compares the source as loaded with the present one and hands both to
 * followCompiledData. That pairs their strings by position, finds the bytes of each old string in
 * compiled order and collects edits, including the length bytes of the conditions around them. The
 * edits are applied after every check has passed, so a refusal yields a reason and no half-changed
 * data. The record then gets the result and its new size, or the compiled data it was loaded with.
 */
#include "translation/CompiledScript.h"

#include "dictionary/ScriptTexts.h"
#include "format/RecordAccess.h"

#include <algorithm>
#include <vector>

namespace tradorel {
namespace {

// The largest value of one length byte; the next constant is the same for a two-byte length.
constexpr std::size_t kLongestBehindAByte = 255;
constexpr std::size_t kLongestBehindTwoBytes = 65535;
constexpr std::size_t kShortestId = 4;
constexpr std::int64_t kCompiledSizeOffset = 44; // in SCHD

// How the compiler lays a string out.
enum class Layout : std::uint8_t {
    TwoByteLength, // a message, a subtitle
    Button,        // its length plus one, the text, a zero byte
    ByteLength,    // a sound file, a topic, an actor
    Id,            // an ID a function takes: padded to four bytes
};

// A choice has no layout here, so its bytes are not searched for, and a changed choice makes the
// script one to recompile.
std::optional<Layout> layoutOf(ScriptStringKind kind) {
    switch (kind) {
    case ScriptStringKind::Message:
    case ScriptStringKind::SaySubtitle:
        return Layout::TwoByteLength;
    case ScriptStringKind::Button:
        return Layout::Button;
    case ScriptStringKind::SaySound:
    case ScriptStringKind::Topic:
    case ScriptStringKind::Actor:
        return Layout::ByteLength;
    case ScriptStringKind::CellName:
    case ScriptStringKind::Argument:
        return Layout::Id;
    case ScriptStringKind::Choice:
        break;
    }
    return std::nullopt;
}

// "Hi" becomes 02 00 48 69 as a message, 03 48 69 00 as a button, 02 48 69 as a topic and 04 48 69
// 00 00 as an ID. The text must be within longestCompiledString, or its length is cut to the low
// bits: 256 behind one byte would read 0. Callers may still use the size of the result for a
// longer text.
std::string laidOut(Layout layout, std::string_view text) {
    std::string bytes;
    switch (layout) {
    case Layout::TwoByteLength:
        // Low byte first: a length of 300 is written 2C 01.
        bytes.push_back(static_cast<char>(text.size() & 0xFF));
        bytes.push_back(static_cast<char>((text.size() >> 8) & 0xFF));
        bytes.append(text);
        break;
    case Layout::Button:
        bytes.push_back(static_cast<char>(text.size() + 1));
        bytes.append(text);
        bytes.push_back('\0');
        break;
    case Layout::ByteLength:
        bytes.push_back(static_cast<char>(text.size()));
        bytes.append(text);
        break;
    case Layout::Id:
        bytes.push_back(static_cast<char>(std::max(text.size(), kShortestId)));
        bytes.append(text);
        // The padding is 4 minus the text's size, or nothing from four characters on. An empty ID
        // becomes a length of 4 and four zero bytes.
        bytes.append(kShortestId - std::min(text.size(), kShortestId), '\0');
        break;
    }
    return bytes;
}

// The opcode right before a string that opens its statement: a message, Say's sound, AddTopic's
// topic, the actor of an explicit reference (0C 01). Found with it, a short string cannot be taken
// for bytes of another statement (" ", behind its 16-bit length, is also the start of " == 1" after
// a variable).
std::string_view opcodeBefore(ScriptStringKind kind) {
    switch (kind) {
    case ScriptStringKind::Message:
        // The length is given because the first byte is zero: a view made from the bare literal
        // would end there and be empty.
        return {"\x00\x10", 2};
    case ScriptStringKind::SaySound:
        return "\x1B\x11";
    case ScriptStringKind::Topic:
        return "\x22\x10";
    case ScriptStringKind::Actor:
        return "\x0C\x01";
    default:
        return {};
    }
}

char conditionOpcode(ScriptCondition condition) {
    switch (condition) {
    case ScriptCondition::If:
        return '\x06';
    case ScriptCondition::ElseIf:
        return '\x08';
    case ScriptCondition::While:
        return '\x0A';
    case ScriptCondition::None:
        break;
    }
    return '\0';
}

constexpr std::size_t kConditionHeaderSize = 4; // opcode (2 bytes), statement count, length

// The length byte counts what follows the four header bytes. It is read as unsigned, since a plain
// char may be signed and would turn 200 into a negative number.
std::size_t conditionEnd(std::string_view compiled, std::size_t header) {
    return header + kConditionHeaderSize + static_cast<unsigned char>(compiled[header + 3]);
}

// Where the header of the condition that holds `length` bytes at `at` starts: the nearest
// opcode of the condition's kind before it whose text reaches past them.
std::optional<std::size_t> conditionHeader(std::string_view compiled, std::size_t at,
                                           std::size_t length, ScriptCondition condition) {
    const char opcode = conditionOpcode(condition);
    // A length byte reaches at most 255 bytes past the header, so no header farther back than 4 +
    // 255 = 259 bytes can hold the string. For a string at 300 the search stops at 41.
    const std::size_t lowest = at > kConditionHeaderSize + kLongestBehindAByte
                                   ? at - kConditionHeaderSize - kLongestBehindAByte
                                   : 0;
    // The test comes before the decrement: the body sees at - 1 down to `lowest`, and the unsigned
    // index cannot wrap when `lowest` is 0.
    for (std::size_t header = at; header-- > lowest;) {
        // The first test keeps the whole header in front of the string, and so within the data. A
        // header at 10 with length byte 12 ends at 26, which holds 6 bytes at 20 but not 7.
        if (header + kConditionHeaderSize <= at && compiled[header] == opcode &&
            compiled[header + 1] == '\x01' && conditionEnd(compiled, header) >= at + length) {
            return header;
        }
    }
    return std::nullopt;
}

// The extended compilers' opcodes (0x38xx, 0x3Cxx), whose operands are byte offsets, as the
// second byte of a statement.
bool isExtendedOpcodeAt(std::string_view compiled, std::size_t statement) {
    // A condition may end the data, leaving no statement to look at.
    if (statement + 1 >= compiled.size()) {
        return false;
    }
    const char high = compiled[statement + 1];
    return high == '\x38' || high == '\x3C';
}

// Positions and lengths refer to the compiled data before any change, so edits can be gathered
// without shifting each other.
struct Edit {
    std::size_t at = 0;
    std::size_t length = 0;
    std::string bytes;
};

// Sums the growth of all the changed strings under one header, because they share its length byte.
struct Condition {
    std::size_t header = 0;
    std::int64_t growth = 0;
};

// Puts `data` in place of the record's first `tag` subrecord's data when it differs.
void replaceData(RecordStore& store, std::int32_t record, std::string_view tag,
                 std::string_view data) {
    const std::int32_t offset = findSubrecord(store, record, tag);
    if (offset == kNotFound) {
        return;
    }
    const Subrecord sub = *subrecordAt(store.block(record), offset);
    // Equal data is not written, which leaves the record untouched when there is nothing to
    // follow.
    if (recordBytes(store, record, sub.data()) != data) {
        replaceWholeSubrecordData(store, record, sub, data);
    }
}

} // namespace

// The reason travels as a number in `index`, so a reader of the notice has to cast it back to
// UnfollowedReason.
Notice scriptToRecompileNotice(const ScriptToRecompile& script) {
    return {.kind = NoticeKind::ScriptToRecompile,
            .subject = script.id,
            .index = static_cast<std::int64_t>(script.reason)};
}

std::optional<std::size_t> longestCompiledString(ScriptStringKind kind) {
    const std::optional<Layout> layout = layoutOf(kind);
    if (!layout) {
        return std::nullopt;
    }
    switch (*layout) {
    case Layout::TwoByteLength:
        return kLongestBehindTwoBytes;
    case Layout::Button:
        // The zero byte counts in the length: 254 characters give 255, the most a byte holds.
        return kLongestBehindAByte - 1;
    case Layout::ByteLength:
    case Layout::Id:
        break;
    }
    return kLongestBehindAByte;
}

// Returns new compiled data or the reason why there is none. It expects sources that differ, as an
// unchanged one leaves no edits and is answered with OlderThanSource.
std::variant<std::string, UnfollowedReason> followCompiledData(std::string_view compiledSource,
                                                               std::string_view compiled,
                                                               std::string_view source) {
    const std::vector<ScriptString> before = scanScriptStrings(compiledSource);
    const std::vector<ScriptString> after = scanScriptStrings(source);
    if (before.size() != after.size()) {
        return UnfollowedReason::OlderThanSource;
    }
    // The strings alone differ: the code of either source is the other's.
    if (callsExtendedFunctions(compiledSource) || isExtendedOpcodeAt(compiled, 0)) {
        return UnfollowedReason::AbsoluteOffsets;
    }
    std::vector<Edit> edits;
    std::vector<Condition> conditions;
    // Where the next search starts. Moving it past each string found keeps matches in source
    // order: of two messages "Hi", the second is searched for behind the first and not matched to
    // the same bytes.
    std::size_t from = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const ScriptString& string = before[i];
        if (after[i].kind != string.kind) {
            return UnfollowedReason::OlderThanSource;
        }
        const std::string_view old = compiledSource.substr(string.offset, string.length);
        const std::string_view now = source.substr(after[i].offset, after[i].length);
        const bool changed = old != now;
        const std::optional<Layout> layout = layoutOf(string.kind);
        // An unchanged string without a layout needs no edit, and `from` stays where it is.
        if (!layout) {
            if (changed) {
                return UnfollowedReason::OlderThanSource;
            }
            continue;
        }
        const std::string oldBytes = laidOut(*layout, old);
        const std::string_view opcode = opcodeBefore(string.kind);
        const std::size_t found = compiled.find(std::string(opcode) + oldBytes, from);
        // `at` is the start of the length, behind the opcode. A failed search is passed on as it
        // is, since adding to npos would wrap to a small, valid-looking offset.
        const std::size_t at = found == std::string_view::npos ? found : found + opcode.size();
        // A subtitle follows its sound.
        const bool inPlace = string.kind != ScriptStringKind::SaySubtitle || at == from;
        if (at == std::string_view::npos || !inPlace) {
            // An unchanged argument that is not found needs no edit and does not move `from`. A
            // changed one cannot be followed without its bytes.
            if (string.kind == ScriptStringKind::Argument && !changed) {
                continue;
            }
            return UnfollowedReason::OlderThanSource;
        }
        from = at + oldBytes.size();
        if (string.condition != ScriptCondition::None && string.kind != ScriptStringKind::Actor) {
            const std::optional<std::size_t> header =
                conditionHeader(compiled, at, oldBytes.size(), string.condition);
            if (!header) {
                return UnfollowedReason::OlderThanSource;
            }
            // This holds for unchanged strings as well: an extended statement behind the condition
            // has byte offsets as operands, which an edit elsewhere could make wrong.
            if (isExtendedOpcodeAt(compiled, conditionEnd(compiled, *header))) {
                return UnfollowedReason::AbsoluteOffsets;
            }
            if (changed) {
                // Measured on laid-out bytes, not on characters: an ID going from "ab" to "abcd"
                // takes five bytes before and after, so its growth is 0.
                const std::int64_t growth =
                    static_cast<std::int64_t>(laidOut(*layout, now).size()) -
                    static_cast<std::int64_t>(oldBytes.size());
                // Comparing with the last entry is enough to join neighbouring strings of one
                // condition, as strings come in ascending order. Growths of 3 and -1 under one
                // header become a single entry of 2.
                if (conditions.empty() || conditions.back().header != *header) {
                    conditions.push_back({*header, 0});
                }
                conditions.back().growth += growth;
            }
        }
        if (changed) {
            // Checked before the bytes are kept, because laidOut would silently cut the length.
            if (now.size() > longestCompiledString(string.kind).value_or(0)) {
                return UnfollowedReason::DoesNotFit;
            }
            edits.push_back({at, oldBytes.size(), laidOut(*layout, now)});
        }
    }
    if (edits.empty()) {
        // The sources differ elsewhere than in their strings.
        return UnfollowedReason::OlderThanSource;
    }
    for (const Condition& condition : conditions) {
        // The sum is made in 64 bits before it is narrowed: 30 with a growth of 5 becomes 35,
        // while 240 with a growth of 20 gives 260, which one byte cannot hold.
        const std::int64_t length =
            static_cast<unsigned char>(compiled[condition.header + 3]) + condition.growth;
        if (length < 0 || length > static_cast<std::int64_t>(kLongestBehindAByte)) {
            return UnfollowedReason::DoesNotFit;
        }
        edits.push_back({condition.header + 3, 1, std::string(1, static_cast<char>(length))});
    }
    // The length bytes were added last but lie in front of their strings. The copy below needs
    // ascending positions, or edit.at - copied would wrap.
    std::ranges::sort(edits, {}, &Edit::at);
    std::string followed;
    followed.reserve(compiled.size() + 64);
    std::size_t copied = 0;
    for (const Edit& edit : edits) {
        // Copies the untouched bytes up to the edit, then skips the old ones. With 20 bytes and an
        // edit at 8 replacing 3 by 5, it takes 0 to 7, the new 5, then 11 to 19: 22 bytes.
        followed.append(compiled.substr(copied, edit.at - copied));
        followed.append(edit.bytes);
        copied = edit.at + edit.length;
    }
    followed.append(compiled.substr(copied));
    return followed;
}

// Works from the loaded block each time, not from the result of an earlier call, so repeated
// changes of the source do not pile up in the compiled data.
ScriptFollowing followScriptSource(RecordStore& store, std::int32_t record) {
    const std::string_view loaded = store.loadedBlock(record);
    const std::optional<std::string_view> loadedSource = subrecordDataIn(loaded, "SCTX");
    const std::optional<std::string_view> source = subrecordDataIn(store.block(record), "SCTX");
    // Without a source on both sides there is nothing to compare, and the record stays as it is.
    if (!loadedSource || !source) {
        return {};
    }
    const std::string_view compiledSource = *loadedSource;
    const std::string loadedCompiled(subrecordDataIn(loaded, "SCDT").value_or(std::string_view{}));
    const std::string loadedHeader(subrecordDataIn(loaded, "SCHD").value_or(std::string_view{}));
    ScriptFollowing following;
    // These start as loaded and keep that value when the source is unchanged or cannot be
    // followed.
    std::string compiled = loadedCompiled;
    std::string header = loadedHeader;
    const std::string now(*source);
    if (now != compiledSource) {
        std::variant<std::string, UnfollowedReason> followed =
            followCompiledData(compiledSource, loadedCompiled, now);
        if (std::string* data = std::get_if<std::string>(&followed)) {
            compiled = std::move(*data);
            // The size takes four bytes from offset 44, so a header shorter than 48 bytes is left
            // alone.
            if (header.size() >= static_cast<std::size_t>(kCompiledSizeOffset + 4)) {
                writeInt32(header, kCompiledSizeOffset, static_cast<std::int32_t>(compiled.size()));
            }
        } else {
            following.toRecompile =
                ScriptToRecompile{scriptName(store, record), std::get<UnfollowedReason>(followed)};
        }
    }
    // Tells whether the data differs from the loaded data, not whether this call changed the
    // record.
    following.compiledChanged = compiled != loadedCompiled;
    // Written on every path from here, so a source set back to its loaded text, or one that can no
    // longer be followed, also undoes what an earlier call had put in.
    replaceData(store, record, "SCDT", compiled);
    replaceData(store, record, "SCHD", header);
    return following;
}

} // namespace tradorel
