/*
 * Runs tessamor over generated template sets and measures what it writes. Two cases run the
 * program through the shell in a scratch directory and return the byte size of one section file.
 * The third drives tessamor's XML writer in this process, linking 1,500 sources of one name. The
 * manytemplates generators supply both the header text and the metric records, which are written
 * beside a one-line source before the run.
 */
#include "BenchDirectory.h"
#include "ReportCases.h"
#include "support/Numbered.h"
#include "template_usage/ManyTemplates.h"
#include "template_usage/XMLFormat.h"
#include "template_usage/scanner/Zparse.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using manytemplates::TemplateSet;

// tessamor as a user runs it, in a directory of its own with an empty configuration and home;
// returns the size of the named section.
std::size_t runTessamor(TemplateSet (*make)(std::string const&, int, int), int templates, int each,
                        char const* section)
{
    BenchDirectory const dir;
    writeBenchFile(dir.file("brixpp/brixpp.cfg"), "");
    std::string const header = dir.file("work/t.h");
    TemplateSet const set = make(header, templates, each);
    writeBenchFile(header, set.source);
    writeBenchFile(dir.file("work/a.cpp"), "int a;\n");
    writeBenchFile(dir.file("work/a.cpp.met"), set.records);
    // env -i clears the inherited environment, so tessamor sees only PATH, HOME, BRIXPPBIN and
    // LANG. HOME is the scratch directory itself, so no configuration from the user's home is
    // read.
    std::string const command = "cd '" + dir.file("work") +
                                "' && env -i PATH=/usr/bin:/bin HOME='" + dir.path() +
                                "' BRIXPPBIN='" + dir.file("brixpp") +
                                "' LANG=C '" XAN_TESSAMOR "' brixpp a.cpp -cmaf proj >/dev/null";
    // Any nonzero status from the shell ends the whole benchmark instead of yielding a figure.
    if (std::system(command.c_str()) != 0) {
        std::fputs("xan_bench: tessamor failed\n", stderr);
        std::exit(1);
    }
    return std::filesystem::file_size(dir.file(std::string("work/") + section));
}

}  // namespace

std::size_t tessamorManyFunctionTemplates()
{
    return runTessamor(manytemplates::functionTemplates, 1000, 20,
                       "template_usage_function_templates.tamf.xml");
}

std::size_t tessamorManyClassTemplateObjects()
{
    return runTessamor(manytemplates::classTemplatesWithObjects, 1000, 4,
                       "template_usage_class_templates.tamf.xml");
}

std::size_t tessamorCopiesOfOneSourceName()
{
    // The scanner is initialised before the writer is used. Each of the 1,500 sources is an x.h in
    // its own numbered directory, and its text is its index.
    Zparse::initialise_Zparse();
    BenchDirectory const sources;
    BenchDirectory const out;
    std::vector<std::string> files;
    for (int i = 0; i < 1500; ++i) {
        files.push_back(sources.file(xantest::numbered("d", i) + "/x.h"));
        writeBenchFile(files.back(), std::to_string(i) + "\n");
    }
    // The list of copied sources is held by the writer class, not by one writer, so it is emptied
    // first; otherwise entries from an earlier run would change which copies are made.
    tessamor::XMLFormat::copied_source_files().clear();
    tessamor::XMLFormat writer(out.path());
    writer.sectionStart("Tessamor Info");
    for (std::string const& file : files)
        writer.printFileLink(file);
    writer.sectionEnd();
    // The figure is the size of the copy written for the last of the 1,500 files of one name,
    // which carries the suffix 1500.
    return std::filesystem::file_size(out.file("x.h.1500.txt"));
}
