#pragma once

#include <string_view>

// The text a default C++ stream writes for a double: six significant digits, trailing zeros
// dropped, exponent notation below 0.0001 and from 1000000 up. The bytes are exactly those of
// std::to_chars(general, 6); the charts write millions of such numbers, so the common magnitudes
// take a short path of their own.
class U_DoubleText {
public:
    explicit U_DoubleText(double value);

    std::string_view view() const { return std::string_view(m_text, m_size); }

private:
    // "-1.23457e-308" is the longest text.
    char m_text[16];
    unsigned char m_size;
};
