/*
 * Owns the C string array. build copies each text with strdup into a zero-filled new[] array, and
 * reset frees each text and then deletes the array.
 */
#include "options/C_TextArray.h"

#include <cstdlib>
#include <cstring>
#include <new>

C_TextArray::~C_TextArray()
{
    reset();
}

char** C_TextArray::build(std::vector<U_String> const& texts)
{
    reset();
    // The array is value-initialised, so the closing entry and any slots left after a failed
    // strdup are null and end reset's loop.
    m_array = new char*[texts.size() + 1]();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        m_array[i] = strdup(texts[i].c_str());
        if (m_array[i] == nullptr) {
            reset();
            throw std::bad_alloc();
        }
    }
    return m_array;
}

void C_TextArray::reset()
{
    if (m_array == nullptr) {
        return;
    }
    for (char** text = m_array; *text != nullptr; ++text) {
        std::free(*text);
    }
    delete[] m_array;
    m_array = nullptr;
}
