#include "frame/C_ConfigFileReader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "foundation/U_Exception.h"
#include "frame/C_ExpectArg.h"

namespace {

// One physical line, its line end kept; false at the end of the file. A failed read gives EOF
// as the end does: taken for it, it would drop the rest of the file without a word.
bool readPhysicalLine(U_String& line, FILE* file, U_String const& name)
{
    line.clear();
    int c;
    while ((c = std::getc(file)) != EOF) {
        line += IntToChar(c);
        if (c == '\n')
            return true;
    }
    if (std::ferror(file))
        throw U_StatusException::cannotRead(name, errno);
    return !line.empty();
}

bool endsWithContinuation(U_String const& line)
{
    return line.size() > 1 && line[line.size() - 2] == '\\' && line.back() == '\n';
}

bool isNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool isWhite(int c)
{
    return c != -1 && std::isspace(static_cast<unsigned char>(c));
}

void appendVariable(U_String& out, U_String const& name)
{
    if (name.empty())
        return;
    char const* value = std::getenv(name.c_str());
    if (value != nullptr)
        out += value;
}

// Replaces the variable that starts at text[i] ("$" seen, not "$$") and returns the index of the
// first character after it.
std::size_t replaceVariable(U_String const& text, std::size_t i, std::size_t end, U_String& out)
{
    std::size_t j = i + 1;
    if (j < end && text[j] == '{') {
        // Looking only as far as the brace or the line end keeps a long line of many braced
        // variables linear.
        std::size_t const close = std::min(text.find_first_of("}\n", j + 1), end);
        if (close == end || text[close] != '}') {
            std::printf("\nERROR: Badly formed variable substitution:\n\t%s\n", text.c_str());
            return close;
        }
        appendVariable(out, text.substr(j + 1, close - j - 1));
        return close + 1;
    }
    while (j < end && isNameCharacter(text[j]))
        ++j;
    appendVariable(out, text.substr(i + 1, j - i - 1));
    return j;
}

// A NUL byte ends the text of its line but not the line: without its line end the last word
// of the line would run on into the first word of the next one.
void cutAtNul(U_String& line)
{
    std::size_t const nul = line.find('\0');
    if (nul == U_String::npos)
        return;
    std::size_t const kept = line.back() == '\n' ? 1 : 0;
    line.erase(nul, line.size() - kept - nul);
}

char escaped(char c)
{
    switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        default:
            return c;
    }
}

}  // namespace

bool readLine(U_String& line, FILE* file, U_String const& name)
{
    if (!readPhysicalLine(line, file, name))
        return false;
    U_String next;
    while (endsWithContinuation(line) && readPhysicalLine(next, file, name)) {
        line.resize(line.size() - 2);
        line += next;
    }
    return true;
}

void translateData(U_String& text, bool stopAtLineEnd, bool substitute, bool escapes)
{
    // The text ends at its first NUL byte, and with stopAtLineEnd at its first line end.
    std::size_t end = text.find('\0');
    if (end == U_String::npos)
        end = text.size();
    if (stopAtLineEnd)
        end = std::min(end, text.find('\n'));
    U_String out;
    out.reserve(end);
    std::size_t i = 0;
    while (i < end) {
        char const c = text[i];
        if (c == '$' && substitute) {
            if (i + 1 < end && text[i + 1] == '$') {
                out += '$';
                i += 2;
            } else {
                i = replaceVariable(text, i, end, out);
            }
        } else if (c == '\\' && escapes) {
            if (i + 1 >= end)
                break;
            out += escaped(text[i + 1]);
            i += 2;
        } else {
            out += c;
            ++i;
        }
    }
    text = std::move(out);
}

C_ConfigFileReader::C_ConfigFileReader(U_String name) : m_name(std::move(name)) {}

int C_ConfigFileReader::getChar(FILE* file, bool substitute)
{
    // An empty translated line (an unset variable alone on a last line) hands out nothing.
    while (m_position >= m_line.size()) {
        do {
            if (m_atEnd || !readLine(m_line, file, m_name)) {
                m_atEnd = true;
                m_line.clear();
                m_position = 0;
                return -1;
            }
        } while (m_line.front() == '*');
        cutAtNul(m_line);
        translateData(m_line, false, substitute, true);
        m_position = 0;
    }
    return CharToInt(m_line[m_position++]);
}

U_String C_ConfigFileReader::getNextFileToken(FILE* file, bool substitute)
{
    U_String word;
    int c = skipWhite(file, substitute);
    m_noWord = c == -1;
    while (c != -1 && !isWhite(c)) {
        if (c == '"' || c == '\'') {
            int const quote = c;
            while ((c = getChar(file, substitute)) != -1 && c != quote && c != '\n')
                word += IntToChar(c);
            if (c == -1)
                break;
        } else if (c == '\\') {
            if ((c = getChar(file, substitute)) == -1)
                break;
            word += IntToChar(c);
        } else {
            word += IntToChar(c);
        }
        c = getChar(file, substitute);
    }
    return word;
}

int C_ConfigFileReader::skipWhite(FILE* file, bool substitute)
{
    int c;
    do {
        c = getChar(file, substitute);
    } while (isWhite(c));
    return c;
}

void C_ConfigFileReader::copyToChar(FILE* file, int stop, U_String& word, bool substitute)
{
    int c;
    while ((c = getChar(file, substitute)) != -1 && c != stop && c != '\n')
        word += IntToChar(c);
}
