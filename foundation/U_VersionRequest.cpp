/*
 * Prints the version banner on request, at most once per process, as a flag records the first
 * print.
 */
#include "foundation/U_VersionRequest.h"

#include "foundation/U_Conversions.h"

#include <iostream>

namespace {

bool versionPrinted = false;

}  // namespace

void PrintVersion(char const* text)
{
    if (versionPrinted) {
        return;
    }
    versionPrinted = true;
    if (text) {
        std::cout << text;
    }
}

void VersionRequest(int count, char const** words, char const* text)
{
    // Starts at 1: the first word is never examined.
    for (int i = 1; i < count; ++i) {
        if (words[i] && U_strnicmp(words[i], "-ver", 4) == 0) {
            PrintVersion(text);
        }
    }
}
