#include "i18n/IbmExtensions.h"

#include <gtest/gtest.h>

namespace {

// The second forms behind SS3 as EUC-JP-MS reads them: Ⅰ and Ⅱ, Ⅲ to Ⅹ, then ㈱, № and ℡.
int expectedPair(long euc)
{
    struct Run {
        long euc;
        int shiftJis;
        int count;
    };
    constexpr Run runs[] = {{0x8FF3FD, 0xFA4A, 2}, {0x8FF4A1, 0xFA4C, 8}, {0x8FF4AB, 0xFA58, 3}};
    for (Run const& run : runs) {
        if (euc >= run.euc && euc < run.euc + run.count)
            return run.shiftJis + static_cast<int>(euc - run.euc);
    }
    return 0;
}

}  // namespace

TEST(IbmExtensionsTest, FindsTheSecondFormsOfTheRepeatedCharactersAfterTheirNeighbours)
{
    for (long euc = 0x8FF3A1; euc <= 0x8FF4FE; ++euc) {
        SCOPED_TRACE(euc);
        EXPECT_EQ(ibmPairOfSecondForm(euc), expectedPair(euc));
    }
    for (IbmExtension const& row : ibmExtensions) {
        SCOPED_TRACE(row.shiftJis);
        EXPECT_EQ(ibmPairOfSecondForm(row.euc), expectedPair(row.euc));
    }
}
