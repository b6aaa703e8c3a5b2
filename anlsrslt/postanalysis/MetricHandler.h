#pragma once

#include "P_Clients.h"
#include "postanalysis.h"

#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class P_Define;

// The metrics of one entity: interned metric name to interned value text, in first-stored
// order. Besides its metrics an entity holds "STFIL" and "STNAM", the texts of its header.
class P_MetricMap {
public:
    void set(char const* name, char const* value);
    // Null when the entity has no value under the interned name.
    char const* find(char const* name) const;
    std::size_t size() const { return m_values.size(); }

private:
    // Entities hold a few dozen metrics: a scan of pairs beats a tree and costs no node each.
    std::vector<std::pair<char const*, char const*>> m_values;
};

// Entity key (an interned file path, or an interned decoded class or function name) to its
// metrics. Filled by every metric file of the run and never cleared.
using P_MetricCont = std::unordered_map<char const*, P_MetricMap>;

P_MetricCont& P_getMetricCont();

// The line handler of metric records ("S" lines).
void handleMetricLine(std::string_view line);
void setMetricValue(char const* const& entity, std::string_view name, std::string_view value);

// Queries by the caller's text of an entity: a file's path as stored, or a class's or
// function's name as the model holds it. Missing gives null, 0.0 and 0; with the debug keyword
// "show-metric-errors" a miss is reported on standard output.
char const* P_getMetricStringValue(char const* entity, char const* metric);
double P_getMetricFloatingValue(char const* entity, char const* metric);
long P_getMetricIntegralValue(char const* entity, char const* metric);

// The same for many queries: the entity found once, then read by interned metric names.
PI_EntityMetricsHan P_findEntityMetrics(char const* entity);
double P_getMetricNumber(PI_EntityMetricsHan const& entity, char const* metric);

// The value of the last "STFIL" record read in the run.
std::string const& getLastFIL();

namespace P_MetricGroupClient {
using Function = void (*)(char const* entity);
}

// Asks for the metric records to be read; every metric of every entity is then kept.
void P_configureNeedMetric(char const* metric);
// The client is told each entity when the next one's header is read, and the last one at the
// end of input.
void P_configureMetricGroup(P_MetricGroupClient::Function function);
void atEnd();

// Clients called once per class or function of the model after all files are read.
class MetricHandler {
public:
    using Clients = std::vector<P_MetricClient>;

    static void configureClass(char const* metric, P_MetricClient::Function function);
    static void configureFunc(char const* metric, P_MetricClient::Function function);
    static void doEntityMetrics();

    static Clients& getClassClients();
    static Clients& getFunctionClients();
    // Forgets the class, function and metric-group clients.
    static void resetClients();
};

void cDoEntityMetrics();

// Clients called after all files are read, once per class or function define of the model,
// with the metric name they registered; each registration is held, in order.
void P_configureClassMetric(char const* metric, P_MetricClient::Function function);
void P_configureFunctionMetric(char const* metric, P_MetricClient::Function function);
