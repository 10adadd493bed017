/*
 * Builds plugin files in memory, byte by byte, and gives tests the file helpers to store and
 * compare them. A RecordBuilder gathers tagged subrecords with their sizes, and a PluginBuilder
 * keeps such records in order. The header is put together only when bytes() is called, so the
 * master flag, description, dependencies and count can be set before or after the records are
 * added.
 */
#include "support/PluginBuilder.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace tradorel::test {

std::string z(std::string_view text) {
    std::string data(text);
    data.push_back('\0');
    return data;
}

std::string padded(std::string_view text, std::size_t width) {
    std::string field(text);
    // resize also cuts a longer text, so the field is exactly `width` bytes; a text that fills it
    // has no zero byte at its end.
    field.resize(width, '\0');
    return field;
}

std::string scriptHeader(std::string_view name) {
    return padded(name, 32) + std::string(20, '\0');
}

std::string le32(std::int32_t value) {
    std::string bytes(4, '\0');
    // The shifts work on the unsigned value, so negative numbers give their two's complement
    // bytes. 300 (0x12C) becomes 2C 01 00 00.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return bytes;
}

RecordBuilder& RecordBuilder::sub(std::string_view tag, std::string_view data) {
    data_.append(tag);
    // The size counts the data alone, without the tag or itself: text("NAME", "ab") states 3, the
    // two letters and their zero byte.
    data_ += le32(static_cast<std::int32_t>(data.size()));
    data_.append(data);
    return *this;
}

RecordBuilder& RecordBuilder::raw(std::string_view bytes) {
    data_.append(bytes);
    return *this;
}

std::string RecordBuilder::bytes() const {
    std::string record = tag_;
    // The size leaves out this 16-byte record header: the tag, the size and two zero numbers.
    record += le32(static_cast<std::int32_t>(data_.size()));
    record += le32(0);
    record += le32(0);
    return record + data_;
}

std::string headerRecord(std::int32_t fileType, std::int32_t recordCount,
                         std::string_view description, std::string_view moreSubrecords) {
    // The fields add up to 4 + 4 + 32 + 256 + 4 = 300 bytes. The file type lands at byte 28 of the
    // file: 16 for the record header, 8 for the subrecord's tag and size, 4 for the version.
    std::string hedr;
    hedr += std::string("\x66\x66\xA6\x3F", 4); // version 1.3
    hedr += le32(fileType);
    hedr += std::string(32, '\0'); // author
    hedr += padded(description, 256);
    hedr += le32(recordCount);
    RecordBuilder header("TES3");
    header.sub("HEDR", hedr);
    header.raw(moreSubrecords);
    return header.bytes();
}

PluginBuilder& PluginBuilder::master(bool isMaster) {
    master_ = isMaster;
    return *this;
}

PluginBuilder& PluginBuilder::description(std::string_view text) {
    description_ = text;
    return *this;
}

PluginBuilder& PluginBuilder::dependsOn(std::string_view masterFile, std::int64_t masterSize) {
    RecordBuilder entries("");
    entries.text("MAST", masterFile);
    // The 64-bit size is written as its low half, then its high half, which makes eight
    // little-endian bytes.
    entries.sub("DATA", le32(static_cast<std::int32_t>(masterSize)) +
                            le32(static_cast<std::int32_t>(masterSize >> 32)));
    // The empty tag leaves a record header of three 4-byte numbers, hence 12 rather than 16.
    masters_ += entries.bytes().substr(12); // the subrecords without a record header
    return *this;
}

PluginBuilder& PluginBuilder::declaredCount(std::int32_t count) {
    declaredCount_ = count;
    return *this;
}

RecordBuilder& PluginBuilder::record(std::string tag) {
    // A deque keeps references to its elements valid when more are added at the end, so a caller
    // may go on filling an earlier record after starting another.
    return records_.emplace_back(std::move(tag));
}

RecordBuilder& PluginBuilder::object(std::string tag, std::string_view id, std::string_view name) {
    return record(std::move(tag)).text("NAME", id).text("FNAM", name);
}

RecordBuilder& PluginBuilder::topic(std::string_view name, char type) {
    // `type` is the byte's value, not a digit: a journal is '\x04', not '4'.
    return record("DIAL").text("NAME", name).sub("DATA", std::string(1, type));
}

RecordBuilder& PluginBuilder::line(std::string_view id, std::string_view previous,
                                   std::string_view next) {
    return record("INFO")
        .text("INAM", id)
        .text("PNAM", previous)
        .text("NNAM", next)
        .sub("DATA", std::string(12, '\0'));
}

std::string PluginBuilder::bytes() const {
    // The default count is that of the added records; the header record is not counted.
    std::string file = headerRecord(
        master_ ? 1 : 0, declaredCount_.value_or(static_cast<std::int32_t>(records_.size())),
        description_, masters_);
    for (const RecordBuilder& record : records_) {
        file += record.bytes();
    }
    return file;
}

void PluginBuilder::write(const std::filesystem::path& file) const {
    writeFile(file, bytes());
}

std::string firstDifference(std::string_view actual, std::string_view expected) {
    std::size_t at = 0;
    // When one string begins with the other, `at` stops at the shorter one's size and that side's
    // excerpt is empty.
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    auto show = [at](std::string_view bytes) {
        std::string text;
        for (std::size_t i = at; i < bytes.size() && i < at + 24; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            text += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c))
                                       : "\\x" + std::to_string(c);
        }
        return text;
    };
    return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
           ", first difference at " + std::to_string(at) + ": [" + show(actual) + "] vs [" +
           show(expected) + "]";
}

std::string readFile(const std::filesystem::path& file) {
    // Binary mode keeps line ends as they are on Windows. A file that cannot be opened gives an
    // empty string, just like an empty file.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, since the stream stays in its failed state. Missing parent
    // folders are not created.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

TempDir::TempDir() {
    // The counter keeps folders of one process apart; the random number does so between processes
    // running at once.
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("tradorel-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code a failed removal is not thrown, which from a destructor would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path corpusDir() {
    std::error_code ignored;
    const std::filesystem::path dir = TRADOREL_CORPUS_DIR;
    return std::filesystem::is_directory(dir, ignored) ? dir : std::filesystem::path();
}

} // namespace tradorel::test
