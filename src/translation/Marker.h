#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace tradorel {

// How a row or a long text got its French text.
enum class Marker : std::uint8_t {
    None,       // not translated
    Dictionary, // by a shipped dictionary
    External,   // by the external database
    Edited,     // by the user, not saved yet
    Nameless,   // nothing to translate
    // A long text whose English text is not the one its dictionary translates (the plugin
    // changed it): the translation is offered, not applied.
    Changed,
};

// Each marker with the letter a tab, the text window and the command line's TSV files show for
// it ("" for None).
inline constexpr std::array<std::pair<Marker, std::string_view>, 6> kMarkerLetters = {{
    {Marker::None, ""},
    {Marker::Dictionary, "V"},
    {Marker::External, "T"},
    {Marker::Edited, "*"},
    {Marker::Nameless, "N"},
    {Marker::Changed, "M"},
}};

// True when a row's Nom VF holds a French name; a row left untranslated holds its English name,
// and a nameless row none.
constexpr bool holdsFrenchName(Marker marker) {
    return marker != Marker::None && marker != Marker::Nameless;
}

constexpr std::string_view markerText(Marker marker) {
    for (const auto& [each, letter] : kMarkerLetters) {
        if (each == marker) {
            return letter;
        }
    }
    return "";
}

// The marker a letter stands for; nothing for a text that is no marker's.
constexpr std::optional<Marker> markerFromText(std::string_view text) {
    for (const auto& [marker, letter] : kMarkerLetters) {
        if (letter == text) {
            return marker;
        }
    }
    return std::nullopt;
}

} // namespace tradorel
