/*
 * Reads an option's value as the next stream line with one leading "=" stripped, and converts
 * between characters and byte values.
 */
#include "frame/C_ExpectArg.h"

#include <string>

#include "frame/C_CmdArgExceptions.h"

U_String expectArg(U_String const& option, std::istream& in)
{
    U_String line;
    if (!std::getline(in, line))
        throw C_ValueExpectedException(option);
    if (!line.empty() && line.front() == '=')
        line.erase(0, 1);
    return line;
}

int CharToInt(char c)
{
    return static_cast<unsigned char>(c);
}

char IntToChar(int i)
{
    // Example: 300 & 0xFF is 44, and -1 gives 255.
    return static_cast<char>(static_cast<unsigned char>(i & 0xFF));
}
