#include "P_AnalysisRecords.h"
#include "P_MetIdentifier.h"
#include "P_UniqueStr.h"
#include "SymbolTable.h"
#include "foundation/U_DoAssert.h"
#include "frame/C_hasDebug.h"

#include <cstdlib>
#include "postanalysis/MetricFileReader.h"
#include "postanalysis/RecordFields.h"
#include "postanalysis/RecordHandlers.h"

#include <cstdio>
#include <cstring>

bool ControlGraphHandler::m_newGraph = true;

namespace {

P_ControlGraph& checkedGraph(P_ControlGraph* grph)
{
    if (!grph) {
        U_DoAssert("ControlGraphRecord", __LINE__, "0 != grph && \"Dont dereference 0.\"", true);
        std::abort();
    }
    return *grph;
}

}  // namespace

void ControlGraphHandler::configureOnControlGraph(P_ControlGraphClient::Function callback)
{
    MetricFileReader::configure(TAG_NODE, &ControlGraphHandler::handleNODELine);
    MetricFileReader::configure(TAG_LINE, &ControlGraphHandler::handleLINELine);
    MetricFileReader::configure(TAG_S, &ControlGraphHandler::handleSRecord);
    MetricFileReader::configureOnFileEnd(&ControlGraphHandler::endMetricFile);
    getClients().insert(callback);
}

void P_configureOnControlGraph(P_ControlGraphClient::Function callback)
{
    ControlGraphHandler::configureOnControlGraph(callback);
}

ControlGraphHandler::Clients& ControlGraphHandler::getClients()
{
    static Clients clients;
    return clients;
}

U_XPtr<P_ControlGraph>& ControlGraphHandler::getCurrentGraph()
{
    static U_XPtr<P_ControlGraph> current;
    return current;
}

std::vector<U_XPtr<P_ControlGraph>>& ControlGraphHandler::getGraphStore()
{
    // Never destroyed, as the rest of the model: freeing it record by record at exit would only
    // cost time.
    static auto* const store = new std::vector<U_XPtr<P_ControlGraph>>;
    return *store;
}

void ControlGraphHandler::handleNODELine(std::string_view line)
{
    RecordFields fields(line);
    fields.word();
    if (m_newGraph) {
        m_newGraph = false;
        char const* object = P_internIdentifierWord(fields.requiredWord());
        int const exits = fields.number();
        if (!fields.ok() || !object) {
            // Without a usable head the graph's lines up to the file's next section are
            // passed over, as for a function without symbol.
            P_reportBadRecord("show-metric-errors", "CTLG", line);
            return;
        }
        if (P_Symbol* symbol = P_getUniqueStrSymbol(object)) {
            getCurrentGraph() = U_XPtr<P_ControlGraph>(new P_ControlGraph(object, exits, symbol));
        }
        return;
    }
    U_XPtr<P_ControlGraph> const& graph = getCurrentGraph();
    if (!graph.isSet()) {
        return;
    }
    int const start = fields.number();
    int const end = fields.number();
    // Node numbers count from 0; a negative one names no node.
    if (!fields.ok() || start < 0 || end < 0) {
        P_reportBadRecord("show-metric-errors", "CTLG", line);
        return;
    }
    graph->addLink(start, end);
}

void ControlGraphHandler::handleLINELine(std::string_view line)
{
    U_XPtr<P_ControlGraph> const& graph = getCurrentGraph();
    if (!graph.isSet()) {
        return;
    }
    RecordFields fields(line);
    fields.word();
    int number = 0;
    while (fields.number(number)) {
        graph->addLine(number);
    }
    endCTLGRecord();
}

void ControlGraphHandler::handleSRecord(std::string_view line)
{
    static constexpr std::string_view endPrefix = "<S>STFIL";
    if (line.substr(0, endPrefix.size()) == endPrefix) {
        endCTLGRecord();
    }
}

void ControlGraphHandler::endCTLGRecord()
{
    m_newGraph = true;
    U_XPtr<P_ControlGraph>& current = getCurrentGraph();
    if (!current.isSet()) {
        return;
    }
    // The store keeps every graph to the end of the run: without the room its lists grew into.
    current->m_lines.shrink_to_fit();
    current->m_edges.shrink_to_fit();
    P_ControlGraphClient::notifyClient const notify(current.pointer());
    for (P_ControlGraphClient::Function const client : getClients()) {
        notify(client);
    }
    getGraphStore().push_back(current);
    current = U_XPtr<P_ControlGraph>();
}

void ControlGraphHandler::endMetricFile(std::string_view metricFile)
{
    // A graph cut off by the end of its file would otherwise take the next file's lines, and the
    // next function's head line would read as one of its edges: one function's graph built of
    // another's data. It ends here with what its file gave, which still draws its diagram. A
    // graph being skipped ends here too, for the same reason.
    U_XPtr<P_ControlGraph> const& current = getCurrentGraph();
    if (current.isSet() && C_hasDebug("show-metric-errors")) {
        std::printf("Control graph of %s not ended in %.*s: ended at the end of the file\n",
                    P_MetIdentifier::getOutputStrHan(current->m_object),
                    static_cast<int>(metricFile.size()), metricFile.data());
        std::fflush(stdout);
    }
    endCTLGRecord();
}

char const* P_getControlGraphObject(P_ControlGraph* graph)
{
    return checkedGraph(graph).m_object;
}

P_ControlGraphLinesCont const& P_getControlGraphLinesCont(P_ControlGraph* graph)
{
    return checkedGraph(graph).m_lines;
}

P_ControlGraphEdgesCont const& P_getControlGraphEdgesCont(P_ControlGraph* graph)
{
    return checkedGraph(graph).m_edges;
}
