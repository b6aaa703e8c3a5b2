/*
 * Checks the holder of process-wide state. On construction it resets the global command line,
 * product index, local encoding and local encoding cache to what a fresh process has. On
 * destruction it puts back what it found. The test builds a distinctive state, opens an inner
 * holder and changes things inside it, then compares the state afterwards with the state before.
 */
#include <gtest/gtest.h>

#include "CmdArgsFixture.h"
#include "i18n/KX_International.h"
#include "i18n/LocalEncoding.h"
#include "support/GlobalState.h"

// The holder must leave the process as it found it, or shuffled runs stop meaning anything.
TEST(ScopedGlobalState, StartsAsAFreshProcessAndPutsBackWhatItFound)
{
    // What this test sets up as the state found is itself put back at its end.
    xantest::ScopedGlobalState const outer;
    cmdargstest::ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const brixpp = cmdargstest::makeCmdArgs();
    xantest::ScopedGlobalState::install(*brixpp);
    xantest::ScopedGlobalState::setLocalEncoding(eceSJIS);
    // These are values a fresh process would not have, so finding them again at the end shows they
    // were restored rather than rebuilt.
    localEncodingCache().language = "closed";
    localEncodingCache().languageOpen = false;
    C_CmdArgs::ProcessState const before = C_CmdArgs::getProcessState();
    ASSERT_TRUE(before.global.isSet());
    {
        xantest::ScopedGlobalState const inner;
        C_CmdArgs::ProcessState const fresh = C_CmdArgs::getProcessState();
        EXPECT_FALSE(fresh.global.isSet());
        EXPECT_EQ(fresh.productIndex, -1);
        EXPECT_EQ(fresh.localEncoding, eceInvalid);
        EXPECT_TRUE(fresh.recheckLocalEncoding);
        EXPECT_TRUE(localEncodingCache().languageOpen);
        EXPECT_TRUE(localEncodingCache().encodingOpen);
        EXPECT_TRUE(localEncodingCache().languageCountryOpen);
        EXPECT_EQ(KX_International::Intermediate_Encoding, &KX_International::EUC_Japan);

        xantest::ScopedEnv const toveBin("TOVEBIN", environment.bin.path());
        // Installing tove with TOVEBIN set gives product index 2, unlike the 0 left by the brixpp
        // line, so restoring the index is visible at the end.
        C_CmdArgs& tove = xantest::ScopedGlobalState::install({"-debug", "always-first"}, "tove");
        EXPECT_EQ(C_CmdArgs::getProcessState().global.pointer(), &tove);
        EXPECT_EQ(productIndex, 2);
        xantest::ScopedGlobalState::setLocalEncoding(eceEUC);
    }
    C_CmdArgs::ProcessState const after = C_CmdArgs::getProcessState();
    EXPECT_EQ(after.global.pointer(), before.global.pointer());
    EXPECT_EQ(after.productIndex, 0);
    EXPECT_EQ(after.localEncoding, eceSJIS);
    EXPECT_EQ(after.recheckLocalEncoding, before.recheckLocalEncoding);
    EXPECT_FALSE(localEncodingCache().languageOpen);
    EXPECT_EQ(localEncodingCache().language, "closed");
}
