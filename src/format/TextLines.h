#pragma once

#include <string_view>

namespace tradorel {

// Hands out the lines of a text one by one, each without its LF and the CR before it. A text
// that ends with LF has no empty line after it; an empty text has no line.
class LineReader {
  public:
    explicit LineReader(std::string_view text) : rest_(text) {}

    bool next(std::string_view& line) {
        if (rest_.empty()) {
            return false;
        }
        const auto end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        return true;
    }

  private:
    std::string_view rest_;
};

} // namespace tradorel
