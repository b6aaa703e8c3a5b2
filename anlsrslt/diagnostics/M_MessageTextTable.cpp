#include "M_MessageTextTable.h"

#include <iostream>
#include <memory>

#include "foundation/U_FileStat.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_FileStat.h"
#include "i18n/itranstreambuf.h"
#include "options/C_Options.h"

namespace {

struct CurrentTable {
    std::unique_ptr<M_MessageTextTable> table;
    bool severe = false;
};

CurrentTable& current()
{
    static CurrentTable state;
    return state;
}

// Where the user message file comes from: the options, or a name and directory given by the
// caller of the update.
struct UserFileRequest {
    bool fromOptions = true;
    KX_String fileName;
    KX_String directory;
};

void readUserMessageFile(UserFileRequest const& request, M_MessageTextTable& table, bool severe)
{
    table.m_userFileUsed = false;
    if (request.fromOptions) {
        if (C_getArgUsrFile().str().empty())
            return;
        table.m_userMessageFile = C_ProductConfigs::getUserMessageFilename();
    } else {
        if (request.fileName.empty())
            return;
        table.m_userMessageFile =
            C_ProductConfigs::getUserMessageFilename(request.fileName, request.directory);
    }
    if (!KX_FileStat::exists(table.m_userMessageFile)) {
        std::cerr << "Warning - Can't open user defined message file "
                  << table.m_userMessageFile.get() << std::endl;
        return;
    }
    M_readMessageFile(table.m_userMessageFile, table, severe);
    table.m_userFileUsed = true;
}

std::unique_ptr<M_MessageTextTable> M_loadMessageTextTable(bool severe,
                                                           UserFileRequest const& request)
{
    auto table = std::make_unique<M_MessageTextTable>();
    table->m_mainMessageFile = C_ProductConfigs::getMessageFilename();
    M_readMessageFile(table->m_mainMessageFile, *table, severe);
    readUserMessageFile(request, *table, severe);
    return table;
}

void install(std::unique_ptr<M_MessageTextTable> table, bool severe)
{
    current().table = std::move(table);
    current().severe = severe;
}

M_MessageTextTable const& currentTable()
{
    M_getMessageTextTable();
    return *current().table;
}

}  // namespace

void M_readMessageFile(KX_String const& path, M_MessageTextTable& table, bool severe)
{
    // A pipe would hold the run until someone writes to it and a device such as /dev/zero would
    // feed it without end: only a regular file is read, anything else counts as not opened.
    U_String const name = path.get();
    if (!U_FileStat::isRegularFile(name))
        return;
    itranstreambuf buffer(C_CmdArgs::getLocalEncoding(), name.c_str());
    if (!buffer.is_open())
        return;
    std::istream in(&buffer);
    // A file that fails part way would give only some of its messages: its failure, which the
    // stream would otherwise take for the end, goes on to end the run.
    in.exceptions(std::ios::badbit);
    M_readMessageLines(in, table.m_entries, severe);
}

M_MessageEntries const& M_getMessageTextTable(bool severe)
{
    CurrentTable& state = current();
    if (!state.table || state.severe != severe)
        install(M_loadMessageTextTable(severe, UserFileRequest()), severe);
    return state.table->m_entries;
}

M_MessageEntries const& M_getMessageTextTable()
{
    return M_getMessageTextTable(C_getArgSevere());
}

M_MessageTextInfo const& M_getMessageTextInfo(int msgNumber)
{
    M_MessageEntries const& entries = M_getMessageTextTable();
    auto found = entries.find(msgNumber);
    if (found != entries.end())
        return found->second;
    static M_MessageTextInfo const fallback("Unknown error", U_String(),
                                            M_GroupName::getString("fatal"));
    return fallback;
}

int M_getMaxMessageNumber()
{
    M_MessageEntries const& entries = M_getMessageTextTable();
    return entries.empty() ? 0 : entries.rbegin()->first;
}

void M_updateMessageTextTable(bool severe)
{
    M_getLevelInfo().clear();
    install(M_loadMessageTextTable(severe, UserFileRequest()), severe);
}

void M_updateMessageTextTable(KX_String const& userFileName, KX_String const& userDirectory,
                              bool severe)
{
    M_getLevelInfo().clear();
    install(M_loadMessageTextTable(severe, UserFileRequest{false, userFileName, userDirectory}),
            severe);
}

KX_String const& M_getMainMessageFileName()
{
    return currentTable().m_mainMessageFile;
}

KX_String const& M_getUserMessageFileName()
{
    return currentTable().m_userMessageFile;
}

bool M_usingUserMessageFile()
{
    return currentTable().m_userFileUsed;
}
