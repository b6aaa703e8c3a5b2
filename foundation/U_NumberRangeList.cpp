#include "foundation/U_NumberRangeList.h"

#include "foundation/U_Conversions.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace {

// A range this long is almost certainly a typing error; it is cut rather than filling memory.
constexpr long long largestRangeSpan = 20000;
constexpr int truncatedRangeSpan = 19999;

char const digits[] = "0123456789";

int numberOf(U_String const& text, U_String::size_type begin, U_String::size_type end)
{
    return _LC_cast_class<int, std::string>::lexical_cast(text.substr(begin, end - begin));
}

}  // namespace

void U_NumberRangeList::parseRangeList(U_String const& text)
{
    U_String::size_type position = 0;
    while (position < text.size()) {
        auto end = text.find_first_not_of(digits, position);
        if (end == U_String::npos || text[end] != '-') {
            end = end == U_String::npos ? text.size() : end;
            m_target.push_back(numberOf(text, position, end));
        } else {
            int const lower = numberOf(text, position, end);
            auto const upperBegin = end + 1;
            end = text.find_first_not_of(digits, upperBegin);
            end = end == U_String::npos ? text.size() : end;
            appendRange(lower, numberOf(text, upperBegin, end));
        }
        // The character after a number separates it from the next, whatever it is.
        position = end + 1;
    }
}

void U_NumberRangeList::appendRange(int lower, int upper)
{
    if (upper < lower) {
        std::swap(lower, upper);
    }
    if (static_cast<long long>(upper) - lower > largestRangeSpan) {
        std::cerr << "\n\nWARNING: configured number range " << lower << "-" << upper << " "
                  << "is too large.\n"
                  << "WARNING: Will truncate range to " << lower << "-"
                  << lower + truncatedRangeSpan << ".\n\n"
                  << std::endl;
        upper = lower + truncatedRangeSpan;
    }
    // Reserving just what this range needs would copy the whole list for every range, which
    // made many short ranges quadratic; a shortfall at least doubles the room instead.
    std::size_t const needed = m_target.size() + static_cast<std::size_t>(upper - lower) + 1;
    if (needed > m_target.capacity())
        m_target.reserve(std::max(needed, 2 * m_target.capacity()));
    // Counted in a wider type so that a range ending at the largest int ends there.
    for (long long value = lower; value <= upper; ++value) {
        m_target.push_back(static_cast<int>(value));
    }
}

std::istream& operator>>(std::istream& in, U_NumberRangeList list)
{
    U_String word;
    in >> word;
    if (!word.empty()) {
        list.parseRangeList(word);
    }
    return in;
}
