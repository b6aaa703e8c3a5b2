/*
 * Builds the Qt codec registry. It checks that the CJK codec plug-ins can be found, adds the
 * plug-in directories to Qt's library paths, selects the Japanese mapping through the environment,
 * and fills the process-wide table whose positions are the encoding numbers. Codec reads that
 * table and fills a missing codec pointer on first use.
 */
#include "i18n/KX_International_COTS.h"

#include "frame/C_ConfigurationException.h"
#include "frame/C_ProductConfigs.h"
#include "i18n/CodecPlugins.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextCodec>

#include <cstdlib>
#include <cstring>

namespace {

// The environment keeps pointing at the text handed to putenv, so the text lives as long as the
// process, whichever registry set it.
void selectJapaneseMapping()
{
    static char setting[] = "UNICODEMAP_JP=open-ms";
    ::putenv(setting);
}

void handDirectoriesToQt(std::vector<std::string> const& directories)
{
    // Each path goes to the front of Qt's list: the last handed over is searched first.
    for (auto it = directories.rbegin(); it != directories.rend(); ++it)
        QCoreApplication::addLibraryPath(QFile::decodeName(QByteArray::fromStdString(*it)));
}

}  // namespace

KX_International_COTS::KX_International_COTS(C_CmdArgs const& args)
    : KX_International_COTS(C_ProductConfigs::getBinDirectory(args))
{
}

KX_International_COTS::KX_International_COTS(U_String const& binDirectory)
{
    auto const directories = Plugin_Directories(binDirectory);
    std::string const missing = First_Missing_Codec_Plugin(
        directories, [](char const* name) { return QTextCodec::codecForName(name) != nullptr; });
    if (!missing.empty())
        throw C_ConfigurationException("Cannot find translation codec: " + missing + "\n");
    handDirectoriesToQt(directories);
    selectJapaneseMapping();

    auto& table = Installed();
    // Entry 0 stands for the invalid encoding, so Qt's listed names take the numbers 1..Total.
    table.push_back({"<invalid>", nullptr});
    auto const names = QTextCodec::availableCodecs();
    // Total counts only Qt's names; entries appended later by the locale update lie above it.
    Total = static_cast<unsigned>(names.size());
    for (auto const& name : names)
        table.push_back({U_String(name.constData()), QTextCodec::codecForName(name)});
}

KX_International_COTS::~KX_International_COTS() = default;

std::vector<KX_International_COTS::MY_Encoding_Data>& KX_International_COTS::Installed()
{
    static std::vector<MY_Encoding_Data> table;
    return table;
}

QTextCodec* KX_International_COTS::Codec(unsigned encoding)
{
    auto& table = Installed();
    // Any number past the table, Invalid_Encoding included, yields no codec.
    if (encoding >= table.size())
        return nullptr;
    auto& entry = table[encoding];
    // The codec is looked up again by its name each time it is still null.
    if (entry.codec == nullptr)
        entry.codec = QTextCodec::codecForName(QByteArray::fromStdString(entry.name));
    return entry.codec;
}
