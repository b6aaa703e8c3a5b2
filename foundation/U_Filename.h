#pragma once

#include "foundation/U_SingletonString.h"

// A file's identity: the interned real path and the interned name as given, normalised. Only the
// real path takes part in equality and order, so two names that resolve to one file are one
// file. The order is that of first interning, not of the texts.
class U_Filename {
public:
    U_Filename() = default;
    U_Filename(U_FilenameString const& realPath, U_FilenameString const& normalisedName)
        : m_realPath(realPath), m_normalisedName(normalisedName)
    {
    }

    U_FilenameString const& getRealPath() const { return m_realPath; }
    U_FilenameString const& getNormalisedName() const { return m_normalisedName; }

    friend bool operator==(U_Filename const& a, U_Filename const& b)
    {
        return a.m_realPath == b.m_realPath;
    }
    friend bool operator<(U_Filename const& a, U_Filename const& b)
    {
        return a.m_realPath < b.m_realPath;
    }

private:
    U_FilenameString m_realPath;
    U_FilenameString m_normalisedName;
};
