#pragma once

#include "P_Define.h"
#include "P_Symbol.h"
#include "P_UniqueStr.h"
#include "foundation/U_BPtr.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

// One C++ template: the symbol of the template itself, the places it is declared at, and its
// implicit, explicit and partial specialisations, each list in creation order. A partial
// specialisation is a template of its own with specialisations of its own.
class P_Template : public U_Ref {
public:
    // What a define is to the template it is handed to.
    enum TemplateType : int {
        TmplDecl = 0,
        TmplRedecl = 1,
        TmplDef = 2,
        TmplImplSpec = 3,
        TmplPartSpec = 4,
        TmplExplSpec = 5,
    };

    // Interned absolute path of the file, line.
    using FileLine = std::pair<char const*, int>;

    // Files in first-seen order, then lines.
    struct FLCmp {
        bool operator()(FileLine const& a, FileLine const& b) const
        {
            if (a.first != b.first) {
                return P_UniqueStrLess()(a.first, b.first);
            }
            return a.second < b.second;
        }
    };

    template <class T>
    using NameMap = std::map<char const*, U_BPtr<T>, P_UniqueStrLess>;

    // Hands a define to one partial specialisation's add.
    class UseDeclWithPartialSpec {
    public:
        UseDeclWithPartialSpec(TemplateType type, U_BPtr<P_Define> const& define)
            : m_type(type), m_define(define)
        {
        }
        bool operator()(std::pair<char const* const, U_BPtr<P_Template>> const& entry) const
        {
            return entry.second->add(m_define, m_type);
        }

    private:
        TemplateType m_type;
        U_BPtr<P_Define> const& m_define;
    };

    // The define must be set: an unset one throws U_AssertException.
    explicit P_Template(U_BPtr<P_Define> const& primary);
    ~P_Template() override;

    // Places the define; true when this template or one of its partial specialisations took it
    // in the sense the template table records a location for.
    bool add(U_BPtr<P_Define> const& define, TemplateType type);
    bool handleTmplSpec(U_BPtr<P_Define> const& define, TemplateType type);
    bool handleTmplExplSpec(U_BPtr<P_Define> const& define, TemplateType type);
    bool handleTmplPartSpec(U_BPtr<P_Define> const& define);

    static FileLine getFileLinePair(U_BPtr<P_Define> const& define);

    U_BPtr<P_Symbol> m_primary;
    std::set<FileLine, FLCmp> m_declLocations;
    char const* m_name;
    std::vector<U_BPtr<P_Symbol>> m_implicitSpecs;
    NameMap<P_Symbol> m_implicitByName;
    NameMap<P_Symbol>::iterator m_lastImplicit;
    std::vector<U_BPtr<P_Symbol>> m_explicitSpecs;
    NameMap<P_Symbol> m_explicitByName;
    std::vector<U_BPtr<P_Template>> m_partialSpecs;
    NameMap<P_Template> m_partialByName;

private:
    bool addToPrimary(U_BPtr<P_Define> const& define);
    // Removes the instantiation recognised last, which turned out to be something else.
    void takeBackLastImplicit();
};
