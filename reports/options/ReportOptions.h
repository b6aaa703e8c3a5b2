#pragma once

#include "foundation/U_String.h"

#include <map>
#include <ostream>
#include <unordered_set>
#include <vector>

class CodeRev_ReportConfig;
class Comply_ReportOptions;
class Quality_ReportOptions;
class SuppRep_ReportOptions;

// The process-wide option sets of the reports, each made with its defaults on first use and kept
// until the process ends; the objects are destroyed in the reverse order of their making.
class ReportOptions {
public:
    ReportOptions() = delete;

    // The general report options: the report type, the qualified-message file with the numbers
    // read from it, and the metric lists and table that the general appendix lists.
    class RepOpt {
    public:
        // The group of "qual_mess_file", the report type of a fresh object and the key of the
        // general report type.
        static U_String const OPTION_KEY;

        RepOpt();
        RepOpt(RepOpt const&) = delete;
        RepOpt& operator=(RepOpt const&) = delete;

        // Takes "report_type" of the group "wend" and "qual_mess_file" of the group
        // "General Report" from the personality options; the last of each wins.
        void parseOptions();
        // Reads the named qualified-message file: true when none is named, or when the file
        // held at least one line of digits only. A file that opens but fails part way qualifies
        // nothing, after a message with the cause on standard error.
        bool readQualMess();

        U_String const& getReportType() const { return m_reportType; }
        U_String const& getQualMessFile() const { return m_qualMessFile; }
        std::vector<U_String> const& getClassMetrics() const { return m_classMetrics; }
        std::vector<U_String> const& getFileMetrics() const { return m_fileMetrics; }
        std::vector<U_String> const& getFunctionMetrics() const { return m_functionMetrics; }
        std::vector<U_String> const& getProjectMetrics() const { return m_projectMetrics; }
        std::map<U_String, U_String> const& getAllMetrics() const { return m_allMetrics; }

        bool getIsGenReportType() const;
        // None of the four reports' keys: every report's sections and the general appendix.
        bool getIsNonSpecificReportType() const;
        bool getIsCodeRevReportType() const;
        bool getIsComplyReportType() const;
        bool getIsQualityReportType() const;
        bool getIsSuppRepReportType() const;

        // True for every number while no qualified-message file is named; once one is named,
        // exactly for the numbers read from it, even when it could not be read.
        bool isQualified(int number) const;

        // The metric lists, the report type and the file name as display lines.
        std::vector<U_String> dumpSettings() const;
        void appendMetrics(std::vector<U_String> const& codes, std::vector<U_String>& lines) const;

        static char const* getBoolStr(bool flag);
        // Writes the text, or "&lt;not set&gt;" for an empty one, and a line end.
        static std::ostream& printStr(std::ostream& out, U_String const& text);

    private:
        // Lets the tests give the two settings without a command line.
        friend class RepOptTestAccess;

        U_String m_reportType;
        U_String m_qualMessFile;
        std::vector<int> m_qualMessages;
        // The same numbers, asked about for every diagnostic of the run.
        std::unordered_set<int> m_qualified;
        std::vector<U_String> m_classMetrics;
        std::vector<U_String> m_fileMetrics;
        std::vector<U_String> m_functionMetrics;
        std::vector<U_String> m_projectMetrics;
        std::map<U_String, U_String> m_allMetrics;
    };

    static RepOpt& getOptions();
    static CodeRev_ReportConfig& codeRev_getOptions();
    static Comply_ReportOptions& comply_getOptions();
    static Quality_ReportOptions& quality_getOptions();
    static SuppRep_ReportOptions& suppRep_getOptions();
    // Whether the run names a user message file; set before the option sets are parsed.
    static bool& getUserMessFile();

    // The keys of the option sets made so far, in the order of their making. Only the tests
    // look: they check that a run makes the sets it needs and no other.
    static std::vector<U_String const*> const& madeSets();
};
