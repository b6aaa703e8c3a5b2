#include "reports/options/ReportOptions.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/standard/DefineRec.h"
#include "reports/standard/FileList.h"
#include "reports/standard/MessageCount.h"
#include "reports/standard/Metrics.h"

#include "postanalysis.h"

#include <cstring>
#include <unordered_map>

namespace {

char const* const fileTotal = "VDXLTOT";
char const* const fileDensity = "VDXLDEN";
char const* const funcTotal = "VDXUTOT";
char const* const funcDensity = "VDXUDEN";

// The function definitions by qualified name (interned, so compared as pointers), the first of
// each name winning; made once per matrix rather than once per cell.
class FunctionIndex {
public:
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

double metricValue(char const* entity, char const* code, FunctionIndex& functions)
{
    if (std::strcmp(code, funcTotal) == 0) {
        P_Define* const define = functions.find(entity);
        return define == nullptr ? 0.0 : MessageCount::getFuncMessTotal(define);
    }
    if (std::strcmp(code, funcDensity) == 0) {
        P_Define* const define = functions.find(entity);
        return define == nullptr ? 0.0 : MessageCount::getFuncMessDensity(define);
    }
    if (std::strcmp(code, fileTotal) == 0)
        return MessageCount::getFileMessTotal(entity);
    if (std::strcmp(code, fileDensity) == 0)
        return MessageCount::getFileMessDensity(entity);
    return PI_hasMetric(entity, code) ? PI_getMetricFloatingValue(entity, code) : 0.0;
}

std::vector<char const*> classNames()
{
    std::vector<P_Define*> defines;
    DefineRec::getClassDefines(defines);
    std::vector<char const*> names;
    for (P_Define* define : defines)
        names.push_back(PI_getDefineQualName(define));
    return names;
}

std::vector<char const*> functionNames()
{
    std::vector<P_Define*> defines;
    DefineRec::getFuncDefines(defines);
    std::vector<char const*> names;
    for (P_Define* define : defines)
        names.push_back(PI_getDefineQualName(define));
    return names;
}

void column(std::vector<char const*> const& entities, char const* code, std::vector<double>& values)
{
    FunctionIndex functions;
    for (char const* entity : entities)
        values.push_back(metricValue(entity, code, functions));
}

void matrix(std::vector<char const*> const& entities, std::vector<U_String> const& codes,
            std::vector<std::vector<double>>& rows)
{
    FunctionIndex functions;
    for (char const* entity : entities) {
        std::vector<double> row;
        for (U_String const& code : codes)
            row.push_back(metricValue(entity, code.c_str(), functions));
        if (!row.empty())
            rows.push_back(row);
    }
}

}  // namespace

bool Metrics::setupMetrics()
{
    Quality_ReportOptions& quality = ReportOptions::quality_getOptions();
    bool readFile = false;
    bool readFunc = false;
    bool readClass = false;
    bool readProj = false;
    if (!quality.ignoreFileMetrics()) {
        fileMetNames() = quality.getFileMetrics();
        if (fileMetNames().empty()) {
            fileMetNames().push_back(fileTotal);
            fileMetNames().push_back(fileDensity);
            readFile = true;
        }
    }
    if (!quality.ignoreFuncMetrics()) {
        funcMetNames() = quality.getFuncMetrics();
        if (funcMetNames().empty()) {
            funcMetNames().push_back(funcTotal);
            funcMetNames().push_back(funcDensity);
            readFunc = true;
        }
    }
    metricDescription().emplace(fileTotal, "VDXLTOT: Total number of messages in file");
    metricDescription().emplace(fileDensity, "VDXLDEN: Message density in file");
    metricDescription().emplace(funcTotal, "VDXUTOT: Total number of messages in function");
    metricDescription().emplace(funcDensity, "VDXUDEN: Message density in function");
    if (!quality.ignoreClassMetrics()) {
        classMetNames() = quality.getClassMetrics();
        readClass = classMetNames().empty();
    }
    if (!quality.ignoreProjMetrics()) {
        projMetNames() = quality.getProjMetrics();
        readProj = projMetNames().empty();
    }
    PI_configureNeedMetric(FileList::lineMetric);
    PI_configureNeedMetric(MessageCount::FUNC_LINE_METRIC);
    bool const read = readMetricFile(readFunc, readFile, readClass, readProj);
    for (auto const* list : {&funcMetNames(), &fileMetNames(), &classMetNames(), &projMetNames()})
        for (U_String const& code : *list)
            PI_configureNeedMetric(code.c_str());
    return read;
}

double Metrics::getProjectMetrics(char const* code)
{
    FunctionIndex functions;
    return metricValue(PI_getXanCrossModuleFilename(0), code, functions);
}

void Metrics::getFileMetric(char const* code, std::vector<double>& values)
{
    column(FileList::getSrcFilesRaw(), code, values);
}

void Metrics::getClassMetric(char const* code, std::vector<double>& values)
{
    column(classNames(), code, values);
}

void Metrics::getFuncMetric(char const* code, std::vector<double>& values)
{
    column(functionNames(), code, values);
}

void Metrics::getAllFileMetrics(std::vector<std::vector<double>>& rows)
{
    matrix(FileList::getSrcFilesRaw(), fileMetNames(), rows);
}

void Metrics::getAllClassMetrics(std::vector<std::vector<double>>& rows)
{
    matrix(classNames(), classMetNames(), rows);
}

void Metrics::getAllFuncMetrics(std::vector<std::vector<double>>& rows)
{
    matrix(functionNames(), funcMetNames(), rows);
}
