#include "postanalysis/MetricHandler.h"

#include "FilenameProxy.h"
#include "P_Define.h"
#include "P_DefineAccessors.h"
#include "P_MetIdentifier.h"
#include "P_Symbol.h"
#include "P_UniqueStr.h"
#include "SymbolTable.h"
#include "frame/C_hasDebug.h"
#include "postanalysis/MetricFileReader.h"
#include "postanalysis/RecordHandlers.h"

#include <algorithm>
#include <cstdio>
#include <locale>
#include <sstream>
#include <string>
#include <unordered_map>

namespace {

struct ReadingState {
    std::string lastFile;
    char const* currentEntity = nullptr;
};

ReadingState& readingState()
{
    static ReadingState state;
    return state;
}

using GroupClients = std::set<P_MetricGroupClient::Function>;

GroupClients& groupClients()
{
    static GroupClients clients;
    return clients;
}

bool showMetricErrors()
{
    static bool const show = C_hasDebug("show-metric-errors");
    return show;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void reportSkipped(char const* why, std::string_view line)
{
    if (showMetricErrors()) {
        std::printf("%s%.*s\n", why, static_cast<int>(line.size()), line.data());
        std::fflush(stdout);
    }
}

// The key of a class's or function's text: decoded into the model's identifier form, stored.
char const* identifierKey(std::string_view text)
{
    // Reused so that a header costs no allocation once the buffers have grown.
    static U_String word;
    static P_MetIdentifier identifier;
    word.assign(text);
    identifier.setString(word);
    return P_createUniqueStr(identifier.str());
}

char const* fileKey(std::string_view text)
{
    static U_String word;
    word.assign(text);
    U_BPtr<FilenameProxy> file;
    insertFilename(word, file);
    return file.isSet() ? file->getAbsPath() : nullptr;
}

void notifyGroupClients(char const* entity)
{
    GroupClients const& clients = groupClients();
    for (P_MetricGroupClient::Function const client : clients) {
        client(entity);
    }
}

// The value under an interned metric name of an entity found by P_findEntityMetrics, or null.
char const* valueOf(PI_EntityMetricsHan const& entity, char const* metric)
{
    if (!entity.m_key) {
        return nullptr;
    }
    if (!entity.m_metrics) {
        if (showMetricErrors()) {
            std::printf("Missing Metrics for : %s\n", entity.m_key);
            std::fflush(stdout);
        }
        return nullptr;
    }
    char const* const value = entity.m_metrics->find(metric);
    if (!value && showMetricErrors()) {
        std::printf("%s does not have the metric  : %s\n", entity.m_key, metric);
        std::fflush(stdout);
    }
    return value;
}

char const* findValue(char const* entity, char const* metric)
{
    if (!entity || !metric) {
        return nullptr;
    }
    return valueOf(P_findEntityMetrics(entity), P_createUniqueStr(metric));
}

template <typename Number>
Number parseNumber(char const* text)
{
    Number value = 0;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    // A text that does not begin with a number leaves 0; one out of range, the limit.
    in >> value;
    return value;
}

template <typename Number>
Number readNumber(char const* text)
{
    if (!text) {
        return 0;
    }
    // Values are interned texts that live for the run, and a few hundred distinct ones serve
    // millions of queries: each is parsed once.
    static auto* const parsed = new std::unordered_map<char const*, Number>;
    auto const [found, added] = parsed->try_emplace(text, 0);
    if (added) {
        found->second = parseNumber<Number>(text);
    }
    return found->second;
}

// Structs and classes: tag-space defines whose type is neither an enum's nor a union's.
bool isClassDefine(P_Define* define)
{
    if (define->m_space != P_Define::spcTag) {
        return false;
    }
    char const* const type = define->m_type;
    return type && !(type[0] == '{' && (type[1] == 'e' || type[1] == 'u'));
}

}  // namespace

void P_MetricMap::set(char const* name, char const* value)
{
    for (auto& entry : m_values) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    if (m_values.empty()) {
        // Most entities hold a handful of metrics: one allocation instead of four growths.
        m_values.reserve(8);
    }
    m_values.emplace_back(name, value);
}

char const* P_MetricMap::find(char const* name) const
{
    for (auto const& entry : m_values) {
        if (entry.first == name) {
            return entry.second;
        }
    }
    return nullptr;
}

// Never destroyed: it lives as long as the process, and freeing an entry per entity at exit
// would only cost time.
P_MetricCont& P_getMetricCont()
{
    static P_MetricCont* const container = new P_MetricCont;
    return *container;
}

std::string const& getLastFIL()
{
    return readingState().lastFile;
}

void setMetricValue(char const* const& entity, std::string_view name, std::string_view value)
{
    P_getMetricCont()[entity].set(P_createUniqueStr(name), P_createUniqueStr(value));
}

void handleMetricLine(std::string_view line)
{
    // The tag "<S>" is the first three characters.
    std::size_t pos = std::min<std::size_t>(3, line.size());
    while (pos < line.size() && isBlank(line[pos])) {
        ++pos;
    }
    std::size_t const nameStart = pos;
    while (pos < line.size() && !isBlank(line[pos])) {
        ++pos;
    }
    std::string_view const name = line.substr(nameStart, pos - nameStart);
    // Only blanks separate the value: a tab belongs to it.
    while (pos < line.size() && line[pos] == ' ') {
        ++pos;
    }
    std::string_view const value = line.substr(pos);

    ReadingState& state = readingState();
    if (name == "STFIL") {
        state.lastFile.assign(value);
        return;
    }
    if (name == "STNAM") {
        if (state.lastFile.empty()) {
            reportSkipped("Metric entity before its file: ", line);
            return;
        }
        char const* const key = value == state.lastFile ? fileKey(value) : identifierKey(value);
        if (!key) {
            reportSkipped("Metric entity without a name: ", line);
            return;
        }
        setMetricValue(key, "STFIL", state.lastFile);
        if (state.currentEntity) {
            notifyGroupClients(state.currentEntity);
        }
        state.currentEntity = key;
    }
    if (name.empty() || value.empty()) {
        return;
    }
    if (!state.currentEntity) {
        reportSkipped("Metric before any entity: ", line);
        return;
    }
    setMetricValue(state.currentEntity, name, value);
}

// A file is known by its path exactly as stored, which decoding as an identifier would change
// when the path holds brackets or commas.
PI_EntityMetricsHan P_findEntityMetrics(char const* entity)
{
    if (!entity) {
        return {nullptr, nullptr};
    }
    P_MetricCont const& container = P_getMetricCont();
    char const* key = P_createUniqueStr(entity);
    auto found = container.find(key);
    if (found == container.end()) {
        key = identifierKey(entity);
        found = container.find(key);
    }
    return {key, found == container.end() ? nullptr : &found->second};
}

double P_getMetricNumber(PI_EntityMetricsHan const& entity, char const* metric)
{
    return readNumber<double>(valueOf(entity, metric));
}

char const* P_getMetricStringValue(char const* entity, char const* metric)
{
    return findValue(entity, metric);
}

double P_getMetricFloatingValue(char const* entity, char const* metric)
{
    return readNumber<double>(findValue(entity, metric));
}

long P_getMetricIntegralValue(char const* entity, char const* metric)
{
    return readNumber<long>(findValue(entity, metric));
}

void P_configureNeedMetric(char const*)
{
    MetricFileReader::configure("S", &handleMetricLine);
}

void P_configureMetricGroup(P_MetricGroupClient::Function function)
{
    MetricFileReader::configure("S", &handleMetricLine);
    groupClients().insert(function);
    P_configureOnEndMetrics(&atEnd);
}

void atEnd()
{
    notifyGroupClients(readingState().currentEntity);
}

MetricHandler::Clients& MetricHandler::getClassClients()
{
    static Clients clients;
    return clients;
}

MetricHandler::Clients& MetricHandler::getFunctionClients()
{
    static Clients clients;
    return clients;
}

void MetricHandler::resetClients()
{
    getClassClients().clear();
    getFunctionClients().clear();
    groupClients().clear();
}

void MetricHandler::configureClass(char const* metric, P_MetricClient::Function function)
{
    getClassClients().emplace_back(metric, function);
}

void MetricHandler::configureFunc(char const* metric, P_MetricClient::Function function)
{
    getFunctionClients().emplace_back(metric, function);
}

void MetricHandler::doEntityMetrics()
{
    Clients const& classClients = getClassClients();
    Clients const& functionClients = getFunctionClients();
    if (classClients.empty() && functionClients.empty()) {
        return;
    }
    SymbolTable const& table = *P_getSymbolTable();
    // By index: a client may add symbols, and the end is read again after each one.
    for (std::size_t i = 0; i < std::size_t(table.end() - table.begin()); ++i) {
        P_Define* const define = (table.begin() + i)->pointer()->getCurrentDefine();
        if (!define) {
            continue;
        }
        if (isClassDefine(define)) {
            for (P_MetricClient const& client : classClients) {
                client.m_function(define, client.m_name);
            }
        } else if (P_isDefineFunction(define)) {
            for (P_MetricClient const& client : functionClients) {
                client.m_function(define, client.m_name);
            }
        }
    }
}

void cDoEntityMetrics()
{
    MetricHandler::doEntityMetrics();
}

void P_configureClassMetric(char const* metric, P_MetricClient::Function function)
{
    MetricHandler::configureClass(metric, function);
    P_configureOnAllDefine(&cDoEntityMetrics);
}

void P_configureFunctionMetric(char const* metric, P_MetricClient::Function function)
{
    MetricHandler::configureFunc(metric, function);
    P_configureOnAllDefine(&cDoEntityMetrics);
}
