/*
 * Helpers for end-to-end tests that run the built quorvex report generator in an isolated
 * environment and then inspect what it wrote. quorvexRequest builds a RunRequest whose environment
 * holds only a search path, HOME, the C locale and, optionally, a product bin variable.
 * QuorvexFixture fills in its own bin, home and working directories and hands that request to
 * runProgram. installProduct writes into m_bin, the same directory the request names as the bin
 * variable, so its files are in place for any later run. sectionFileName, expectInOrder and
 * countOf locate section files and check their text.
 */
#include "support/QuorvexRun.h"

#include <algorithm>
#include <cctype>

namespace xantest {

// XAN_BINARY_DIR must expand to a string literal, since it is joined to the suffix by literal
// concatenation.
std::string const quorvexProgram = XAN_BINARY_DIR "/reports/standard/quorvex";

// A complete, self-closed root element with a trailing newline; any change to its quoting or
// whitespace changes which texts equal it.
std::string const sectionSeed =
    "<?xml version='1.0' encoding='UTF-8'?>\n"
    "<tamf:section created_by='quorvex' created_by_version='1.3' "
    "xmlns:tamf='http://www.velmora.example/todo' />\n";

// The pieces join with nothing between them, so each line of the help carries its own \n and
// leading blanks; the whole must match the printed help byte for byte.
std::string const codeRevUsage =
    "Metric settings:\n"
    "Specify with -po \"Code Review Report::<metric_type>=['metric_1','metric_2', "
    "...]\"\n"
    "e.g. To include the function metrics STCYC and STPTH use:\n"
    "  -po \"Code Review Report::function_metric=['STCYC','STPTH']\"\n"
    "To omit a metrics section use empty brackets:\n"
    "  -po \"Code Review Report::class_metric=[]\"\n"
    "note: maximum of ten of each metric allowed\n"
    " class_metric: class metrics\n"
    " function_metric: function metrics\n"
    " file_metric: file metrics\n"
    " project_metric: project metric\n"
    "Boolean Settings:\n"
    "Specify with -po Code Review Report::<setting>\n"
    " no_structure: Omit function structure diagram\n"
    " no_includes: Omit include files diagram\n"
    " no_baseof: Omit class is base of diagram\n"
    " no_byref: Omit class has by reference diagram\n"
    " no_byval: Omit class has by value diagram\n"
    " no_byptr: Omit class has by pointer diagram\n"
    " no_calls: Omit function calls diagram\n";

std::string const complyUsage =
    "Boolean Settings:\n"
    "Specify with -po Compliance Report::<setting>\n"
    " top_ten_only: Show just the top 10 worst files or groups, rather than the top nine and then "
    "the rest\n"
    " hide_clean: Don't report files/groups that have no messages. By default they are omitted "
    "from tables but listed after the table, this option stops that listing. However, all files "
    "are analysed and listed in the Appendix.\n";

std::string const qualityUsage =
    "Specify with -po Quality Report::<setting>=<value>\n"
    " bar_style: Specify whether to plot chart with bars or diamonds (the default).\n"
    " Boolean Settings:\n"
    "Specify with -po Quality Report::<setting>\n"
    " full_name: Display full file names including path. For classes, use fully qualified "
    "name.\n";

std::string const suppRepUsage =
    "Report Settings:\n"
    "Report Boolean Settings:\n"
    " top_ten: show top ten items, rather than top nine and the rest\n"
    "Report Value Settings:\n"
    " details: [message|group|both|none] How to display the suppression details\n";

// Only ' ' becomes '_', and every other character is lowercased: "Code Review" gives
// "code_review.tamf.xml". The cast through unsigned char keeps tolower defined for bytes above
// 127.
std::string sectionFileName(std::string const& title)
{
    std::string name = title;
    for (char& c : name)
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + ".tamf.xml";
}

// Each search starts just past the previous match, so the texts must not overlap: in "abc" with
// {"ab", "bc"}, the second search starts at offset 2 and fails. ASSERT_NE returns only from this
// helper, so the calling test goes on after a failure.
void expectInOrder(std::string const& document, std::vector<std::string> const& texts)
{
    std::size_t from = 0;
    for (std::string const& text : texts) {
        std::size_t const at = document.find(text, from);
        ASSERT_NE(at, std::string::npos)
            << "missing after offset " << from << ": " << text << "\nin:\n"
            << document;
        from = at + text.size();
    }
}

// Restarting at at + 1 counts overlapping matches: "aa" in "aaa" is found at 0 and at 1, giving 2.
// An empty text matches at every offset up to and including the size, giving size + 1.
std::size_t countOf(std::string const& document, std::string const& text)
{
    std::size_t count = 0;
    for (std::size_t at = document.find(text); at != std::string::npos;
         at = document.find(text, at + 1))
        ++count;
    return count;
}

std::string binVariable(std::string const& product)
{
    std::string variable = product;
    for (char& c : variable)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return variable + "BIN";
}

RunRequest quorvexRequest(std::vector<std::string> const& arguments, std::string const& directory,
                          std::string const& home, std::string const& product,
                          std::string const& bin)
{
    RunRequest request;
    request.program = quorvexProgram;
    request.arguments = arguments;
    request.directory = directory;
    // The environment is replaced, not extended. runQuorvexIn swaps this exact "LANG=C" entry, so
    // its text must stay as it is.
    request.environment = {"PATH=/usr/bin:/bin", "HOME=" + home, "LANG=C"};
    // With an empty bin, no variable is set at all; the fixture passes an empty bin for runs
    // without a bin directory.
    if (!bin.empty())
        request.environment.push_back(binVariable(product) + "=" + bin);
    return request;
}

void QuorvexFixture::installProduct(std::string const& product, std::string const& messages,
                                    std::string const& metrics) const
{
    // The configuration is always written empty. The metrics name joins product and "met.txt" with
    // no separator ("brixppmet.txt"), and an empty metrics argument writes no file rather than an
    // empty one.
    writeFile(m_bin.file(product + ".cfg"), "");
    writeFile(m_bin.file(product + ".msg"), messages);
    if (!metrics.empty())
        writeFile(m_bin.file(product + "met.txt"), metrics);
}

RunRequest QuorvexFixture::request(std::vector<std::string> const& words,
                                   std::string const& product, bool bin) const
{
    // m_work is dereferenced, so it must hold a directory; freshWork replaces it between runs.
    return quorvexRequest(words, m_work->path(), m_home.path(), product,
                          bin ? m_bin.path() : std::string());
}

RunResult QuorvexFixture::runQuorvex(std::vector<std::string> const& words,
                                     std::string const& product, bool bin) const
{
    return runProgram(request(words, product, bin));
}

RunResult QuorvexFixture::runQuorvexIn(std::string const& language,
                                       std::vector<std::string> const& words) const
{
    RunRequest r = request(words);
    // quorvexRequest always puts in "LANG=C", so exactly that one entry is swapped. The run uses
    // the default product and a bin directory.
    std::replace(r.environment.begin(), r.environment.end(), std::string("LANG=C"),
                 "LANG=" + language);
    return runProgram(r);
}

}  // namespace xantest
