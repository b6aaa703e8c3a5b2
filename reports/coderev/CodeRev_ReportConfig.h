#pragma once

#include "foundation/U_String.h"

#include <map>
#include <vector>

// The Code Review report's settings: the metric lists of its entries, the switches that leave
// diagrams out, the names of its settings and its own metric-code table. A fresh set shows every
// diagram and no metric; the lists get their defaults only when the settings are read.
class CodeRev_ReportConfig {
public:
    // The group of the Code Review settings and the report type that selects the report.
    static U_String const OPTION_KEY;

    CodeRev_ReportConfig();
    virtual ~CodeRev_ReportConfig();
    CodeRev_ReportConfig(CodeRev_ReportConfig const&) = delete;
    CodeRev_ReportConfig& operator=(CodeRev_ReportConfig const&) = delete;

    std::vector<U_String>& getClassMetrics() { return m_classMetrics; }
    std::vector<U_String>& getFileMetrics() { return m_fileMetrics; }
    std::vector<U_String>& getFuncMetrics() { return m_funcMetrics; }
    std::vector<U_String>& getProjectMetrics() { return m_projectMetrics; }

    // True when the diagram is drawn: the negation of its "no_" setting.
    bool getStructure() const { return !m_noStructure; }
    bool getIncludes() const { return !m_noIncludes; }
    bool getBaseof() const { return !m_noBaseof; }
    bool getByref() const { return !m_noByref; }
    bool getByval() const { return !m_noByval; }
    bool getByptr() const { return !m_noByptr; }
    bool getCalls() const { return !m_noCalls; }

    // Reads the settings of the group OPTION_KEY in the order given, then gives every list whose
    // last setting named no code (and was not exactly "[]") its default codes.
    void parseOptions();
    // Appends at most limit codes of the JSON list in value to list; true when the setting counts
    // as given. A value the JSON reader rejects prints one line on standard error.
    bool getMetrics(U_String const& name, U_String const& value, std::vector<U_String>& list,
                    unsigned int limit);
    void defaultClassMetrics();
    void defaultFunctionMetrics();
    void defaultFileMetrics();
    void defaultProjectMetrics();

    // The settings as lines of text: the four metric lists with their codes' descriptions, then
    // the seven diagrams with "Yes" for a drawn one.
    std::vector<U_String> dumpSettings();
    void appendMetrics(std::vector<U_String> const& metrics, std::vector<U_String>& lines);
    // The help of the settings, on standard output.
    void showUsage();
    // The answer of a "no_" switch: "No" when it leaves its diagram out.
    U_String yesNo(bool noSwitch);

private:
    std::vector<U_String> m_classMetrics;
    std::vector<U_String> m_fileMetrics;
    std::vector<U_String> m_funcMetrics;
    std::vector<U_String> m_projectMetrics;
    std::map<U_String, U_String> m_allMetrics;
    bool m_noStructure = false;
    bool m_noIncludes = false;
    bool m_noBaseof = false;
    bool m_noByref = false;
    bool m_noByval = false;
    bool m_noByptr = false;
    bool m_noCalls = false;
    U_String m_classMetricOption;
    U_String m_functionMetricOption;
    U_String m_fileMetricOption;
    U_String m_projectMetricOption;
    U_String m_noStructureOption;
    U_String m_noIncludesOption;
    U_String m_noBaseofOption;
    U_String m_noByrefOption;
    U_String m_noByvalOption;
    U_String m_noByptrOption;
    U_String m_noCallsOption;
};
