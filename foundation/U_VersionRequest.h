#pragma once

// The version banner is printed at most once per process, however often it is asked for.
void PrintVersion(char const* text);

// Prints the banner for any word after the first whose first four characters are "-ver" in any
// case.
void VersionRequest(int count, char const** words, char const* text);
