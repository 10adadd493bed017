#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tradorel::test {

// A name subrecord's data: the text and its terminating zero byte.
std::string z(std::string_view text);
// Four little-endian bytes.
std::string le32(std::int32_t value);
// A fixed field: the text padded with zero bytes to `width` (a rank name, a script name).
std::string padded(std::string_view text, std::size_t width);
// A script's SCHD: its name in 32 bytes, then zero counts and sizes.
std::string scriptHeader(std::string_view name);

// One record of a built plugin: a tag and its subrecords, in order.
class RecordBuilder {
  public:
    explicit RecordBuilder(std::string tag) : tag_(std::move(tag)) {}
    RecordBuilder& sub(std::string_view tag, std::string_view data);
    // A name subrecord (NAME, FNAM, DNAM...): the text plus its zero byte.
    RecordBuilder& text(std::string_view tag, std::string_view text) { return sub(tag, z(text)); }
    // Raw bytes after the subrecords (to build damaged records).
    RecordBuilder& raw(std::string_view bytes);
    std::string bytes() const;

  private:
    std::string tag_;
    std::string data_;
};

// A plugin file: the header record, then the records in the order they were added.
class PluginBuilder {
  public:
    PluginBuilder& master(bool isMaster = true);
    // The description in the header (the launcher's), zero-padded to 256 bytes.
    PluginBuilder& description(std::string_view text);
    // A master the plugin depends on: a MAST entry and its DATA (the master's size) after HEDR.
    PluginBuilder& dependsOn(std::string_view masterFile, std::int64_t masterSize = 0);
    // The record count the header states; by default the true count.
    PluginBuilder& declaredCount(std::int32_t count);
    RecordBuilder& record(std::string tag);
    // Shorthand for an object: NAME id, FNAM name.
    RecordBuilder& object(std::string tag, std::string_view id, std::string_view name);
    // A dialogue topic: DIAL with NAME `name` and the DATA of its type (0 a topic, 1 a voice,
    // 2 a greeting, 3 a persuasion, 4 a journal).
    RecordBuilder& topic(std::string_view name, char type = '\0');
    // A line of the topic before it: INFO with INAM `id`, PNAM `previous`, NNAM `next` and a DATA
    // of zeros; its other subrecords follow.
    RecordBuilder& line(std::string_view id, std::string_view previous = "",
                        std::string_view next = "");
    std::string bytes() const;
    void write(const std::filesystem::path& file) const;
    std::size_t recordCount() const { return records_.size(); }

  private:
    bool master_ = false;
    std::string description_;
    std::string masters_; // the header's MAST and DATA subrecords
    std::optional<std::int32_t> declaredCount_;
    std::deque<RecordBuilder> records_;
};

// The header record alone, with a given file type, count and description, then
// `moreSubrecords` (whole subrecords, the masters' MAST and DATA).
std::string headerRecord(std::int32_t fileType, std::int32_t recordCount,
                         std::string_view description = {}, std::string_view moreSubrecords = {});

// Where two byte strings first differ, with a few bytes of each, for a failure message.
std::string firstDifference(std::string_view actual, std::string_view expected);

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, std::string_view bytes);

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// The real plugins of the test corpus; empty when the corpus is not beside the sources.
std::filesystem::path corpusDir();

} // namespace tradorel::test
