#include "options/C_OptionIntList.h"

#include <utility>

#include "foundation/U_Conversions.h"
#include "foundation/U_NumberRangeList.h"
#include "frame/C_ExpectArg.h"

namespace {
// Widened, so that the largest int ends a run instead of overflowing.
bool continues(int number, int next)
{
    return static_cast<long long>(next) == static_cast<long long>(number) + 1;
}
}  // namespace

C_OptionIntList::C_OptionIntList(U_String const& name) : C_OptionBase(name) {}

void C_OptionIntList::Set(std::vector<int> values)
{
    changed();
    m_values = std::move(values);
}

void C_OptionIntList::operator=(int const* values)
{
    changed();
    m_values.clear();
    for (; values != nullptr && *values != 0; ++values) {
        m_values.push_back(*values);
    }
}

// The terminated copy is made once per state of the list, so an array handed out stays valid
// until the list changes, however often it is asked for.
C_OptionIntList::operator int const*()
{
    if (m_values.empty()) {
        return nullptr;
    }
    if (m_terminated.empty()) {
        m_terminated = m_values;
        if (m_terminated.back() != -1) {
            m_terminated.push_back(-1);
        }
    }
    return m_terminated.data();
}

U_String C_OptionIntList::getValueRepresentation() const
{
    U_String text;
    for (auto run = m_values.begin(); run != m_values.end();) {
        auto last = run;
        while (last + 1 != m_values.end() && continues(*last, *(last + 1))) {
            ++last;
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += U_IntToString(*run);
        if (last != run) {
            text += '-';
            text += U_IntToString(*last);
        }
        run = last + 1;
    }
    return text;
}

void C_OptionIntList::doResetOption()
{
    changed();
    m_values.clear();
}

bool C_OptionIntList::doHandleArgument(std::istream& in, U_StrongType<bool, HAS_SUFFIX> const&)
{
    U_String word = expectArg(getName(), in);
    changed();
    U_NumberRangeList(m_values).parseRangeList(word);
    return true;
}
