#include "support/TestText.h"

#include <QXmlStreamReader>

namespace xantest {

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
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return "";
    return reader.errorString().toStdString() + " at line " + std::to_string(reader.lineNumber());
}

}  // namespace xantest
