#pragma once

#include "P_AnalysisRecords.h"
#include "P_Clients.h"
#include "P_Define.h"
#include "P_IterConts.h"
#include "P_Symbol.h"
#include "foundation/U_BPtr.h"
#include "foundation/U_String.h"
#include "foundation/U_XPtr.h"

#include <map>
#include <set>
#include <string_view>
#include <vector>

class SymbolTable;

// The handlers of the metric-file records that build allocations, control graphs and defines.
// Each is bound to the metric-file reader by its tags when report code registers a callback of
// its kind, and is handed every line of those tags whole, tag word included. A line that lacks
// a field or holds a word that is not a number where one belongs is skipped: the file comes
// from outside, so such a line is bad input, reported under a debug keyword, not a fault of
// the program.

class AllocHandler {
public:
    static constexpr char const* TAG = "ALLOC";
    using Clients = std::set<P_AllocClient::Function>;
    using NamedClients = std::map<U_String, Clients>;

    static void configure(P_AllocClient::Function callback);
    // Filed under the name; reading does not call these.
    static void configure(U_String const& name, P_AllocClient::Function callback);
    static void handleLine(std::string_view line);
    static P_Alloc::AllocKind interpretMethod(U_String const& method);

    static Clients& getClients();
    static NamedClients& getNamedClients();
    static std::vector<U_XPtr<P_Alloc>>& getAllocStore();
};

void P_configureOnAlloc(P_AllocClient::Function callback);

class ControlGraphHandler {
public:
    static constexpr char const* TAG_NODE = "CTLG";
    static constexpr char const* TAG_LINE = "CTLGN";
    static constexpr char const* TAG_S = "S";
    using Clients = std::set<P_ControlGraphClient::Function>;

    static void configureOnControlGraph(P_ControlGraphClient::Function callback);
    static void handleNODELine(std::string_view line);
    static void handleLINELine(std::string_view line);
    static void handleSRecord(std::string_view line);
    static void endCTLGRecord();
    // Drops a graph that its metric file left open and waits for a head line again.
    static void endMetricFile(std::string_view metricFile);

    static Clients& getClients();
    static U_XPtr<P_ControlGraph>& getCurrentGraph();
    static std::vector<U_XPtr<P_ControlGraph>>& getGraphStore();

    // True while the next "<CTLG>" line starts a new graph.
    static bool m_newGraph;
};

void P_configureOnControlGraph(P_ControlGraphClient::Function callback);
char const* P_getControlGraphObject(P_ControlGraph* graph);
P_ControlGraphLinesCont const& P_getControlGraphLinesCont(P_ControlGraph* graph);
P_ControlGraphEdgesCont const& P_getControlGraphEdgesCont(P_ControlGraph* graph);

class DefineHandler {
public:
    static constexpr char const* TAG = "DEFINE";
    using TemplateClients = std::vector<P_DefineClient::Function>;
    using AllDefineClients = std::vector<P_NoArgClient::Function>;

    static void handleLine(std::string_view line);
    // Null when the line lacks a field or a number; nothing is filed.
    static U_BPtr<P_Define> createRecord(std::string_view line);

    static P_Define::Def interpretDef(U_String const& kind);
    static P_Define::Space interpretSpace(U_String const& space);
    static P_Define::Linkage interpretLinkage(char letter);
    static unsigned int interpretFlags(U_String const& flags);
    // 1 struct, 2 union, 3 enum, 0 class.
    static int interpretClassTagType(char const* type);

    static void setSymbolTable(SymbolTable& table);

    static void configureOnNewSymbol(P_SymbolClient::Function callback);
    static void configureOnProjRedecl(P_SymbolClient::Function callback);
    static void configureOnDefinition(P_SymbolClient::Function callback);
    static void configureOnTemplateDefinition(P_DefineClient::Function callback);
    static void configureOnAllDefines(P_NoArgClient::Function callback);

    static TemplateClients& getTemplateDefinitionClients();
    static AllDefineClients& getAllDefineClients();

    // Binds the handler to its tag; every registration of a define client does.
    static void registerHandler();
};

void P_configureOnTemplateDefinition(P_DefineClient::Function callback);
void P_configureOnAllDefine(P_NoArgClient::Function callback);
void runDataClients();
