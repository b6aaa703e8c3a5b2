/*
 * The quorvex application: XanApp is P_Driver with a help path and a usage synopsis added. exec
 * notes whether a user message file was named and sets the locale. On the help option it prints
 * the version, the fixed help lines, the usage and each report type's settings, then returns 0
 * without any analysis. Otherwise it runs the driver, turning a PcaError into a message on
 * standard error and status 1.
 */
#include "reports/standard/XanApp.h"

#include "foundation/U_VersionRequest.h"
#include "frame/C_CmdArgs.h"
#include "i18n/ExtendedCharEncoding.h"
#include "options/C_Options.h"
#include "reports/coderev/CodeRev_ReportConfig.h"
#include "reports/comply/Comply_ReportOptions.h"
#include "reports/options/ReportOptions.h"
#include "reports/quality/Pca.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/supprep/SuppRep_ReportOptions.h"

#include <iostream>

namespace {

// The help's table of return codes is the one users have always been shown; it is not the list
// of statuses this program returns.
char const* const helpLines[] = {
    "Return codes: ",
    "  0  No Error",
    "  2  Caught an exception",
    "  3  BRIXBIN or BRIXPPBIN not set",
    "  4  No source files specified",
    "  6  Product specified is not BRIX or BRIXPP",
    "",
    "Options:",
    "  -CrossModuleAnalysisFile <file>",
    "      The basename used for metric and error file output.",
};

}  // namespace

XanApp::XanApp(U_String banner, SetupCallback setup) : P_Driver(std::move(banner), setup) {}

XanApp::~XanApp() = default;

int XanApp::exec()
{
    U_BPtr<C_CmdArgs> const args = getCmdArgs();
    C_Options& options = args->getOptions();
    // Recorded before P_Driver::exec runs, so anything read during the run sees it. An empty value
    // leaves the flag as it was rather than clearing it.
    if (!C_getArgUsrFile(options).getValueRepresentation().empty())
        ReportOptions::getUserMessFile() = true;
    SetLocaleToLocalEncoding();
    if (C_getWantHelp(options)) {
        PrintVersion(getVersion());
        for (char const* line : helpLines)
            std::cout << line << std::endl;
        // usage writes to standard error, while the rest of the help goes to standard output.
        usage();
        ReportOptions::codeRev_getOptions().showUsage();
        ReportOptions::comply_getOptions().showUsage();
        ReportOptions::quality_getOptions().showUsage();
        ReportOptions::suppRep_getOptions().showUsage();
        return 0;
    }
    try {
        // Only PcaError is caught here; any other exception leaves exec.
        return P_Driver::exec();
    } catch (PcaError const& error) {
        // The Quality report's analysis gave up; the run's outputs still close as the
        // application is released.
        std::cerr << "Run-time error:\n"
                  << error.what() << "\n"
                  << "Exiting to system.\n"
                  << std::flush;
        return 1;
    }
}

void XanApp::usage() const
{
    std::cerr << "usage: " << std::endl;
    std::cerr << "quorvex <product> -cmaf <file> [options...] f1...fn" << std::endl;
    std::cerr << "quorvex <product> -cmaf <file> [options...] -list filelist" << std::endl;
}
