#pragma once

#include "foundation/U_String.h"
#include "reports/writer/BarStyles.h"

#include <map>
#include <vector>

// The Quality report's settings: the metric lists of its analyses with their ignore flags, full
// names and the mark of its bar chart, the names of its settings and its own metric-code table.
// A fresh set names no metric and ignores no analysis.
class Quality_ReportOptions {
public:
    // The group of the Quality settings and the report type that selects the report.
    static U_String const OPTION_KEY;

    Quality_ReportOptions();
    virtual ~Quality_ReportOptions();
    Quality_ReportOptions(Quality_ReportOptions const&) = delete;
    Quality_ReportOptions& operator=(Quality_ReportOptions const&) = delete;

    // True for diamonds (the default), false for bars.
    bool getBarStyle() const;
    void setBarStyle(BarStyles style);
    bool getShowFullName() const { return m_showFullName; }

    std::vector<U_String>& getClassMetrics() { return m_classMetrics; }
    std::vector<U_String>& getFileMetrics() { return m_fileMetrics; }
    std::vector<U_String>& getFuncMetrics() { return m_funcMetrics; }
    std::vector<U_String>& getProjMetrics() { return m_projMetrics; }
    bool ignoreClassMetrics() const { return m_ignoreClassMetrics; }
    bool ignoreFileMetrics() const { return m_ignoreFileMetrics; }
    bool ignoreFuncMetrics() const { return m_ignoreFuncMetrics; }
    bool ignoreProjMetrics() const { return m_ignoreProjMetrics; }

private:
    std::vector<U_String> m_classMetrics;
    std::vector<U_String> m_fileMetrics;
    std::vector<U_String> m_funcMetrics;
    std::vector<U_String> m_projMetrics;
    std::map<U_String, U_String> m_allMetrics;
    bool m_ignoreClassMetrics = false;
    bool m_ignoreFileMetrics = false;
    bool m_ignoreFuncMetrics = false;
    bool m_ignoreProjMetrics = false;
    U_String m_classMetricsOption;
    U_String m_functionMetricsOption;
    U_String m_fileMetricsOption;
    U_String m_projectMetricsOption;
    U_String m_fullNameOption;
    U_String m_barStyleOption;
    bool m_showFullName = false;
    BarStyles m_barStyle = BarStyles::Diamond;
};
