/*
 * Text helpers for tests: splitting into lines, checking XML well-formedness with Qt's stream
 * reader or with the external xmllint, converting between encodings with iconv, and replacing
 * substrings. The two XML checks return an empty string when the document passes and a description
 * otherwise. xmllintProblem searches this process's PATH for xmllint and runs it through
 * runProgram with a fixed minimal environment.
 */
#include "support/TestText.h"

#include "support/RunProgram.h"

#include <QXmlStreamReader>

#include <iconv.h>

#include <cstdlib>
#include <string_view>

#include <unistd.h>

namespace xantest {

// A final newline adds no empty line, but inner blank lines are kept: "a\n\nb\n" gives {"a", "",
// "b"}. An empty text gives no lines, and a '\r' stays on its line.
std::vector<std::string> splitLines(std::string const& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string xmlProblem(std::string const& document)
{
    QXmlStreamReader reader(QByteArray::fromStdString(document));
    // The reader stops at the first error, which then reports as the end.
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return "";
    return reader.errorString().toStdString() + " at line " + std::to_string(reader.lineNumber());
}

std::string xmllintProblem(std::vector<std::string> const& files)
{
    std::string program;
    char const* const path = std::getenv("PATH");
    // Falls back to /usr/bin:/bin when PATH is unset.
    std::string_view directories = path != nullptr ? path : "/usr/bin:/bin";
    while (program.empty() && !directories.empty()) {
        std::size_t const colon = directories.find(':');
        std::string const candidate = std::string(directories.substr(0, colon)) + "/xmllint";
        if (::access(candidate.c_str(), X_OK) == 0)
            program = candidate;
        directories = colon == std::string_view::npos ? "" : directories.substr(colon + 1);
    }
    if (program.empty())
        return "xmllint not found on PATH (scripts/install-deps.sh installs it)";
    RunRequest request;
    request.program = program;
    request.arguments = {"--noout"};
    request.arguments.insert(request.arguments.end(), files.begin(), files.end());
    // The child gets this fixed environment, not the PATH that was searched.
    request.environment = {"PATH=/usr/bin:/bin", "LANG=C"};
    RunResult const result = runProgram(request);
    // Any text on standard error counts as a problem even with status 0. A run killed by a signal
    // reports status -1.
    if (result.exited && result.status == 0 && result.err.empty())
        return "";
    return "status " + std::to_string(result.status) + ": " + result.err;
}

std::string iconvText(std::string const& text, char const* to, char const* from)
{
    iconv_t const cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string in = text;
    // The output room is 16 bytes per input byte plus 16, e.g. 64 for 3 input bytes. Running out
    // of room makes iconv fail, which gives an empty result.
    std::string out(16 * text.size() + 16, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    std::size_t const done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // Failure and partial conversion both give an empty text, which a caller cannot tell apart
    // from converting empty input.
    if (done == static_cast<std::size_t>(-1) || inLeft != 0)
        return {};
    out.resize(out.size() - outLeft);
    return out;
}

bool iconvConverts(char const* to, char const* from)
{
    // The pair is only opened and closed, so true means iconv knows the conversion, not that any
    // particular text converts.
    iconv_t const cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(cd);
    return true;
}

std::string replaced(std::string text, std::string const& from, std::string const& to)
{
    // The search resumes after the inserted text, so a to that contains from is not replaced
    // again: "a" to "aa" in "aa" gives "aaaa".
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace xantest
