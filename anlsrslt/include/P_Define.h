#pragma once

#include "FilenameProxy.h"
#include "foundation/U_BPtr.h"
#include "foundation/U_Heap.h"
#include "foundation/U_Ref.h"

#include <set>

// The scope letter of a define or a literal record.
struct Scope {
    enum Field : unsigned char {
        scpNone = 0,
        scpFile = 1,
        scpBlock = 2,
        scpPrototype = 3,
        scpClass = 4,
        scpTemplate = 5,
        scpTemplateParameter = 6,
        scpNamespace = 7,
        scpUnknown = 8,
    };

    // Any letter the table does not know is file scope.
    static Field interpret(char letter);
};

// One declaration, definition, redeclaration or specialisation as a DEFINE record reports it.
// Millions of these live for the whole run, so the record stays small: names and types are
// interned pointers, the file is the shared proxy, codes are single bytes.
class P_Define : public U_Ref {
public:
    enum Inc : unsigned char { incIncluded = 0, incNotIncluded = 1 };

    // Bits of the kind; the reader sets one, filing may add more.
    enum Def : unsigned char {
        defDeclaration = 1,
        defDefinition = 2,
        defRedeclaration = 4,
        defImplicitSpecialisation = 8,
        defImplicit = 16,
        defExplicitSpecialisation = 32,
        defPartialSpecialisation = 64,
    };

    enum Space : unsigned char {
        spcLabel = 0,
        spcTag = 1,
        spcMember = 2,
        spcTypedef = 3,
        spcFunction = 4,
        spcEnumerator = 5,
        spcMacro = 6,
        spcVariable = 7,
        spcNone = 8,
    };

    enum Linkage : unsigned char {
        lnkInternal = 0,
        lnkExternal = 1,
        lnkNone = 2,
        lnkUnknown = 3,
    };

    enum Flag : unsigned int {
        flgFunctionMacro = 0x1,
        flgObjectMacro = 0x2,
        flgInline = 0x4,
        flgVirtual = 0x8,
        flgPureVirtual = 0x10,
        flgStaticStorage = 0x20,
        flgPOD = 0x40,
        flgAggregate = 0x80,
        flgFunctionParameter = 0x100,
        flgExplicitPublic = 0x200,
        flgExplicitProtected = 0x400,
        flgExplicitPrivate = 0x800,
        flgImplicitPublic = 0x1000,
        flgImplicitPrivate = 0x2000,
        flgGetter = 0x4000,
        flgSetter = 0x8000,
        flgDependent = 0x10000,
    };

    // The template classification is not known yet.
    static constexpr unsigned char templateKindUnset = 1;

    P_Define(char const* qualName, U_BPtr<FilenameProxy> file, int line, Inc inc, Def def,
             Space space, Scope::Field scope, Linkage linkage, char const*& type,
             unsigned int flags);
    // A copy is classified anew: the template table renames copies.
    P_Define(P_Define const& other);
    P_Define& operator=(P_Define const&) = delete;
    ~P_Define() override = default;

    // A definition merged into this define adds its flags; nothing else of it is kept.
    void mergeRecord(P_Define const* other);

    // The template classification of a name, type and flag word; the template table's layer
    // defines it.
    static unsigned int getTemplateFlags(char const* name, char const* type, unsigned int flags);

    char const* m_qualName;
    U_BPtr<FilenameProxy> m_file;
    char const* m_type;
    int m_line;
    unsigned int m_flags;
    Inc m_inc;
    unsigned char m_kind;  // Def bits
    Space m_space;
    Scope::Field m_scope;
    Linkage m_linkage;
    unsigned char m_templateKind = templateKindUnset;
};

// The order in which a symbol keeps its defines: file (first seen first), line, type (first
// seen first), then the codes and flags. The name takes no part, so defines that differ only in
// their names are one entry.
struct CompareDefineHanLess {
    bool operator()(U_BPtr<P_Define> const& a, U_BPtr<P_Define> const& b) const;
};

using P_DefineSet =
    std::set<U_BPtr<P_Define>, CompareDefineHanLess, U_PoolAllocator<U_BPtr<P_Define>>>;

namespace P_DefineClient {

using Function = void (*)(P_Define*);

// Applied to every function of a define client registry.
class notifyClient {
public:
    explicit notifyClient(P_Define* define) : m_define(define) {}
    void operator()(Function function) const { function(m_define); }

private:
    P_Define* m_define;
};

}  // namespace P_DefineClient

// State of one iteration over a symbol's defines; the iteration store assigns id and positions.
struct P_DefineIter {
    int m_id = 1;
    P_DefineSet::const_iterator m_current{};
    P_DefineSet::const_iterator m_end{};
};
