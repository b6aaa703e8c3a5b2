#include <cstdio>

#include "frame/C_ArgsSource.h"
#include "frame/C_CmdArgStreamBuffer.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ConfigurationException.h"
#include "frame/C_FileSource.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/C_OrphanHandler.h"
#include "frame/C_ProcessArguments.h"
#include "frame/C_ProductConfigs.h"
#include "frame/C_ReadConfiguration.h"
#include "frame/KX_FileStat.h"
#include "frame/KX_Filename.h"
#include "frame/productTable.h"
#include "i18n/InputFileTranslator.h"
#include "options/C_OptionDisplay.h"
#include "options/C_Options.h"

namespace {

// While a command line reads its words, the process-wide product index is its own; it is given
// back however the reading ends.
class ProductIndexScope {
public:
    explicit ProductIndexScope(int index) : m_saved(productIndex) { productIndex = index; }
    ~ProductIndexScope() { productIndex = m_saved; }
    ProductIndexScope(ProductIndexScope const&) = delete;
    ProductIndexScope& operator=(ProductIndexScope const&) = delete;

private:
    int m_saved;
};

// The cross-module file is a main source file of the run although no source word names it.
void addCrossModuleFile(C_Options& options)
{
    auto const& crossModuleFile = C_getArgCrossModAnlFile(options);
    if (crossModuleFile.isSet() && !crossModuleFile.str().empty()) {
        C_addMainSourceFile(
            KX_Filename::create(KX_FileStat::getNormalisedFilename(crossModuleFile.str())));
    }
}

void listSettings(FILE* out)
{
    std::fputs("Current option settings:\n", out);
    argDisplaySettings(out);
}

}  // namespace

void C_CmdArgs::process(C_OrphanHandler& orphan)
{
    C_CmdArgParser parser(true);
    process(orphan, parser);
}

void C_CmdArgs::process(C_OrphanHandler& orphan, C_CmdArgParser& parser)
{
    if (m_processed) {
        return;
    }
    sProductDef const& product = productRow(m_productIndex);
    // Without the bin variable the configuration file cannot be found; say so rather than guess.
    U_String const binDirectory = C_ProductConfigs::getBinDirectory(*this);
    ExtendedCharEncoding const encoding = getLocalEncoding();
    KX_String const temporaryDirectory = C_ProductConfigs::getTemporaryDirectory(*this);
    U_XPtr<InputFileTranslator> const optionsSection =
        readConfiguration(encoding, temporaryDirectory, binDirectory.c_str(), product.configName,
                          product.cfgDefs, true);
    C_clearMainSourceFileCache();

    // The parser reads the source pushed last first: configuration file, rc file, words.
    parser.push(U_BPtr<C_ArgsSource>(new C_ArgvSource(m_args)));
    parser.push(U_BPtr<C_ArgsSource>(
        new C_FileSource(C_ProductConfigs::getRCFile(*this), encoding, temporaryDirectory)));
    if (optionsSection.isSet()) {
        parser.push(U_BPtr<C_ArgsSource>(new C_FileSource(optionsSection)));
    }
    C_CmdArgStreamBuffer buffer(&parser, encoding, temporaryDirectory);
    std::istream in(&buffer);
    process(in, orphan);
    m_processed = true;
    addCrossModuleFile(getOptions());
}

void C_CmdArgs::process(std::istream& in, C_OrphanHandler& orphan)
{
    m_valid = false;
    {
        ProductIndexScope const scope(m_productIndex);
        processArguments(*this, in, orphan);
    }
    m_valid = true;
}

void C_CmdArgs::validateCommandline(C_OrphanHandler const& orphan, bool filesOptional)
{
    if (!isValidProduct()) {
        std::fputs("\n\nERROR: This executable must not be renamed!\n\n", stderr);
        throw C_ConfigurationException("");
    }
    if (C_getWantHelp(getOptions())) {
        displayHelp();
        throw C_ConfigurationException("");
    }
    // The listing shows the global command line, so this one is installed first.
    if (C_getWantSettings(getOptions())) {
        assignToGlobalOptions();
        listSettings(stdout);
        throw C_ConfigurationException("");
    }
    if (!filesOptional && orphan.empty()) {
        assignToGlobalOptions();
        listSettings(stderr);
        throw C_ConfigurationException("");
    }
}
