#pragma once

#include "P_AnalysisRecords.h"
#include "P_IterConts.h"
#include "P_RelationInclude.h"
#include "foundation/U_Location.h"
#include "foundation/U_XPtr.h"

#include <map>
#include <set>
#include <string_view>

class RecordFields;

// Relation records ("R" lines): each whose two names are symbols of the model becomes a
// P_Relation handed to the clients of its kind. Include relations (kind "I") go to the include
// handler.
class RelationHandler {
public:
    using Client = void (*)(char kind, U_XPtr<P_Relation> const& relation);

    static constexpr char const* TAG = "R";

    static void configure(char kind, Client client);
    static void handleLine(std::string_view line);
    static unsigned int interpretFlags(RecordFields& fields);
    static bool showRelationErrors();
    static void resetClients();
};

// Keeps the relations of the kind in the store: kind "X" under its subject's name, every other
// kind under its object's name.
void P_configureNeedRelation(char kind);
// Kind to its relations, keyed by name; one relation stated again is kept once with the union
// of its flags.
std::map<char, P_RelationCont>& P_getRelationAllCont();

// Include relations: every one read enters the include tree and reaches the include clients.
class RelationIncludeHandler {
public:
    using Client = void (*)(U_XPtr<P_RelationInclude> const& relation);

    static void configure(Client client);
    static void handleLine(std::string_view line);
    static unsigned int interpretFlags(RecordFields& fields);
    static void resetClients();
};

// Included file (its interned real path) to the location of the directive that first
// included it, with the chain of directives above it as far as their records came first.
using P_IncludeTree = std::map<char const*, U_Location, P_UniqueStrLess>;

class IncludeTree {
public:
    static void addInclude(P_IncludeTree& tree, U_XPtr<P_RelationInclude> const& relation);
};

P_IncludeTree& P_getIncludeTreeCont();
U_Location P_getIncludeTree(P_IncludeTree const& tree, char const* const& file);

void P_configureNeedRelationInclude();
P_RelationIncludeCont& P_getRelationIncludeCont();
