/*
 * Builds the four kinds' metric lists from the Quality settings and the definition file, and reads
 * metric values for files, classes, functions and the project. columnOf resolves each code once:
 * four codes are the report's own message counts from MessageCount, and any other is interned and
 * read from the entity's metric records. column and matrix walk a list of entity names with one
 * RowEntity per row and one FunctionIndex per call, so each is looked up at most once. The getAll
 * methods read the lists that setupMetrics fills.
 */
#include "reports/options/ReportOptions.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/standard/DefineRec.h"
#include "reports/standard/FileList.h"
#include "reports/standard/MessageCount.h"
#include "reports/standard/Metrics.h"

#include "postanalysis.h"

#include <cstring>
#include <initializer_list>
#include <unordered_map>

namespace {

// The file message total and density, then the function total and density, as setupMetrics
// describes them. columnOf matches them by text, so these codes never reach the metric records.
char const* const fileTotal = "VDXLTOT";
char const* const fileDensity = "VDXLDEN";
char const* const funcTotal = "VDXUTOT";
char const* const funcDensity = "VDXUDEN";

// The function definitions by qualified name (interned, so compared as pointers), the first of
// each name winning; made once per matrix rather than once per cell.
class FunctionIndex {
public:
    // The index is built on the first call only, so a column set with no function message count
    // never lists the defines. emplace keeps the first define of a name, and an unknown name gives
    // null.
    P_Define* find(char const* name)
    {
        if (!m_built) {
            std::vector<P_Define*> defines;
            DefineRec::getFuncDefines(defines);
            for (P_Define* define : defines)
                m_byName.emplace(PI_getDefineQualName(define), define);
            m_built = true;
        }
        auto const found = m_byName.find(name);
        return found == m_byName.end() ? nullptr : found->second;
    }

private:
    bool m_built = false;
    std::unordered_map<char const*, P_Define*> m_byName;
};

// A column of a metric matrix: one of the report's own message counts, or a metric of the
// records by its code, interned once for all rows.
struct MetricColumn {
    // For records, code holds the interned code; for the other four it holds the caller's text.
    enum Source { functionTotal, functionDensity, fileMessages, fileMessageDensity, records };
    Source source;
    char const* code;
};

MetricColumn columnOf(char const* code)
{
    if (std::strcmp(code, funcTotal) == 0)
        return {MetricColumn::functionTotal, code};
    if (std::strcmp(code, funcDensity) == 0)
        return {MetricColumn::functionDensity, code};
    if (std::strcmp(code, fileTotal) == 0)
        return {MetricColumn::fileMessages, code};
    if (std::strcmp(code, fileDensity) == 0)
        return {MetricColumn::fileMessageDensity, code};
    return {MetricColumn::records, PI_getMetricCode(code)};
}

std::vector<MetricColumn> columnsOf(std::vector<U_String> const& codes)
{
    std::vector<MetricColumn> columns;
    columns.reserve(codes.size());
    for (U_String const& code : codes)
        columns.push_back(columnOf(code.c_str()));
    return columns;
}

// One row's entity: its metrics are looked up at the first column that reads them.
class RowEntity {
public:
    explicit RowEntity(char const* name) : m_name(name) {}

