#include "M_SuppressionRecord.h"

#include <cctype>
#include <climits>

namespace {

unsigned long long nextSerial()
{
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
        if (from == 0)
            continue;
        if (to == 0)
            to = from;
        addMessage(from, to);
    }
}
