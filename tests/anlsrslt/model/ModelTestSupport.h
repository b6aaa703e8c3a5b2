/*
 * Builds the inputs that the model tests feed to the symbol table. fileProxy turns a path into its
 * proxy through insertFilename. makeDefine turns a DefineSpec into a P_Define, interning the name
 * and type as unique strings and marking the define as not included.
 */
#pragma once

#include "FilenameProxy.h"
#include "P_Define.h"
#include "P_UniqueStr.h"

#include <string>

namespace modeltest {

// The proxy of a file name; the file need not exist.
inline U_BPtr<FilenameProxy> fileProxy(std::string const& name)
{
    U_BPtr<FilenameProxy> proxy;
    insertFilename(name, proxy);
    return proxy;
}

struct DefineSpec {
    std::string name;
    std::string file = "/model-test/a.c";
    int line = 1;
    unsigned char kind = P_Define::defDeclaration;
    P_Define::Space space = P_Define::spcFunction;
    P_Define::Linkage linkage = P_Define::lnkInternal;
    std::string type = "i";
    unsigned int flags = 0;
    Scope::Field scope = Scope::scpFile;
};

inline U_BPtr<P_Define> makeDefine(DefineSpec const& spec)
{
    char const* type = P_createUniqueStr(spec.type.c_str());
    return new P_Define(P_createUniqueStr(spec.name.c_str()), fileProxy(spec.file), spec.line,
                        P_Define::incNotIncluded, static_cast<P_Define::Def>(spec.kind), spec.space,
                        spec.scope, spec.linkage, type, spec.flags);
}

}  // namespace modeltest
