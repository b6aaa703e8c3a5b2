// Entry of a coverage-guided fuzzer of the message-file reader: the input is the content of a
// message file. Its entries are read, and the text of each of the first few is rendered as a
// message format for a diagnostic with a text, a list and a sub-message, as a report renders
// the texts it lists; group levels and descriptions are asked for as the reports ask.
//
// The seeds are the bundled example's message file and its lines of each kind (comment, level
// name, group definition, message, continued message), each field empty, missing,
// unterminated, negative and at the integer limits.
#include "FuzzSupport.h"

#include "M_Diagnostic.h"
#include "M_MessageFile.h"
#include "M_formatMessage.h"
#include "foundation/U_Exception.h"
#include "foundation/U_Location.h"
#include "support/TestFilenames.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Rendering is the costly part: a few entries per input show every shape of text.
constexpr int RENDERED_ENTRIES = 8;

std::string kindOf(std::string const& line)
{
    if (line.empty() || line[0] == '*')
        return "comment";
    if (line[0] == '#')
        return line.substr(0, line.find(' '));
    return line.find('\\') != std::string::npos ? "continued" : "message";
}

std::vector<std::string> seeds()
{
    std::string const content = fuzzing::readWhole(fuzzing::exampleFile("bin/brixpp.msg"));
    std::vector<std::string> lines = fuzzing::linesOf(content);
    lines.push_back("9999 Analysis Text with %1s and %2s parameters, \\");
    lines.push_back("  continued %?{line}%l%: %;");
    std::vector<std::string> texts = {content};
    std::map<std::string, bool> seen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (seen.emplace(kindOf(lines[i]), true).second) {
            for (std::string& variant : fuzzing::recordVariants(lines, i))
                texts.push_back(std::move(variant));
        }
    }
    return texts;
}

U_BPtr<M_Diagnostic> diagnosticOf(int number)
{
    U_Location const location(xantest::makeFilename("/s/a.c"), 3, 7);
    U_BPtr<M_Diagnostic> const diagnostic = new M_Diagnostic(number, location);
    diagnostic->addParameter(U_String("text"));
    diagnostic->addParameter(std::vector<U_String>{"x", "y"});
    M_DiagnosticMsgList subMessages;
    subMessages.push_back(U_BPtr<M_Diagnostic>(new M_Diagnostic(number, location)));
    diagnostic->addParameter(subMessages);
    return diagnostic;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::installExampleEnvironment();
    fuzzing::writeSeedsIfAsked(seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::istringstream in{std::string(fuzzing::bytesOf(data, size))};
    M_MessageEntries entries;
    M_readMessageLines(in, entries, (size & 1) != 0);
    int rendered = 0;
    for (auto const& [number, entry] : entries) {
        if (rendered++ == RENDERED_ENTRIES)
            break;
        entry.getLevel();
        entry.getGroupDescription();
        try {
            M_formatMessage(entry.m_text, diagnosticOf(number), 0);
            M_formatMessage(entry.m_verboseText, diagnosticOf(number), 1);
        } catch (U_AssertException const&) {
            std::abort();
        } catch (U_UserException const&) {
        }
    }
    M_resetMessageFormatter();
    return 0;
}
