#pragma once

#include "support/PluginBuilder.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel::test {

// A script as the game's editor leaves it: its source (SCTX, lines ending in CR LF) and, beside
// each statement, the compiled data the original compiler makes of it (SCDT), with the counts
// and sizes of its header (SCHD) and its variables' names (SCVR).
class ScriptBuilder {
  public:
    explicit ScriptBuilder(std::string name);

    // "short name": a local variable, numbered from 1.
    ScriptBuilder& shortVariable(std::string name);
    // MessageBox "message" variables... "button"...: 00 10, a 16-bit length and the message,
    // the count of variables and each ('s' and its 16-bit number), the count of buttons and
    // each as a byte (its length + 1), its text and a zero byte.
    ScriptBuilder& messageBox(std::string_view message, const std::vector<std::string>& variables,
                              const std::vector<std::string>& buttons);
    // Say "sound" "subtitle": 1B 11, a byte of length and the sound, a 16-bit length and the
    // subtitle.
    ScriptBuilder& say(std::string_view sound, std::string_view subtitle);
    // AddTopic "topic": 22 10, a byte of length and the topic.
    ScriptBuilder& addTopic(std::string_view topic);
    // if ( GetPCCell "cell" == 1 ): 06 01, the count of the block's statements, the length of
    // the condition, then the condition as text: " X", GetPCCell's opcode 12 11, " c", the cell
    // as an ID (a byte of length, padded to four bytes) and " == 1".
    ScriptBuilder& ifPCCell(std::string_view cell);
    // endif: 09 01.
    ScriptBuilder& endIf();
    // Any other statement, its source line and its compiled bytes.
    ScriptBuilder& line(std::string_view source, std::string_view compiled);

    std::string source() const;   // ends with "End"
    std::string compiled() const; // ends with End's 01 01
    std::string header() const;
    // A SCPT record: SCHD, SCVR when there are variables, SCDT, SCTX.
    RecordBuilder& addTo(PluginBuilder& plugin) const;

    // An ID as the compiler lays it out: a byte of length and the name, padded with zero bytes
    // to four bytes (the byte then says 4).
    static std::string compiledId(std::string_view id);

  private:
    void statement(std::string_view source, std::string_view compiled);

    std::string name_;
    std::vector<std::string> shorts_;
    std::string source_;
    std::string compiled_;
    std::vector<std::size_t> openBlocks_; // where each open if's statement count is
};

} // namespace tradorel::test
