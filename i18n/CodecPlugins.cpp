/*
 * Finds the first codec plug-in the registry lacks. A built-in plug-in is judged only through the
 * caller's codecAvailable callback, one question per codec. Only the dummy plug-in is looked for
 * as a file, at Codec_Plugin_Path in each directory that Plugin_Directories gives.
 */
#include "i18n/CodecPlugins.h"

#include <QLibraryInfo>

#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <memory>

namespace {

struct BuiltInPlugin {
    char const* name;
    std::vector<char const*> codecs;
};

std::vector<BuiltInPlugin> const& builtInPlugins()
{
    static std::vector<BuiltInPlugin> const plugins = {
        {"qcncodecs", {"GB18030", "GBK"}},
        {"qjpcodecs", {"EUC-JP", "Shift_JIS", "ISO-2022-JP"}},
        {"qkrcodecs", {"EUC-KR"}},
        {"qtwcodecs", {"Big5"}},
    };
    return plugins;
}

char const* const dummyPlugin = "zemcodec";

// A program whose path cannot be resolved gives no directory of its own.
bool programDirectory(std::string& directory)
{
    // realpath with a null buffer returns a malloc'd string, hence the std::free deleter.
    std::unique_ptr<char, decltype(&std::free)> path(::realpath("/proc/self/exe", nullptr),
                                                     &std::free);
    if (!path)
        return false;
    std::string const text = path.get();
    auto const slash = text.rfind('/');
    // /opt/app/bin/prog gives /opt/app/bin; a path without a slash gives ".".
    directory = slash == std::string::npos ? std::string(".") : text.substr(0, slash);
    return true;
}

bool builtInAvailable(BuiltInPlugin const& plugin,
                      std::function<bool(char const*)> const& codecAvailable)
{
    for (char const* codec : plugin.codecs) {
        // One codec that Qt does not offer is enough to report the whole plug-in.
        if (!codecAvailable(codec))
            return false;
    }
    return true;
}

bool foundInDirectories(std::vector<std::string> const& directories, std::string const& name)
{
    for (auto const& directory : directories) {
        // Only existence is tested, and any directory holding the file ends the search, so the
        // order of the directories does not change the answer.
        if (::access(Codec_Plugin_Path(directory, name).c_str(), F_OK) == 0)
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> Plugin_Directories(U_String const& binDirectory)
{
    std::vector<std::string> directories;
    std::string own;
    if (programDirectory(own))
        directories.push_back(own);
    directories.push_back(binDirectory);
    directories.push_back(
        QLibraryInfo::location(QLibraryInfo::PluginsPath).toLocal8Bit().toStdString());
    if (char const* qtDirectory = std::getenv("ZOLT_QTDIR"))
        directories.push_back(std::string(qtDirectory) + "/plugins");
    return directories;
}

std::string Codec_Plugin_Path(std::string const& directory, std::string const& name)
{
    // ("/opt/qt/plugins", "zemcodec") gives /opt/qt/plugins/codecs/libzemcodec.so.
    return directory + "/codecs/lib" + name + ".so";
}

std::string First_Missing_Codec_Plugin(std::vector<std::string> const& directories,
                                       std::function<bool(char const*)> const& codecAvailable)
{
    for (auto const& plugin : builtInPlugins()) {
        if (!builtInAvailable(plugin, codecAvailable))
            return plugin.name;
    }
    // The dummy is required only when both variables are set, whatever their values. Built-in
    // plug-ins are checked first, so a missing built-in one is reported instead of the dummy.
    bool const dummyRequired = std::getenv("ZOLT_QTDIR") && std::getenv("DUMMY_CODEC");
    if (dummyRequired && !foundInDirectories(directories, dummyPlugin))
        return dummyPlugin;
    return {};
}
