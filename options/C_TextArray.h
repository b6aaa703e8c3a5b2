#pragma once

#include <utility>
#include <vector>

#include "foundation/U_String.h"

// A null-terminated array of NUL-terminated texts for callers that want plain C strings. The
// array and its texts belong to this object; a copy starts without an array of its own, so two
// options never release one array twice.
class C_TextArray {
public:
    C_TextArray() = default;
    C_TextArray(C_TextArray const&) {}
    C_TextArray& operator=(C_TextArray const&) = delete;
    ~C_TextArray();

    char** get() const { return m_array; }
    // Replaces any array held with copies of the texts and a closing null entry.
    char** build(std::vector<U_String> const& texts);
    void reset();

    void swap(C_TextArray& other) noexcept { std::swap(m_array, other.m_array); }

private:
    char** m_array = nullptr;
};
