#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "foundation/U_BPtr.h"
#include "frame/C_CmdArgs.h"
#include "i18n/ExtendedCharEncoding.h"

namespace xantest {

// The state a run keeps for the whole process, held for one test: the global command line and
// its product row, the local encoding, the LANG caches it is worked out from, the intermediate
// encoding and Qt's locale codec. The constructor saves all of it and starts the test as a fresh
// process starts (no global command line, the caches open); the destructor puts back what it
// saved. Every test that installs a command line or sets the local encoding holds one, so none
// sees what another left behind, in whatever order they run.
class ScopedGlobalState {
public:
    ScopedGlobalState();
    // Then sets the local encoding, as if the run had decided it.
    explicit ScopedGlobalState(ExtendedCharEncoding localEncoding);
    ~ScopedGlobalState();
    ScopedGlobalState(ScopedGlobalState const&) = delete;
    ScopedGlobalState& operator=(ScopedGlobalState const&) = delete;

    // Installs a copy of the command line as the global one.
    static void install(C_CmdArgs const& args);
    // Installs as the global command line one of the product that has read its option sources
    // and the words, and returns it.
    static C_CmdArgs& install(std::vector<std::string> const& words,
                              char const* product = "brixpp");
    static void setLocalEncoding(ExtendedCharEncoding encoding);

private:
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};

// Installs the global command line of a product whose bin directory is an empty directory, which
// also builds the encoding registry. Texts are then EUC-JP inside, as a run has them in any
// locale but C, whatever locale the tests run in.
void installBareProduct(char const* product);

// A test that runs as a run under LANG=language runs, its local encoding the one that LANG gave:
// the global state held as ScopedGlobalState holds it, LANG set, the bare product installed and
// texts kept inside as the run keeps them (UTF-8 where the local encoding is eceNone, EUC-JP
// otherwise).
class ScopedRunLocale {
public:
    ScopedRunLocale(char const* language, ExtendedCharEncoding localEncoding);

private:
    ScopedGlobalState m_state;
    ScopedEnv m_language;
};

}  // namespace xantest
