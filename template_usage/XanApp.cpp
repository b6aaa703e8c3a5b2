/*
 * The tessamor application driver. exec either prints the help text and usage synopsis and returns
 * 0, or runs the base driver and turns a U_StatusException into its message on standard error and
 * its status as the return code. setup_checks parses the report options. It then registers the
 * template usage callbacks with the reading layer: symbol collection, source recording, an empty
 * all-define handler, relation calls, and Marshal_report::do_all at the end.
 */
#include "template_usage/XanApp.h"

#include "foundation/U_Exception.h"
#include "foundation/U_VersionRequest.h"
#include "frame/C_CmdArgs.h"
#include "i18n/ExtendedCharEncoding.h"
#include "options/C_Options.h"
#include "postanalysis.h"
#include "reports/standard/FileList.h"
#include "reports/standard/Trace.h"
#include "template_usage/Marshal_report.h"
#include "template_usage/ReportOptions.h"
#include "template_usage/Template_Usage_Generate.h"

#include <iostream>

namespace tessamor {

namespace {

char const* const helpLines[] = {
    "Return codes: ",
    "  0  No Error",
    "  10  Configuration error - BRIXBIN or BRIXPPBIN not set",
    "  10  Configuration error - No source files specified",
    "  10  Configuration error - Product specified is not BRIX or BRIXPP",
    "  19  Program termination - Caught an exception",
    "",
    "Options:",
    "  <product> brixpp",
    "  -list <list of source files, normally %L>",
    "  -via <list of settings, normally %P>",
    "  -po \"wend::report_type=Template Usage Report\"",
    "  -trace",
    "  -help",
};

// Does nothing; setup_checks registers it as the all-define callback.
void ignoreAllDefines() {}

}  // namespace

XanApp::XanApp(U_String banner, SetupCallback setup) : P_Driver(std::move(banner), setup) {}

XanApp::~XanApp() = default;

int XanApp::exec()
{
    U_BPtr<C_CmdArgs> const args = getCmdArgs();
    initRes();
    // A help request is answered before any analysis is run, and the run ends with status 0.
    if (C_getWantHelp(args->getOptions())) {
        help();
        usage();
        // After the general synopsis, this lists the template usage report's own options.
        ReportOptions::template_usage_getOptions().showUsage();
        return 0;
    }
    // A section, copy or source that cannot be written or read ends the run here with its
    // message and status 10, after the reading layer has let go of its outputs.
    try {
        return P_Driver::exec();
    } catch (U_StatusException const& e) {
        std::cerr << e.what() << std::endl;
        // The exception's status becomes the process status; a ZSourceFileException, for example,
        // gives 10.
        return e.getStatus();
    }
}

void XanApp::usage() const
{
    std::cerr << "usage: " << std::endl;
    std::cerr << "tessamor <product> -cmaf <file> [options...] f1...fn" << std::endl;
    std::cerr << "tessamor <product> -cmaf <file> [options...] -list filelist" << std::endl;
}

void XanApp::help() const
{
    PrintVersion(getVersion());
    for (char const* line : helpLines)
        std::cout << line << std::endl;
}

void XanApp::initRes()
{
    SetLocaleToLocalEncoding();
}

void setup_checks(U_BPtr<C_CmdArgs> const&, P_DriverBase::AnalysisType const&)
{
    do_trace().writeln("Calling ReportOptions::getOptions().parseOptions()");
    // The general report options are parsed first, then the template usage ones.
    ReportOptions::getOptions().parseOptions();
    ReportOptions::template_usage_getOptions().parseOptions();
    PI_configureOnNewSymbol(Template_Usage_Generate::symbolClientFn);
    PI_configureOnProjRedecl(Template_Usage_Generate::symbolClientFn);
    PI_configureOnSource(FileList::getSourceFiles);
    PI_configureOnAllDefine(ignoreAllDefines);
    PI_configureNeedRelationCalls();
    do_trace().writeln("Registering Marshal_report::do_all");
    // Registered last; the reading layer calls do_all when it reaches the end of its input.
    PI_configureOnEnd(Marshal_report::do_all);
}

}  // namespace tessamor
