#pragma once

#include "foundation/U_BPtr.h"
#include "foundation/U_Ref.h"
#include "foundation/U_String.h"
#include "frame/KX_Filename.h"

#include <istream>

// The one shared record of a file that every model record naming the file holds: its identity
// and its real path as a stored unique text. Proxies are made only by create and live until the
// process ends.
class FilenameProxy : public U_Ref {
public:
    static U_BPtr<FilenameProxy> create(KX_Filename const& name);

    ~FilenameProxy() override = default;

    KX_Filename const& getFilename() const { return m_filename; }
    char const* getAbsPath() const { return m_absPath; }

private:
    explicit FilenameProxy(KX_Filename const& name);

    KX_Filename m_filename;
    char const* m_absPath;
};

KX_Filename P_getFilenameProxyFilename(U_BPtr<FilenameProxy> const& proxy);
char const* P_getFilenameProxyAbsPath(U_BPtr<FilenameProxy> const& proxy);

// Files in the order they were first seen in the run: fixed for given input, not alphabetical.
struct FilenameProxyPtrCompare {
    bool operator()(U_BPtr<FilenameProxy> const& a, U_BPtr<FilenameProxy> const& b) const;
};

// The file named by a file field of a record; one pair of enclosing double quotes is dropped.
void insertFilename(U_String const& text, U_BPtr<FilenameProxy>& target);

// Reads one possibly quoted token and resolves it as insertFilename does, whatever the read gave.
std::istream& operator>>(std::istream& in, U_BPtr<FilenameProxy>& target);
