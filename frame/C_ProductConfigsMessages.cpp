/*
 * Finds the product's message file and its user message file. Each search joins a directory with
 * the config name from the product row of the command line to make a base path. It then passes
 * findLanguageVariant one candidate maker, the canRead test and the plain base-plus-extension
 * name. Each candidate adds a language name and then the extension. User message files add the
 * user extension to the base and a caller-given suffix on top. They are looked for in a chosen
 * directory first, then in the bin directory. The overloads without a command line use the global
 * one.
 */
#include "foundation/U_FileStat.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ProductConfigs.h"
#include "frame/C_ProductConfigsLanguages.h"
#include "frame/KX_FileStat.h"
#include "frame/productTable.h"
#include "options/C_Options.h"

namespace {

KX_String const messageExtension("msg");
KX_String const userExtension("usr");

KX_String configName(C_CmdArgs const& args)
{
    return KX_String::create(productRow(args.getProductIndex()).configName);
}

std::vector<KX_String> fileLanguageNames()
{
    // The language names are asked for afresh on each call, from "." in the local encoding.
    return getLanguageNames(".", C_CmdArgs::getLocalEncoding());
}

KX_String findUserMessageFile(C_CmdArgs const& args, KX_String const& directory,
                              KX_String const& suffix)
{
    // The user extension is added before any language name, so every candidate here carries two or
    // three extensions.
    KX_String const base =
        KX_FileStat::addExt(KX_FileStat::join(directory, configName(args)), userExtension);
    return findLanguageVariant(
        fileLanguageNames(),
        [&](KX_String const& name) {
            return KX_FileStat::addExt(KX_FileStat::addExt(base, name), suffix);
        },
        KX_FileStat::canRead, KX_FileStat::addExt(base, suffix));
}

KX_String binDirectory(C_CmdArgs const& args)
{
    return KX_String::create(C_ProductConfigs::getBinDirectory(args));
}

}  // namespace

KX_String C_ProductConfigs::getMessageFilename(C_CmdArgs const& args)
{
    // The same base as the user search's bin-directory case, but without the user extension.
    KX_String const base = KX_String::create(
        U_FileStat::join(getBinDirectory(args), productRow(args.getProductIndex()).configName));
    return findLanguageVariant(
        fileLanguageNames(),
        [&](KX_String const& name) {
            return KX_FileStat::addExt(KX_FileStat::addExt(base, name), messageExtension);
        },
        KX_FileStat::canRead, KX_FileStat::addExt(base, messageExtension));
}

KX_String C_ProductConfigs::getMessageFilename()
{
    return getMessageFilename(C_CmdArgs::getGlobal());
}

KX_String C_ProductConfigs::getUserMessageFilename(C_CmdArgs const& args, KX_String const& suffix,
                                                   KX_String const& directory)
{
    // The chosen directory wins whenever one of its candidates is readable.
    KX_String const inDirectory = findUserMessageFile(args, directory, suffix);
    if (KX_FileStat::canRead(inDirectory)) {
        return inDirectory;
    }
    // The bin directory's answer is returned even when nothing there is readable.
    return findUserMessageFile(args, binDirectory(args), suffix);
}

KX_String C_ProductConfigs::getUserMessageFilename(KX_String const& suffix,
                                                   KX_String const& directory)
{
    return getUserMessageFilename(C_CmdArgs::getGlobal(), suffix, directory);
}

KX_String C_ProductConfigs::getUserMessageFilename(C_CmdArgs const& args)
{
    C_Options& options = args.getOptions();
    auto const& userPath = C_getArgUsrPath(options);
    // A "usrpath" given with an empty value still counts: the current directory is searched.
    KX_String const directory = userPath.isSet() ? userPath.str() : binDirectory(args);
    // The suffix is the value of C_getArgUsrFile; it is passed even when empty.
    return getUserMessageFilename(args, C_getArgUsrFile(options).str(), directory);
}

KX_String C_ProductConfigs::getUserMessageFilename()
{
    return getUserMessageFilename(C_CmdArgs::getGlobal());
}
