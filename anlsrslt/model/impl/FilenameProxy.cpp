#include "FilenameProxy.h"

#include "P_UniqueStr.h"
#include "foundation/U_FileStat.h"
#include "foundation/U_QuotedString.h"
#include "frame/KX_String.h"

#include <unordered_map>

namespace {

// Keyed by the real-path handle alone: names that resolve to one file share the proxy of the
// first of them.
using ProxyRegistry = std::unordered_map<U_String const*, U_BPtr<FilenameProxy>>;

ProxyRegistry& registry()
{
    static ProxyRegistry theRegistry;
    return theRegistry;
}

}  // namespace

FilenameProxy::FilenameProxy(KX_Filename const& name) : m_filename(name)
{
    // The file-name store holds the internal encoding already; the round trip keeps the bytes.
    KX_String const path = KX_String::create(m_filename.getRealPath().str(), eceEUC);
    m_absPath = P_createUniqueStr(std::string_view(path.get(eceEUC)));
}

U_BPtr<FilenameProxy> FilenameProxy::create(KX_Filename const& name)
{
    ProxyRegistry& proxies = registry();
    U_BPtr<FilenameProxy>& entry = proxies[name.getRealPath().getHandle()];
    if (!entry.isSet()) {
        entry = new FilenameProxy(name);
    }
    return entry;
}

KX_Filename P_getFilenameProxyFilename(U_BPtr<FilenameProxy> const& proxy)
{
    return proxy->getFilename();
}

char const* P_getFilenameProxyAbsPath(U_BPtr<FilenameProxy> const& proxy)
{
    return proxy->getAbsPath();
}

bool FilenameProxyPtrCompare::operator()(U_BPtr<FilenameProxy> const& a,
                                         U_BPtr<FilenameProxy> const& b) const
{
    return P_UniqueStrLess()(a->getAbsPath(), b->getAbsPath());
}

void insertFilename(U_String const& text, U_BPtr<FilenameProxy>& target)
{
    // Records of one file usually follow each other: the last name read is resolved once, not
    // once per record.
    static U_String lastText;
    static U_BPtr<FilenameProxy> lastProxy;

    U_String name = text;
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        name = name.substr(1, name.size() - 2);
    }
    if (lastProxy.isSet() && U_FileStat::isEqualTo(name, lastText)) {
        target = lastProxy;
        return;
    }
    KX_String const path = KX_String::create(U_FileStat::getNormalisedFilename(name), eceEUC);
    target = FilenameProxy::create(KX_Filename::create(path));
    lastProxy = target;
    lastText = std::move(name);
}

std::istream& operator>>(std::istream& in, U_BPtr<FilenameProxy>& target)
{
    U_String token;
    in >> U_QuotedString(token);
    insertFilename(token, target);
    return in;
}
