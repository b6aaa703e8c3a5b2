/*
 * Runs the template usage program's end-of-reading step. It seeds the section files, then writes
 * through one XMLFormat in a fixed order: generated usage, appendix, Tessamor section, and finally
 * writeEnd. getAnalysedFileNames supplies the appendix's file list.
 */
#include "template_usage/Marshal_report.h"

#include "frame/C_ProductConfigs.h"
#include "postanalysis.h"
#include "reports/standard/FileList.h"
#include "reports/standard/Gen.h"
#include "reports/standard/Trace.h"
#include "template_usage/ReportOptions.h"
#include "template_usage/Template_Usage_Appendix.h"
#include "template_usage/Template_Usage_Generate.h"
#include "template_usage/TessamorSection.h"
#include "template_usage/XMLFormat.h"

#include <memory>

namespace tessamor {

// Appends to names without clearing them first.
void getAnalysedFileNames(std::vector<U_String>& names)
{
    // Both are the interned names of the internal encoding, which a pointer compares.
    char const* const crossModule = PI_getXanCrossModuleFilename(0);
    for (char const* file : FileList::getSrcFiles()) {
        U_String name = Gen::getOSFilenameUString(file);
        if (file == crossModule)
            name += " (CMA file)";
        names.push_back(std::move(name));
    }
}

void Marshal_report::do_all()
{
    // This runs first, so a directory that cannot be written ends the run through its exception
    // before any writer exists.
    seedSectionFiles(PI_getXanOutputPath(1));
    do_trace().writeln("Calling FileList::getHeaderAndCMAFiles()");
    FileList::getHeaderAndCMAFiles();
    // Lives to the end of the process: section writers are handed the pointer and keep no copy.
    static std::vector<std::unique_ptr<XMLFormat>> writers;
    writers.push_back(std::make_unique<XMLFormat>(PI_getXanOutputPath(1)));
    XMLFormat* const writer = writers.back().get();
    // The generated usage sections are written only under the product key BRIXPP and the appendix
    // only for the template usage report type. The Tessamor section is always written.
    if (C_ProductConfigs::getKeyName() == "BRIXPP") {
        do_trace().writeln("Calling Template_Usage_Generate::generate()");
        Template_Usage_Generate::generate(writer);
    }
    if (ReportOptions::getOptions().getIsTemplate_Usage_ReportType()) {
        std::vector<U_String> names;
        getAnalysedFileNames(names);
        do_trace().writeln("Calling Template_Usage_Appendix::writeTemplate_Usage_Appendix()");
        Template_Usage_Appendix::writeTemplate_Usage_Appendix(writer, names);
    }
    do_trace().writeln("Calling TessamorSection::writeTessamorSection()");
    TessamorSection::writeTessamorSection(writer);
    writer->writeEnd();
}

}  // namespace tessamor
