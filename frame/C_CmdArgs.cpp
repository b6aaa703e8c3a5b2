/*
 * Keeps the command line of one run and the state it shares with the whole process. A constructor
 * for a known product sets up international text, the class-wide local encoding and a fresh
 * options object; an unknown product leaves all of them alone. Appending words or changing the
 * product clears the valid and processed flags, so the next reading starts over. Installing a copy
 * as the global command line makes it what getGlobal and getLocalEncoding see.
 */
#include "frame/C_CmdArgs.h"

#include <cstdio>
#include <utility>

#include "foundation/U_DoAssert.h"
#include "frame/C_getProductIndex.h"
#include "frame/C_hasDebug.h"
#include "frame/productTable.h"
#include "i18n/KX_International.h"
#include "i18n/LocalEncoding.h"
#include "options/C_OptionDisplay.h"
#include "options/C_Options.h"

// Starts at -1, the row that isValidProduct treats as no product.
int productIndex = -1;

U_BPtr<C_CmdArgs> C_CmdArgs::m_global;
ExtendedCharEncoding C_CmdArgs::m_localEncoding = eceInvalid;

namespace {
// Cleared at the first call that finds no "always-first" among the debug values of the global
// command line; from then on the local encoding is no longer worked out again.
bool recheckLocalEncoding = true;
}  // namespace

// A null or unknown name leaves the index at -1 and no options object, so getOptions asserts on
// such a command line.
C_CmdArgs::C_CmdArgs(char const* productName)
    : m_productIndex(-1), m_valid(false), m_processed(false)
{
    if (productName) {
        m_productName = productName;
        m_productIndex = C_getProductIndex(productName);
    }
    if (!isValidProduct()) {
        return;
    }
    KX_International::Initialize(*this);
    m_localEncoding = GetLocalEncoding(*this);
    m_options = new C_Options(this);
}

C_CmdArgs::C_CmdArgs(char const* productName, int count, char const* const* words)
    : C_CmdArgs(productName)
{
    // Words of an unknown product are not kept: nothing can read them.
    if (isValidProduct()) {
        appendArgs(count, words);
    }
}

// The flags are copied too, so a copy of a processed command line does not read its words again.
C_CmdArgs::C_CmdArgs(C_CmdArgs const& other)
    : U_Ref(other),
      m_args(other.m_args),
      m_productName(other.m_productName),
      m_productIndex(other.m_productIndex),
      m_valid(other.m_valid),
      m_processed(other.m_processed)
{
    if (other.m_options.isSet()) {
        m_options = new C_Options(*other.m_options);
    }
}

C_CmdArgs::~C_CmdArgs() = default;

void C_CmdArgs::invalidate()
{
    m_valid = false;
    m_processed = false;
}

void C_CmdArgs::appendArgs(int count, char const* const* words)
{
    for (int i = 0; i < count; ++i) {
        m_args.emplace_back(words[i]);
    }
    // The flags are cleared even when count is zero.
    invalidate();
}

void C_CmdArgs::appendArgs(U_String word)
{
    m_args.push_back(std::move(word));
    invalidate();
}

void C_CmdArgs::appendArgs(std::vector<U_String>& words)
{
    m_args.insert(m_args.end(), words.begin(), words.end());
    invalidate();
}

std::vector<U_String> const& C_CmdArgs::getArguments() const
{
    return m_args;
}

char const* C_CmdArgs::getProductName() const
{
    return m_productName.empty() ? nullptr : m_productName.c_str();
}

int C_CmdArgs::getProductIndex() const
{
    return m_productIndex;
}

bool C_CmdArgs::isValidProduct() const
{
    return m_productIndex != -1;
}

int C_CmdArgs::getProduct() const
{
    return productRow(m_productIndex).id;
}

void C_CmdArgs::setProductIndex(char const* productName)
{
    m_productIndex = C_getProductIndex(productName);
    invalidate();
}

C_Options& C_CmdArgs::getOptions() const
{
    // Only a known product has options; asking otherwise is a slip of the caller, not a crash.
    if (!m_options.isSet()) {
        U_DoAssert(__FILE__, __LINE__, "the command line is for a known product");
    }
    return *m_options;
}

bool C_CmdArgs::isValid() const
{
    return isValidProduct() && m_valid;
}

void C_CmdArgs::assignToGlobalOptions() const
{
    // Each installation replaces the global with a new deep copy, so later changes to this object
    // do not reach it.
    m_global = new C_CmdArgs(*this);
    productIndex = m_productIndex;
}

void C_CmdArgs::displaySettings()
{
    assignToGlobalOptions();
    argDisplaySettings(stdout);
}

void C_CmdArgs::displayHelp()
{
    assignToGlobalOptions();
    cfgDisplayHelp();
}

C_CmdArgs& C_CmdArgs::getGlobal()
{
    if (!m_global.isSet()) {
        U_DoAssert(__FILE__, __LINE__, "a global command line is installed");
    }
    return *m_global;
}

ExtendedCharEncoding& C_CmdArgs::getLocalEncoding()
{
    // Before any installation, this is the value that the last known-product constructor worked
    // out.
    if (!m_global.isSet() || !recheckLocalEncoding) {
        return m_localEncoding;
    }
    // While "always-first" is among the debug values, each call works the encoding out again from
    // the global command line; the first call without it fixes the value for good.
    if (C_hasDebug(m_global->getOptions(), "always-first")) {
        m_localEncoding = GetLocalEncoding(*m_global);
    } else {
        recheckLocalEncoding = false;
    }
    return m_localEncoding;
}

C_CmdArgs::ProcessState C_CmdArgs::getProcessState()
{
    return {m_global, productIndex, m_localEncoding, recheckLocalEncoding};
}

void C_CmdArgs::setProcessState(ProcessState const& state)
{
    m_global = state.global;
    productIndex = state.productIndex;
    m_localEncoding = state.localEncoding;
    recheckLocalEncoding = state.recheckLocalEncoding;
}
