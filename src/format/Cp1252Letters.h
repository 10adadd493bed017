#pragma once

namespace tradorel {

// The letters of words in Windows-1252 texts: the ASCII letters, the accented capitals and small
// letters from 0xC0 on (but the signs × and ÷), and those the code page places among its marks:
// Š Œ Ž š œ ž Ÿ. The spell checker's words are made of these: ƒ ª µ º, which Unicode counts as
// letters too, stand in the game's texts as signs (the florin, the ordinals of "1º", the micro of
// "µm"), and a word holding one would be reported misspelt.
constexpr bool isCp1252WordLetter(unsigned char byte) {
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
        return true;
    }
    if (byte >= 0xC0) {
        return byte != 0xD7 && byte != 0xF7;
    }
    switch (byte) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F: // Š Œ Ž š œ ž Ÿ
        return true;
    default:
        return false;
    }
}

// Every byte of Windows-1252 that Unicode counts as a letter: the word letters and ƒ ª µ º. The
// suggestions cut texts into words of these and the digits.
constexpr bool isCp1252Letter(unsigned char byte) {
    return isCp1252WordLetter(byte) || byte == 0x83 || byte == 0xAA || byte == 0xB5 ||
           byte == 0xBA; // ƒ ª µ º
}

} // namespace tradorel
