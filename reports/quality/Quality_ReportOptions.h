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

    // Reads the settings of the group OPTION_KEY, in the order given; the last full_name and
    // bar_style win, and every list setting adds to its list.
    void parseOptions();
    // Appends the texts of the JSON list in value to list; a value that cannot be read prints one
    // line on standard output and adds nothing. ignore becomes whether list is empty. name is the
    // setting's, for the caller's sake only.
    void getMetrics(U_String const& name, U_String const& value, std::vector<U_String>& list,
                    bool& ignore);
    // The usage lines of the settings, on standard output.
    void showUsage() const;
    // The settings as lines of text: each metric list with its codes' descriptions, then full_name
    // and bar_style.
    std::vector<U_String> dumpSettings() const;
    // Appends a line per code of metrics, described from the table, or "No metrics selected".
    void appendMetrics(std::vector<U_String> const& metrics, std::vector<U_String>& lines) const;

    static U_String bar_style_image(BarStyles style);
    static U_String yesNo(bool value);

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
