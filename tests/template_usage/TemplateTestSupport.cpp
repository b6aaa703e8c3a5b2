#include "TemplateTestSupport.h"

#include "foundation/U_BPtr.h"
#include "frame/C_CmdArgs.h"
#include "support/TestFiles.h"
#include "template_usage/scanner/Zparse.h"

#include <QXmlStreamReader>

#include <cctype>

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
