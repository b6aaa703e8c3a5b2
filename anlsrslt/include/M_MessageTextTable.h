#pragma once

#include "M_MessageFile.h"
#include "frame/KX_String.h"

// The message texts of the product's message file and the user message file.
struct M_MessageTextTable {
    M_MessageEntries m_entries;
    KX_String m_mainMessageFile;
    KX_String m_userMessageFile;
    bool m_userFileUsed = false;
};

M_MessageEntries const& M_getMessageTextTable(bool severe);
M_MessageEntries const& M_getMessageTextTable();
M_MessageTextInfo const& M_getMessageTextInfo(int msgNumber);
int M_getMaxMessageNumber();

void M_updateMessageTextTable(bool severe);
void M_updateMessageTextTable(KX_String const& userFileName, KX_String const& userDirectory,
                              bool severe);

// These build the table from the options first when none has been built yet.
KX_String const& M_getMainMessageFileName();
KX_String const& M_getUserMessageFileName();
bool M_usingUserMessageFile();

// Reads one message file into the table; a file that cannot be opened adds nothing.
void M_readMessageFile(KX_String const& path, M_MessageTextTable& table, bool severe);
