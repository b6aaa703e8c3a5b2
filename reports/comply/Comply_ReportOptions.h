#pragma once

#include "foundation/U_String.h"

#include <vector>

// The Compliance report's settings. A fresh set lists every file and group in full.
class Comply_ReportOptions {
public:
    // The group of the Compliance settings and the report type that selects the report.
    static U_String const OPTION_KEY;

    Comply_ReportOptions() = default;
    ~Comply_ReportOptions() = default;
    Comply_ReportOptions(Comply_ReportOptions const&) = delete;
    Comply_ReportOptions& operator=(Comply_ReportOptions const&) = delete;

    bool getTopTenOnly() const { return m_topTenOnly; }
    bool getHideClean() const { return m_hideClean; }

    static char const* getBoolStr(bool value);

    // Reads the settings of the group OPTION_KEY in the order given: the last mention of a
    // setting wins, names of other settings are passed over without a word.
    void parseOptions();
    // The usage lines of the settings, on standard output.
    void showUsage() const;
    // The settings as lines of text, one per setting.
    std::vector<U_String> dumpSettings() const;

private:
    bool m_topTenOnly = false;
    bool m_hideClean = false;
};
