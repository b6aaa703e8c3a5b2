#include "frame/C_ReadConfiguration.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>

#include "foundation/U_Conversions.h"
#include "foundation/U_FileStat.h"
#include "frame/C_ConfigFileReader.h"
#include "i18n/InputFileTranslator.h"

namespace {

// The texts stored in the variables live until the process ends; keeping them here keeps them
// reachable when a repeated section replaces a value.
char* keep(U_String const& text)
{
    static std::list<U_String> texts;
    return texts.emplace_back(text).data();
}

// A decimal number at the start of the line, as "%d" reads it; false when there is none or it
// does not fit an int, and the variable then keeps its value.
bool readNumber(U_String const& line, int& value)
{
    char const* const start = line.c_str();
    char* end = nullptr;
    errno = 0;
    long const number = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

class ConfigReading {
public:
    explicit ConfigReading(sCfgDef* table) : m_table(table) {}

    // True when the header is that of the last section, where the option words begin.
    bool header(U_String const& line)
    {
        std::size_t end = 1;
        while (end < line.size() && std::isalnum(static_cast<unsigned char>(line[end])))
            ++end;
        U_String const name = line.substr(1, end - 1);
        for (sCfgDef* row = m_table; row->kind != cfgEnd; ++row) {
            if ((row->kind == cfgSection || row->kind == cfgLastSection) &&
                U_strnicmp(row->name, name, static_cast<unsigned int>(std::strlen(row->name))) ==
                    0) {
                m_current = row + 1;
                m_counter = 0;
                return row->kind == cfgLastSection;
            }
        }
        std::printf("\nERROR: Unknown section %s\n", ("#" + name).c_str());
        m_current = nullptr;
        return false;
    }

    void value(U_String const& line, bool substitute)
    {
        if (m_current == nullptr)
            return;
        switch (m_current->kind) {
            case cfgText:
                *static_cast<char**>(m_current->target) = keep(translated(line, substitute));
                ++m_current;
                break;
            case cfgNumber:
                readNumber(line, *static_cast<int*>(m_current->target));
                ++m_current;
                break;
            case cfgTextList:
                static_cast<char**>(m_current->target)[m_counter] =
                    keep(translated(line, substitute));
                nextEntry();
                break;
            case cfgNumberList:
                readNumber(line, static_cast<int*>(m_current->target)[m_counter]);
                nextEntry();
                break;
            default:
                std::printf("\nERROR: Unexpected configuration data: %s\n", line.c_str());
                break;
        }
    }

private:
    static U_String translated(U_String text, bool substitute)
    {
        translateData(text, true, substitute, true);
        return text;
    }

    void nextEntry()
    {
        if (++m_counter == m_current->capacity) {
            m_counter = 0;
            ++m_current;
        }
    }

    sCfgDef* m_table;
    sCfgDef* m_current = nullptr;
    int m_counter = 0;
};

}  // namespace

U_XPtr<InputFileTranslator> readConfiguration(ExtendedCharEncoding encoding,
                                              KX_String const& temporaryDirectory,
                                              char const* binDirectory, char const* configName,
                                              sCfgDef* table, bool substitute)
{
    U_String const file = U_FileStat::join(U_FileStat::getNormalisedFilename(binDirectory),
                                           U_FileStat::addExt(configName, ".cfg"));
    // The options section holds names as well as texts.
    U_XPtr<InputFileTranslator> result(
        new InputFileTranslator(encoding, temporaryDirectory, EucJpUse::Name));
    // A directory opens but reads as nothing, and a pipe would hold the run until someone
    // writes to it: only a regular file is taken as the configuration file.
    FILE* const input =
        U_FileStat::isRegularFile(file) ? result->Open(file.c_str(), false) : nullptr;
    if (input == nullptr) {
        std::fprintf(stderr, "\nERROR: Unable to open configuration file %s\n\n", file.c_str());
        return U_XPtr<InputFileTranslator>();
    }
    ConfigReading reading(table);
    U_String line;
    while (readLine(line, input, file)) {
        if (line[0] == '*')
            continue;
        if (line[0] != '#')
            reading.value(line, substitute);
        else if (reading.header(line))
            break;
    }
    return result;
}
