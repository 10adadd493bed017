/*
 * Builds a script's source text and its compiled bytes side by side, so that tests get a matching
 * pair. Statements pass through statement(), which extends both and counts the statement in the
 * innermost open block. Variables have to be declared before a message box names them, and each
 * ifPCCell needs its endIf. addTo then stores header, variable names, compiled bytes and source as
 * one record.
 */
#include "support/ScriptBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace tradorel::test {
namespace {

std::string le16(std::size_t value) {
    // Low byte first, and only the lowest 16 bits are kept: 300 gives 2C 01.
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::string quotedText(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace

ScriptBuilder::ScriptBuilder(std::string name) : name_(std::move(name)) {
    source_ = "Begin " + name_ + "\r\n";
}

std::string ScriptBuilder::compiledId(std::string_view id) {
    // The length byte is at least 4, and shorter names are filled up with zero bytes: "ab" gives
    // 04 a b 00 00, while "Old Cave" gives 08 and its eight letters. Taking the minimum keeps the
    // unsigned subtraction from going below zero.
    std::string bytes(1, static_cast<char>(std::max<std::size_t>(id.size(), 4)));
    bytes.append(id);
    bytes.append(4 - std::min<std::size_t>(id.size(), 4), '\0');
    return bytes;
}

void ScriptBuilder::statement(std::string_view source, std::string_view compiled) {
    if (!openBlocks_.empty()) {
        // openBlocks_ holds offsets into compiled_, which stay right when the string grows and
        // moves its bytes.
        ++compiled_[openBlocks_.back()];
    }
    source_ += std::string(source) + "\r\n";
    compiled_ += compiled;
}

ScriptBuilder& ScriptBuilder::shortVariable(std::string name) {
    // A declaration adds nothing to the compiled bytes, but its place in the order becomes the
    // number messageBox writes for it.
    source_ += "short " + name + "\r\n";
    shorts_.push_back(std::move(name));
    return *this;
}

ScriptBuilder& ScriptBuilder::messageBox(std::string_view message,
                                         const std::vector<std::string>& variables,
                                         const std::vector<std::string>& buttons) {
    std::string source = "MessageBox " + quotedText(message);
    // The explicit length is needed because the code starts with a zero byte, which would end a
    // plain literal at once.
    std::string compiled = std::string("\x00\x10", 2) + le16(message.size()) + std::string(message);
    compiled.push_back(static_cast<char>(variables.size()));
    for (const std::string& variable : variables) {
        const auto found = std::find(shorts_.begin(), shorts_.end(), variable);
        if (found == shorts_.end()) {
            throw std::invalid_argument("no such variable: " + variable);
        }
        source += " " + variable;
        // Variables are numbered from 1: the second one declared is written as s 02 00.
        compiled += "s" + le16(static_cast<std::size_t>(found - shorts_.begin()) + 1);
    }
    compiled.push_back(static_cast<char>(buttons.size()));
    for (const std::string& button : buttons) {
        source += " " + quotedText(button);
        // The length includes the zero byte: "Yes" is written as 04 Y e s 00.
        compiled.push_back(static_cast<char>(button.size() + 1));
        compiled += button;
        compiled.push_back('\0');
    }
    statement(source, compiled);
    return *this;
}

ScriptBuilder& ScriptBuilder::say(std::string_view sound, std::string_view subtitle) {
    std::string compiled = "\x1B\x11";
    compiled.push_back(static_cast<char>(sound.size()));
    // The sound's length takes one byte, the subtitle's takes two.
    compiled += std::string(sound) + le16(subtitle.size()) + std::string(subtitle);
    statement("Say " + quotedText(sound) + " " + quotedText(subtitle), compiled);
    return *this;
}

ScriptBuilder& ScriptBuilder::addTopic(std::string_view topic) {
    std::string compiled = "\x22\x10";
    compiled.push_back(static_cast<char>(topic.size()));
    statement("AddTopic " + quotedText(topic), compiled + std::string(topic));
    return *this;
}

ScriptBuilder& ScriptBuilder::ifPCCell(std::string_view cell) {
    const std::string condition = " X\x12\x11 c" + compiledId(cell) + " == 1";
    std::string compiled = std::string("\x06\x01\x00", 3);
    compiled.push_back(static_cast<char>(condition.size()));
    statement("if ( GetPCCell " + quotedText(cell) + " == 1 )", compiled + condition);
    // Points at the zero byte before the condition's length, which is the block's statement count.
    // With a 16-byte condition the statement is 20 bytes long, and 20 - 16 - 2 = 2 is that byte.
    // Pushing after statement() counts the "if" in the block around it, not in its own.
    openBlocks_.push_back(compiled_.size() - condition.size() - 2);
    return *this;
}

ScriptBuilder& ScriptBuilder::endIf() {
    // Closing the block first keeps "endif" out of its count; an enclosing block counts it
    // instead. A block must be open here, as pop_back on an empty vector is undefined.
    openBlocks_.pop_back();
    statement("endif", "\x09\x01");
    return *this;
}

ScriptBuilder& ScriptBuilder::line(std::string_view source, std::string_view compiled) {
    statement(source, compiled);
    return *this;
}

std::string ScriptBuilder::source() const {
    // The closing word is added to the returned copy only, so more statements can still follow.
    return source_ + "End";
}

std::string ScriptBuilder::compiled() const {
    return compiled_ + "\x01\x01";
}

std::string ScriptBuilder::header() const {
    std::size_t names = 0;
    for (const std::string& name : shorts_) {
        // One more for each name's zero byte, to match the SCVR data that addTo writes: "a" and
        // "bc" make 5.
        names += name.size() + 1;
    }
    return padded(name_, 32) + le32(static_cast<std::int32_t>(shorts_.size())) + le32(0) + le32(0) +
           le32(static_cast<std::int32_t>(compiled().size())) +
           le32(static_cast<std::int32_t>(names));
}

RecordBuilder& ScriptBuilder::addTo(PluginBuilder& plugin) const {
    RecordBuilder& record = plugin.record("SCPT");
    record.sub("SCHD", header());
    // Without variables the SCVR subrecord is left out altogether, and the header states zero for
    // both the count and the names' size.
    if (!shorts_.empty()) {
        std::string names;
        for (const std::string& name : shorts_) {
            names += z(name);
        }
        record.sub("SCVR", names);
    }
    return record.sub("SCDT", compiled()).sub("SCTX", source());
}

} // namespace tradorel::test
