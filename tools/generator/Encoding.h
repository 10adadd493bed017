#pragma once

// Byte layouts the generator writes: plugin records and subrecords, and the length-prefixed
// strings of the .dat files. Kept free of the core so the data are built independently of the
// code that reads them.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tradorel::gen {

inline void appendLe32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

inline std::string le32(std::uint32_t value) {
    std::string out;
    appendLe32(out, value);
    return out;
}

inline std::string float32(float value) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return le32(bits);
}

// A text padded with zero bytes (or cut) to a fixed width, as in fixed-size header fields.
inline std::string fixedText(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, '\0');
    return out;
}

// One record under construction: a tag, then subrecords appended in order.
class RecordWriter {
  public:
    explicit RecordWriter(std::string_view tag) : tag_(tag) {}

    RecordWriter& sub(std::string_view tag, std::string_view data) {
        data_.append(tag);
        appendLe32(data_, static_cast<std::uint32_t>(data.size()));
        data_.append(data);
        return *this;
    }
    // A zero-terminated text subrecord (NAME, FNAM, DNAM, ANAM...): its size counts the zero.
    RecordWriter& text(std::string_view tag, std::string_view text) {
        data_.append(tag);
        appendLe32(data_, static_cast<std::uint32_t>(text.size() + 1));
        data_.append(text);
        data_.push_back('\0');
        return *this;
    }
    RecordWriter& int32(std::string_view tag, std::uint32_t value) { return sub(tag, le32(value)); }

    // Appends the finished record (16-byte header, then the data) to `out`.
    void appendTo(std::string& out, std::uint32_t flags = 0) const {
        out.append(tag_);
        appendLe32(out, static_cast<std::uint32_t>(data_.size()));
        appendLe32(out, 0);
        appendLe32(out, flags);
        out.append(data_);
    }

  private:
    std::string tag_;
    std::string data_;
};

// .dat files: a 4-byte little-endian count, then the text bytes.
inline void appendDatString(std::string& out, std::string_view text) {
    appendLe32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

inline void appendDatPair(std::string& out, std::string_view first, std::string_view second) {
    appendDatString(out, first);
    appendDatString(out, second);
}

} // namespace tradorel::gen
