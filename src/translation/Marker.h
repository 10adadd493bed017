#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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

// The letter a tab, the text window and the command line's TSV files show for a marker
// ("" for None).
constexpr std::string_view markerText(Marker marker) {
    switch (marker) {
    case Marker::None:
        return "";
    case Marker::Dictionary:
        return "V";
    case Marker::External:
        return "T";
    case Marker::Edited:
        return "*";
    case Marker::Nameless:
        return "N";
    case Marker::Changed:
        return "M";
    }
    return "";
}

// The marker a letter stands for; nothing for a text that is no marker's.
constexpr std::optional<Marker> markerFromText(std::string_view text) {
    for (const Marker marker : {Marker::None, Marker::Dictionary, Marker::External, Marker::Edited,
                                Marker::Nameless, Marker::Changed}) {
        if (markerText(marker) == text) {
            return marker;
        }
    }
    return std::nullopt;
}

} // namespace tradorel
