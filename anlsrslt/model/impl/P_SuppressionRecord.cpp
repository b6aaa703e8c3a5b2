/*
 * Builds presentation handles for suppression records and their message-number ranges, and offers
 * C-style getters on them. Records and ranges are interned in two function-local static sets: each
 * create function builds a candidate, inserts it and returns the pointer of whichever equal
 * element the set holds, so equal contents share one handle. A record's constructor turns its
 * three locations, its tag and each pair of message texts into such handles.
 */
#include "P_SuppressionRecord.h"

#include "P_Location.h"
#include "P_UniqueStr.h"
#include "foundation/U_DoAssert.h"

#include <algorithm>
#include <cctype>
#include <climits>

P_MessageRange::~P_MessageRange() = default;

P_SuppressionRecord::P_SuppressionRecord(U_BPtr<M_SuppressionRecord> const& record)
    : m_record(record)
{
    // Each location becomes a handle from P_createLocationHan, and the tag is interned, so equal
    // tags share one pointer.
    m_tagLocation = P_createLocationHan(record->getTagLocation());
    m_fromLocation = P_createLocationHan(record->getStartLocation());
    m_toLocation = P_createLocationHan(record->getEndLocation());
    m_tag = P_createUniqueStr(record->getTag().c_str());
    M_SuppressionRecord::MessageTexts const& messages = record->getMessages();
    // Ranges keep the order of the record's message texts, which is the order the index getters
    // below use.
    m_messageRanges.reserve(messages.size());
    for (auto const& texts : messages) {
        m_messageRanges.push_back(P_createMessageRangeHan(texts));
    }
}

P_SuppressionRecord::~P_SuppressionRecord() = default;

namespace {

// atoi without its undefined overflow: a number beyond int stops at the nearest bound.
int readNumber(U_String const& text)
{
    // Leading whitespace is skipped and one sign is taken, as atoi does. For example "  -42x"
    // skips two spaces, reads 4 and 2, stops at x and gives -42. An empty or non-numeric text
    // gives 0.
    std::size_t pos = 0;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    long long value = 0;
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
        // Once the value passes this bound, later digits are dropped. The value is then far beyond
        // int, so the clamp gives the bound: "99999999999" gives 2147483647.
        if (value <= LLONG_MAX / 10 - 10) {
            value = value * 10 + (text[pos] - '0');
        }
    }
    value = negative ? -value : value;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

// Compares the underlying M records with M_SuppressionRecordContentLess, not the handles'
// addresses. Two handles count as duplicates in the set whenever that comparison finds their
// records equal.
bool P_SuppressionRecordPtrComparator::operator()(U_BPtr<P_SuppressionRecord> const& a,
                                                  U_BPtr<P_SuppressionRecord> const& b) const
{
    return M_SuppressionRecordContentLess()(a->m_record.pointer(), b->m_record.pointer());
}

P_MessageRangeSet& getMessageRangeSet()
{
    // Built on first use and kept until exit, so it does not depend on the order of static
    // initialisation.
    static P_MessageRangeSet set;
    return set;
}

P_SuppressionRecordSet& getSuppressionRecordSet()
{
    static P_SuppressionRecordSet set;
    return set;
}

P_MessageRange* P_createMessageRangeHan(std::pair<U_String, U_String> const& texts)
{
    int const first = readNumber(texts.first);
    int second = readNumber(texts.second);
    // A lone number becomes a one-number range: ("12", "") gives 12 to 12. ("0", "5") stays 0 to
    // 5, and ("0", "") gives 0 to 0.
    if (first != 0 && second == 0) {
        second = first;
    }
    // An equal range in the set keeps its place; the candidate then goes with this pointer.
    U_BPtr<P_MessageRange> candidate(new P_MessageRange(first, second));
    return getMessageRangeSet().insert(candidate).first->pointer();
}

P_SuppressionRecord* P_createSuppressionRecordHan(U_BPtr<M_SuppressionRecord> const& record)
{
    // The record's constructor runs, and its handles are created, even when an equal record
    // already sits in the set.
    U_BPtr<P_SuppressionRecord> candidate(new P_SuppressionRecord(record));
    return getSuppressionRecordSet().insert(candidate).first->pointer();
}

// Reports a null supp through U_DoAssert. It expands to a bare if statement and needs a variable
// named supp in the calling function.
#define CHECK_SUPP(text)                                       \
    if (!supp) {                                               \
        U_DoAssert("SuppressionRecord", __LINE__, text, true); \
    }

P_Location* P_getSuppressionRecordTagLocation(P_SuppressionRecord* supp)
{
    CHECK_SUPP("0 != supp && \"Dont dereference 0.\"");
    return supp->m_tagLocation;
}

P_Location* P_getSuppressionRecordFromLocation(P_SuppressionRecord* supp)
{
    CHECK_SUPP("0 != supp && \"Dont dereference 0.\"");
    return supp->m_fromLocation;
}

P_Location* P_getSuppressionRecordToLocation(P_SuppressionRecord* supp)
{
    CHECK_SUPP("0 != supp && \"Dont dereference 0.\"");
    return supp->m_toLocation;
}

int P_getSuppressionRecordKind(P_SuppressionRecord* supp)
{
    CHECK_SUPP("0 != supp && \"Suppression record handle is 0\"");
    return int(supp->m_record->getKind());
}

char const* P_getSuppressionRecordTag(P_SuppressionRecord* supp)
{
    CHECK_SUPP("0 != supp && \"Suppression record handle is nil\"");
    return supp->m_tag;
}

// The ranges are indexed from 0 to this count minus one by the start and end getters.
int P_getSuppressionMessageRangeCount(P_SuppressionRecord* supp)
{
    CHECK_SUPP("0 != supp && \"Suppression record handle is nil\"");
    return int(supp->m_messageRanges.size());
}

namespace {

// The bounds check shared by the start and end getters. The index is unsigned, so a negative int
// from a caller arrives as a large value and fails the check.
P_MessageRange* rangeAt(P_SuppressionRecord* supp, unsigned int index)
{
    CHECK_SUPP("0 != supp && \"Suppression record handle is nil\"");
    if (index >= supp->m_messageRanges.size()) {
        U_DoAssert("SuppressionRecord", __LINE__,
                   "index < supp->m_messageRanges.size() && \"Index out of range\"", true);
        return nullptr;
    }
    return supp->m_messageRanges[index];
}

}  // namespace

// When rangeAt yields null for an index out of range, this returns -1, and so does the end getter.
int P_getSuppressionMessageRangeStart(P_SuppressionRecord* supp, unsigned int index)
{
    P_MessageRange* const range = rangeAt(supp, index);
    return range ? P_getMessageRangeFirst(range) : -1;
}

int P_getSuppressionMessageRangeEnd(P_SuppressionRecord* supp, unsigned int index)
{
    P_MessageRange* const range = rangeAt(supp, index);
    return range ? P_getMessageRangeSecond(range) : -1;
}

int P_getMessageRangeFirst(P_MessageRange* mr)
{
    if (!mr) {
        U_DoAssert("MessageRange", __LINE__, "0 != mr && \"Dont dereference 0.\"", true);
    }
    return mr->m_first;
}

int P_getMessageRangeSecond(P_MessageRange* mr)
{
    if (!mr) {
        U_DoAssert("MessageRange", __LINE__, "0 != mr && \"Dont dereference 0.\"", true);
    }
    return mr->m_second;
}
