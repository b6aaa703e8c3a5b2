/*
 * Defines suppression records, message-number keys parsed from their range texts, and an ordering
 * of records by content. Each record gets a serial from a counter when it is made. M_MessageKey
 * turns pairs of range texts into number ranges and answers membership.
 * M_SuppressionRecordContentLess orders two records by their locations, then kind, tag and message
 * texts.
 */
#include "M_SuppressionRecord.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "foundation/U_LocationOrder.h"

namespace {

unsigned long long nextSerial()
{
    // Counts from 1 for the whole process, so each new record's serial is one above the previous
    // one.
    static unsigned long long serial = 0;
    return ++serial;
}

}  // namespace

M_SuppressionRecord::M_SuppressionRecord(unsigned int kind, U_Location const& tagLocation,
                                         U_String const& tag, MessageTexts const& messages,
                                         U_Location const& startLocation,
                                         U_Location const& endLocation)
    : m_serial(nextSerial()),
      m_kind(kind),
      m_tagLocation(tagLocation),
      m_tag(tag),
      m_messages(messages),
      m_startLocation(startLocation),
      m_endLocation(endLocation)
{
}

M_SuppressionRecord::~M_SuppressionRecord() = default;

namespace {

// The leading decimal number of a text as atoi reads it, 0 when there is none; a number beyond
// the int range is held at the nearest bound rather than wrapped.
int leadingNumber(U_String const& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 keeps the value in range while still letting a negative number
        // reach INT_MIN. Examples: " +42x" gives 42, "-99999999999" gives INT_MIN, "99999999999"
        // gives INT_MAX, and "abc" gives 0.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

bool M_MessageKey::covers(int n) const
{
    for (Range const& range : m_ranges) {
        // Stopping at the first range that starts above n is correct only while m_ranges is
        // ordered by start.
        if (range.first > n)
            break;
        if (range.second >= n)
            return true;
    }
    return false;
}

void M_MessageKey::constructFromString(M_SuppressionRecord::MessageTexts const& texts)
{
    for (auto const& [fromText, toText] : texts) {
        int const from = leadingNumber(fromText);
        int to = leadingNumber(toText);
        // A from text with no number, or with 0, names no message, and the pair is skipped. An
        // empty or zero to text makes a single number. Example: ("120","125") gives 120..125, and
        // ("7","") gives 7..7.
        if (from == 0)
            continue;
        if (to == 0)
            to = from;
        addMessage(from, to);
    }
}

namespace {

// -1, 0 or 1; an unset location orders before a set one.
int compareLocations(U_Location const& a, U_Location const& b)
{
    if (!a.isSet() || !b.isSet())
        return int(a.isSet()) - int(b.isSet());
    return U_orderLocationByTopLevelOnly(a, b);
}

using RangeTexts = std::pair<U_String, U_String>;

// Pairs of range texts compared as texts, first text first: "10" orders before "9".
bool rangeTextsLess(RangeTexts const* a, RangeTexts const* b)
{
    return a->first < b->first || (a->first == b->first && a->second < b->second);
}

// The record's ranges in text order, as pointers: the record itself stays as read.
std::vector<RangeTexts const*> sortedRanges(M_SuppressionRecord::MessageTexts const& texts)
{
    std::vector<RangeTexts const*> sorted;
    sorted.reserve(texts.size());
    for (auto const& pair : texts)
        sorted.push_back(&pair);
    std::stable_sort(sorted.begin(), sorted.end(), rangeTextsLess);
    return sorted;
}

}  // namespace

bool M_SuppressionRecordContentLess::operator()(M_SuppressionRecord const* a,
                                                M_SuppressionRecord const* b) const
{
    for (int order : {compareLocations(a->getStartLocation(), b->getStartLocation()),
                      compareLocations(a->getEndLocation(), b->getEndLocation()),
                      compareLocations(a->getTagLocation(), b->getTagLocation())}) {
        if (order != 0)
            return order < 0;
    }
    if (a->getKind() != b->getKind())
        return a->getKind() < b->getKind();
    if (int order = a->getTag().compare(b->getTag()); order != 0)
        return order < 0;
    // Ranges compare in sorted text order, so two records listing the same ranges in different
    // orders compare equal here.
    auto const sa = sortedRanges(a->getMessages());
    auto const sb = sortedRanges(b->getMessages());
    return std::lexicographical_compare(sa.begin(), sa.end(), sb.begin(), sb.end(), rangeTextsLess);
}
