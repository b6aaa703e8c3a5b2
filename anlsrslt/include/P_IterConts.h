#pragma once

#include "FilenameProxy.h"
#include "IterCont.h"
#include "P_AnalysisRecords.h"
#include "P_Define.h"
#include "P_Symbol.h"
#include "P_Template.h"
#include "P_UniqueStr.h"
#include "foundation/U_Heap.h"

#include <map>
#include <set>
#include <vector>

class P_RelationInclude;

// The containers the flat interface walks. Maps keyed by interned texts or file proxies order
// their keys by first sight, so that a walk has the same order in every run.
using P_SymbolCont = std::vector<U_BPtr<P_Symbol>>;
using P_TemplateCont = std::vector<U_BPtr<P_Template>>;
using P_RelationCont =
    std::multimap<char const*, U_XPtr<P_Relation>, P_UniqueStrLess,
                  U_PoolAllocator<std::pair<char const* const, U_XPtr<P_Relation>>>>;
using P_RelationIncludeCont =
    std::multimap<U_BPtr<FilenameProxy>, U_XPtr<P_RelationInclude>, FilenameProxyPtrCompare>;
using P_LiteralCont = std::set<U_BPtr<P_Literal>, CompareLiteralHanLess>;
using P_ExternVarCont = std::multimap<char const*, U_XPtr<P_ExternVar>, P_UniqueStrLess>;
using P_ControlGraphEdgesCont = std::vector<P_ControlGraphEdge>;
using P_ControlGraphLinesCont = std::vector<int>;
using P_OptionCont = std::multimap<char const*, char const*, P_UniqueStrLess>;

// The flat interface hands out an edge by its place in the graph's list, as it hands out the
// records of the other stores; nothing changes an edge through it.
inline P_ControlGraphEdge* P_iterElement(P_ControlGraphEdge const& edge)
{
    return const_cast<P_ControlGraphEdge*>(&edge);
}

struct P_SymbolIter : P_IterRecord<P_SymbolCont::const_iterator> {};
struct P_TemplateIter : P_IterRecord<P_TemplateCont::const_iterator> {};
struct P_RelationIter : P_IterRecord<P_RelationCont::const_iterator> {};
struct P_RelationIncludeIter : P_IterRecord<P_RelationIncludeCont::const_iterator> {};
struct P_LiteralIter : P_IterRecord<P_LiteralCont::const_iterator> {};
struct P_ExternVarIter : P_IterRecord<P_ExternVarCont::const_iterator> {};
struct P_ControlGraphEdgesIter : P_IterRecord<P_ControlGraphEdgesCont::const_iterator> {};
struct P_ControlGraphLinesIter : P_IterRecord<P_ControlGraphLinesCont::const_iterator> {};
struct P_OptionIter : P_IterRecord<P_OptionCont::const_iterator> {};

template <>
struct P_IterCheckedAs<P_SymbolIter> {
    static constexpr char const* name = "P_SymbolIter";
};
template <>
struct P_IterCheckedAs<P_TemplateIter> {
    static constexpr char const* name = "P_TemplateIter";
};
template <>
struct P_IterCheckedAs<P_DefineIter> {
    static constexpr char const* name = "P_DefineIter";
};

using P_SymbolIterCont = IterCont<P_SymbolCont, P_SymbolIter, P_Symbol*>;
using P_TemplateIterCont = IterCont<P_TemplateCont, P_TemplateIter, P_Template*>;
using P_RelationIterCont = IterCont<P_RelationCont, P_RelationIter, P_Relation*>;
using P_RelationIncludeIterCont =
    IterCont<P_RelationIncludeCont, P_RelationIncludeIter, P_RelationInclude*>;
using P_DefineIterCont = IterCont<P_DefineSet, P_DefineIter, P_Define*>;
using P_LiteralIterCont = IterCont<P_LiteralCont, P_LiteralIter, P_Literal*>;
using P_ExternVarIterCont = IterCont<P_ExternVarCont, P_ExternVarIter, P_ExternVar*>;
using P_ControlGraphEdgesIterCont =
    IterCont<P_ControlGraphEdgesCont, P_ControlGraphEdgesIter, P_ControlGraphEdge*>;
using P_ControlGraphLinesIterCont = IterCont<P_ControlGraphLinesCont, P_ControlGraphLinesIter, int>;
using P_OptionIterCont = IterCont<P_OptionCont, P_OptionIter, char const*>;

// One store per kind, made on first use and kept until the process ends. Iterations of one
// store share its ids, whatever container each walks.
P_SymbolIterCont& P_getSymbolIterCont();
P_TemplateIterCont& P_getTemplateIterCont();
P_RelationIterCont& P_getRelationIterCont();
P_RelationIncludeIterCont& P_getRelationIncludeIterCont();
P_DefineIterCont& P_getDefineIterCont();
P_LiteralIterCont& P_getLiteralIterCont();
P_ExternVarIterCont& P_getExternVarIterCont();
P_ControlGraphEdgesIterCont& P_getControlGraphEdgesIterCont();
P_ControlGraphLinesIterCont& P_getControlGraphLinesIterCont();
P_OptionIterCont& P_getOptionIterCont();