    char const* name() const { return m_name; }
    // m_found is set whatever the lookup returns, so an entity with no metrics is not looked up
    // again for each column.
    PI_EntityMetricsHan const& metrics()
    {
        if (!m_found) {
            m_metrics = PI_findEntityMetrics(m_name);
            m_found = true;
        }
        return m_metrics;
    }

private:
    char const* m_name;
    bool m_found = false;
    PI_EntityMetricsHan m_metrics{};
};

double metricValue(RowEntity& entity, MetricColumn const& column, FunctionIndex& functions)
{
    switch (column.source) {
        case MetricColumn::functionTotal: {
            // A row whose name matches no function definition gets 0.0 for both function columns.
            P_Define* const define = functions.find(entity.name());
            return define == nullptr ? 0.0 : MessageCount::getFuncMessTotal(define);
        }
        case MetricColumn::functionDensity: {
            P_Define* const define = functions.find(entity.name());
            return define == nullptr ? 0.0 : MessageCount::getFuncMessDensity(define);
        }
        case MetricColumn::fileMessages:
            return MessageCount::getFileMessTotal(entity.name());
        case MetricColumn::fileMessageDensity:
            return MessageCount::getFileMessDensity(entity.name());
        // records leaves the switch, so the entity's metrics are fetched below through RowEntity,
        // and only for these columns.
        case MetricColumn::records:
            break;
    }
    return PI_getMetricNumber(entity.metrics(), column.code);
}

// The qualified names of the definitions of one kind, in the order of its define list.
std::vector<char const*> definitionNames(void (*listDefines)(std::vector<P_Define*>&))
{
    std::vector<P_Define*> defines;
    listDefines(defines);
    std::vector<char const*> names;
    names.reserve(defines.size());
    for (P_Define* define : defines)
        names.push_back(PI_getDefineQualName(define));
    return names;
}

// Appends one value per entity without clearing values first; the code is resolved once for the
// whole column.
void column(std::vector<char const*> const& entities, char const* code, std::vector<double>& values)
{
    FunctionIndex functions;
    MetricColumn const metric = columnOf(code);
    for (char const* name : entities) {
        RowEntity entity(name);
        values.push_back(metricValue(entity, metric, functions));
    }
}

// Appends one row per entity, in list order. With no codes every row is empty and none is added,
// so rows stays as it was.
void matrix(std::vector<char const*> const& entities, std::vector<U_String> const& codes,
            std::vector<std::vector<double>>& rows)
{
    FunctionIndex functions;
    std::vector<MetricColumn> const columns = columnsOf(codes);
    for (char const* name : entities) {
        RowEntity entity(name);
        std::vector<double> row;
        row.reserve(columns.size());
        for (MetricColumn const& metric : columns)
            row.push_back(metricValue(entity, metric, functions));
        if (!row.empty())
            rows.push_back(std::move(row));
    }
}

// A kind's list as its Quality setting gives it; an ignored kind keeps its list (empty). A
// setting that names no code leaves the list to the kind's message metrics and the definition
// file: the answer is whether the file is to add the kind's codes.
bool takeSetting(bool ignored, std::vector<U_String> const& setting, std::vector<U_String>& list,
                 std::initializer_list<char const*> messageMetrics)
{
    if (ignored)
        return false;
    list = setting;
    if (!list.empty())
        return false;
    // Example: the file kind with an empty setting gets the file total and density, and true lets
    // the definition file append the file kind's codes after them.
    list.insert(list.end(), messageMetrics.begin(), messageMetrics.end());
    return true;
}

}  // namespace

// The lists are set before the file is read, so CodeList starts from them. The four fixed
// descriptions go in before the file's, and because emplace keeps the first, they win over any the
// file gives for those codes.
bool Metrics::setupMetrics()
{
    Quality_ReportOptions& quality = ReportOptions::quality_getOptions();
    bool const readFile = takeSetting(quality.ignoreFileMetrics(), quality.getFileMetrics(),
                                      fileMetNames(), {fileTotal, fileDensity});
    bool const readFunc = takeSetting(quality.ignoreFuncMetrics(), quality.getFuncMetrics(),
                                      funcMetNames(), {funcTotal, funcDensity});
    metricDescription().emplace(fileTotal, "VDXLTOT: Total number of messages in file");
    metricDescription().emplace(fileDensity, "VDXLDEN: Message density in file");
    metricDescription().emplace(funcTotal, "VDXUTOT: Total number of messages in function");
    metricDescription().emplace(funcDensity, "VDXUDEN: Message density in function");
    bool const readClass =
        takeSetting(quality.ignoreClassMetrics(), quality.getClassMetrics(), classMetNames(), {});
    bool const readProj =
        takeSetting(quality.ignoreProjMetrics(), quality.getProjMetrics(), projMetNames(), {});
    // Each listed code is requested after the file is read, so codes the file added are requested
    // too. This happens even when the read fails, using whatever the lists hold then.
    PI_configureNeedMetric(FileList::lineMetric);
    PI_configureNeedMetric(MessageCount::FUNC_LINE_METRIC);
    bool const read = readMetricFile(readFunc, readFile, readClass, readProj);
    for (auto const* list : {&funcMetNames(), &fileMetNames(), &classMetNames(), &projMetNames()})
        for (U_String const& code : *list)
            PI_configureNeedMetric(code.c_str());
    return read;
}

// The project is the row named by the cross-module file name; each call builds a fresh index and
// entity.
double Metrics::getProjectMetrics(char const* code)
{
    FunctionIndex functions;
    RowEntity project(PI_getXanCrossModuleFilename(0));
    return metricValue(project, columnOf(code), functions);
}

void Metrics::getFileMetric(char const* code, std::vector<double>& values)
{
    column(FileList::getSrcFilesRaw(), code, values);
}

void Metrics::getClassMetric(char const* code, std::vector<double>& values)
{
    column(definitionNames(DefineRec::getClassDefines), code, values);
}

void Metrics::getFuncMetric(char const* code, std::vector<double>& values)
{
    column(definitionNames(DefineRec::getFuncDefines), code, values);
}

void Metrics::getAllFileMetrics(std::vector<std::vector<double>>& rows)
{
    matrix(FileList::getSrcFilesRaw(), fileMetNames(), rows);
}

void Metrics::getAllClassMetrics(std::vector<std::vector<double>>& rows)
{
    matrix(definitionNames(DefineRec::getClassDefines), classMetNames(), rows);
}

void Metrics::getAllFuncMetrics(std::vector<std::vector<double>>& rows)
{
    matrix(definitionNames(DefineRec::getFuncDefines), funcMetNames(), rows);
}
