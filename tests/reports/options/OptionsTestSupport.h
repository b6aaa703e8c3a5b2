#pragma once

#include "options/OptionTestSupport.h"
#include "reports/options/PersonSettingsListing.h"
#include "reports/options/ReportOptions.h"

#include <string>
#include <vector>

// Gives the general options the two settings without a command line.
class RepOptTestAccess {
public:
    static void setReportType(ReportOptions::RepOpt& options, U_String const& type)
    {
        options.m_reportType = type;
    }
    static void setQualMessFile(ReportOptions::RepOpt& options, U_String const& name)
    {
        options.m_qualMessFile = name;
    }
    static std::vector<int> const& qualMessages(ReportOptions::RepOpt const& options)
    {
        return options.m_qualMessages;
    }
};

namespace optionstest {

// Installs a brixpp command line of the given words as the global one. The option cache of the
// reading layer is rebuilt at each walk, so every test sees its own personality options.
inline void installCommandLine(std::vector<std::string> words)
{
    words.insert(words.begin(), {"-debug", "always-first"});
    U_BPtr<C_CmdArgs> line = optiontest::makeCmdArgs("brixpp");
    std::string lines;
    for (std::string const& word : words)
        lines += word + "\n";
    std::istringstream in(lines);
    optiontest::CollectingHandler orphans;
    line->process(in, orphans);
    line->assignToGlobalOptions();
}

// Records a settings block: "[" and "]" for its ends, each line as it came.
class RecordingSink final : public SettingsLineSink {
public:
    void blockStart() override { lines.push_back("["); }
    void line(U_String const& text) override { lines.push_back(text); }
    void blockEnd() override { lines.push_back("]"); }

    std::vector<std::string> lines;
};

}  // namespace optionstest
