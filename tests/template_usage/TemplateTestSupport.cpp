#include "TemplateTestSupport.h"

#include "foundation/U_BPtr.h"
#include "frame/C_CmdArgs.h"
#include "support/RunProgram.h"
#include "support/TestFiles.h"
#include "template_usage/scanner/Zparse.h"

#include <QXmlStreamReader>

#include <unistd.h>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace tutest {

void installProduct(char const* product)
{
    static xantest::TempDir bin;
    std::string variable = product;
    for (char& c : variable)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    xantest::ScopedEnv binVariable(variable + "BIN", bin.path());
    U_BPtr<C_CmdArgs> const args(new C_CmdArgs(product));
    args->assignToGlobalOptions();
    static bool const table = (Zparse::initialise_Zparse(), true);
    (void)table;
}

std::string xmlProblem(std::string const& document)
{
    QXmlStreamReader reader(QByteArray::fromStdString(document));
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
    request.environment = {"PATH=/usr/bin:/bin", "LANG=C"};
    RunResult const result = runProgram(request);
    if (result.exited && result.status == 0 && result.err.empty())
        return "";
    return "status " + std::to_string(result.status) + ": " + result.err;
}

std::vector<std::string> splitLines(std::string const& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t const end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace tutest
