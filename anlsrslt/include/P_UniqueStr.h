#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

// Names, scopes and type texts of the model are stored once for the whole run: equal texts give
// equal pointers, so the model compares and keys them by pointer. A stored text is never freed
// nor changed, and it ends with a NUL.
char const* P_createUniqueStr(char const* text);
// The reader's form: the view is taken up to its first NUL, as the C text above would be.
char const* P_createUniqueStr(std::string_view text);

// The position of a stored text in the order texts were first stored (0 for the first). Defined
// only for pointers that P_createUniqueStr returned.
std::uint32_t P_getUniqueStrRank(char const* unique);

// Orders stored texts by their first storing, so that containers keyed by them iterate in the
// same order in every run with the same input, whatever addresses the allocator hands out.
// A null pointer comes first.
struct P_UniqueStrLess {
    bool operator()(char const* a, char const* b) const
    {
        if (!a || !b) {
            return !a && b;
        }
        return P_getUniqueStrRank(a) < P_getUniqueStrRank(b);
    }
};

// Reads one blank-separated word and stores it; a failed read stores the empty text and leaves
// the stream's failure state to the caller.
void operator>>(std::istringstream& in, char const*& target);
