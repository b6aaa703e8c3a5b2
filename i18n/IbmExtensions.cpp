#include "i18n/IbmExtensions.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr bool inIbmPlace(long euc)
{
    return euc >> 8 == 0x8FF3 || euc >> 8 == 0x8FF4;
}

// Row 13, the other maker's row that the IBM rows repeat characters from.
constexpr bool inRepeatedRow(long euc)
{
    return euc >> 8 == 0xAD;
}

// The place after the one given: the next cell, or the first cell (A1) of the next row after FE.
constexpr long nextPlace(long euc)
{
    return (euc & 0xFF) == 0xFE ? (euc & ~0xFFL) + 0x100 + 0xA1 : euc + 1;
}

struct SecondForm {
    long euc;
    int shiftJis;
};

constexpr auto secondFormCount = static_cast<std::size_t>(
    std::count_if(std::begin(ibmExtensions), std::end(ibmExtensions),
                  [](IbmExtension const& row) { return inRepeatedRow(row.euc); }));

constexpr std::array<SecondForm, secondFormCount> secondForms = [] {
    std::array<SecondForm, secondFormCount> forms{};
    std::size_t count = 0;
    long place = 0;
    for (IbmExtension const& row : ibmExtensions) {
        if (inIbmPlace(row.euc)) {
            place = row.euc;
        } else if (inRepeatedRow(row.euc)) {
            place = nextPlace(place);
            forms[count++] = {place, row.shiftJis};
        }
    }
    return forms;
}();

}  // namespace

int ibmPairOfSecondForm(long euc)
{
    for (SecondForm const& form : secondForms) {
        if (form.euc == euc)
            return form.shiftJis;
    }
    return 0;
}
