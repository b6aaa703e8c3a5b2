#pragma once

#include <string>

// Codec and locale names compare without regard to the case of ASCII letters only: bytes of
// other scripts must come through unchanged whatever the process locale says about them.
inline std::string asciiUpperCased(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}
