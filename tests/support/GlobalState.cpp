/*
 * Saves the process-wide state into a Saved record when a ScopedGlobalState is built, resets it to
 * a fresh process's, and puts it back from the record when destroyed. The install functions parse
 * words into a new command line and assign it to the global options. installBareProduct and
 * ScopedRunLocale build a bare product on top of that.
 */
#include "GlobalState.h"

#include "TestFiles.h"

#include <cctype>
#include <sstream>

#include <QTextCodec>

#include "frame/C_OrphanHandler.h"
#include "i18n/KX_International.h"
#include "i18n/LocalEncoding.h"

namespace xantest {

namespace {

class IgnoringHandler final : public C_OrphanHandler {
public:
    void handleArg(C_CmdArgs&, U_String const&) override {}
    bool empty() const override { return true; }
};

}  // namespace

struct ScopedGlobalState::Saved {
    // Each initializer reads the current global, so make_unique in the constructor's initializer
    // list captures the state before the constructor body resets it.
    C_CmdArgs::ProcessState commandLine = C_CmdArgs::getProcessState();
    LocalEncodingCache localEncoding = localEncodingCache();
    unsigned* intermediate = KX_International::Intermediate_Encoding;
    QTextCodec* localeCodec = QTextCodec::codecForLocale();
};

ScopedGlobalState::ScopedGlobalState() : m_saved(std::make_unique<Saved>())
{
    C_CmdArgs::setProcessState({});
    localEncodingCache() = {};
    KX_International::Intermediate_Encoding = &KX_International::EUC_Japan;
    QTextCodec::setCodecForLocale(nullptr);
}

ScopedGlobalState::ScopedGlobalState(ExtendedCharEncoding localEncoding) : ScopedGlobalState()
{
    setLocalEncoding(localEncoding);
}

ScopedGlobalState::~ScopedGlobalState()
{
    C_CmdArgs::setProcessState(m_saved->commandLine);
    localEncodingCache() = m_saved->localEncoding;
    KX_International::Intermediate_Encoding = m_saved->intermediate;
    QTextCodec::setCodecForLocale(m_saved->localeCodec);
}

void ScopedGlobalState::install(C_CmdArgs const& args)
{
    args.assignToGlobalOptions();
}

C_CmdArgs& ScopedGlobalState::install(std::vector<std::string> const& words, char const* product)
{
    U_BPtr<C_CmdArgs> const args = new C_CmdArgs(product);
    std::string lines;
    for (std::string const& word : words)
        lines += word + "\n";
    std::istringstream in(lines);
    // Words handed to this handler as orphans are dropped.
    IgnoringHandler orphans;
    args->process(in, orphans);
    args->assignToGlobalOptions();
    return C_CmdArgs::getGlobal();
}

void ScopedGlobalState::setLocalEncoding(ExtendedCharEncoding encoding)
{
    C_CmdArgs::getLocalEncoding() = encoding;
}

void installBareProduct(char const* product)
{
    // One empty directory serves every call and is kept for the life of the process.
    static TempDir bin;
    std::string variable = product;
    // brixpp, for instance, gives BRIXPPBIN.
    for (char& c : variable)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ScopedEnv binVariable(variable + "BIN", bin.path());
    U_BPtr<C_CmdArgs> const args(new C_CmdArgs(product));
    args->assignToGlobalOptions();
    KX_International::UTF8_Intermediate(false);
}

ScopedRunLocale::ScopedRunLocale(char const* language, ExtendedCharEncoding localEncoding)
    : m_state(localEncoding), m_language("LANG", language)
{
    installBareProduct("brixpp");
    // Where the local encoding is eceNone, this overrides the EUC-JP setting that
    // installBareProduct made.
    KX_International::UTF8_Intermediate(localEncoding == eceNone);
}

}  // namespace xantest
