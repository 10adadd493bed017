#include "translation/Marker.h"

#include <gtest/gtest.h>
#include <string>

namespace tradorel {
namespace {

// The letters the TSV files and the window show: each marker has its own, read back as the same
// marker; any other text is no marker.
TEST(Marker, EachLetterReadsBackAsItsMarkerAndOtherTextsAreRefused) {
    const struct {
        Marker marker;
        std::string letter;
    } known[] = {
        {Marker::None, ""},    {Marker::Dictionary, "V"}, {Marker::External, "T"},
        {Marker::Edited, "*"}, {Marker::Nameless, "N"},   {Marker::Changed, "M"},
    };
    for (const auto& c : known) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(markerText(c.marker), c.letter);
        EXPECT_EQ(markerFromText(c.letter), c.marker);
    }
    const std::string refused[] = {"v", "t", "n", "X", "VV", " T", "T ", std::string(1, '\0')};
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        EXPECT_EQ(markerFromText(text), std::nullopt);
    }
}

} // namespace
} // namespace tradorel
