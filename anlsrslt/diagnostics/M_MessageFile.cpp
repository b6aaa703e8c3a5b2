#include "M_MessageFile.h"

#include <cctype>
#include <climits>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

namespace {

// White space of message files is this fixed set, whatever the locale: under a single-byte
// locale std::isspace also accepts bytes such as 0xA0, which occur inside EUC-JP characters.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}
bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Reads the text of a message-file line from left to right.
class LineScanner {
public:
    explicit LineScanner(std::string_view line) : m_line(line) {}

    void skipSpace()
    {
        while (m_pos < m_line.size() && isSpace(m_line[m_pos]))
            ++m_pos;
    }

    std::string_view word()
    {
        skipSpace();
        size_t start = m_pos;
        while (m_pos < m_line.size() && !isSpace(m_line[m_pos]))
            ++m_pos;
        return m_line.substr(start, m_pos - start);
    }

    // A signed decimal int after white space; false when there is none or it does not fit.
    bool number(int& value)
    {
        skipSpace();
        size_t pos = m_pos;
        bool negative = false;
        if (pos < m_line.size() && (m_line[pos] == '+' || m_line[pos] == '-'))
            negative = m_line[pos++] == '-';
        if (pos >= m_line.size() || !isDigit(m_line[pos]))
            return false;
        long long magnitude = 0;
        long long const limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
        for (; pos < m_line.size() && isDigit(m_line[pos]); ++pos) {
            magnitude = magnitude * 10 + (m_line[pos] - '0');
            if (magnitude > limit)
                return false;
        }
        m_pos = pos;
        value = static_cast<int>(negative ? -magnitude : magnitude);
        return true;
    }

    std::string_view restAfterSpace()
    {
        skipSpace();
        return m_line.substr(m_pos);
    }

private:
    std::string_view m_line;
    size_t m_pos = 0;
};

struct Entry {
    int number;
    M_MessageTextInfo info;
};

// "number group text"; the text splits at its first "@@" into message and verbose text.
bool parseEntry(std::string_view line, Entry& entry)
{
    LineScanner scanner(line);
    if (!scanner.number(entry.number))
        return false;
    std::string_view const group = scanner.word();
    std::string_view const text = scanner.restAfterSpace();
    size_t const split = text.find("@@");
    entry.info.m_text = U_String(text.substr(0, split));
    entry.info.m_verboseText =
        split == std::string_view::npos ? U_String() : U_String(text.substr(split + 2));
    entry.info.m_group = M_GroupName::getString(U_String(group));
    return true;
}

void storeEntry(Entry const& entry, M_MessageEntries& entries, std::set<int>& seen, bool severe)
{
    if (seen.insert(entry.number).second) {
        entries[entry.number] = entry.info;
        return;
    }
    M_MessageTextInfo& stored = entries[entry.number];
    int const newLevel = M_getLevelInfoNumber(entry.info.m_group);
    int const oldLevel = M_getLevelInfoNumber(stored.m_group);
    if (severe ? newLevel > oldLevel : newLevel < oldLevel)
        stored = entry.info;
}

// A directive whose level is not a number is ignored like a line without meaning.
void handleDirective(std::string_view line)
{
    LineScanner scanner(line);
    std::string_view const name = scanner.word();
    int level = 0;
    if (name == "#define") {
        M_GroupName const group = M_GroupName::getString(U_String(scanner.word()));
        if (!scanner.number(level))
            return;
        M_LevelInfo& row = M_getLevelInfo()[group];
        row.m_level = level;
        row.m_description = U_String(scanner.restAfterSpace());
    } else if (name == "#levelname") {
        if (!scanner.number(level))
            return;
        M_getLevelDescriptionInfo()[level] = U_String(scanner.restAfterSpace());
    } else {
        std::cerr << "Warning - Unknown directive '" << name << "'" << std::endl;
    }
}

bool isBlankLine(std::string_view line)
{
    for (char c : line)
        if (!isSpace(c))
            return false;
    return true;
}

// Blank lines and entry lines without a usable number are skipped: they must never reuse the
// number of an earlier line.
void handleLogicalLine(std::string_view line, M_MessageEntries& entries, std::set<int>& seen,
                       bool severe)
{
    if (isBlankLine(line) || line.front() == '*')
        return;
    if (line.front() == '#') {
        handleDirective(line);
        return;
    }
    Entry entry;
    if (parseEntry(line, entry))
        storeEntry(entry, entries, seen, severe);
}

bool endsWith(std::string const& text, std::string_view tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Joins the physical line to the pending one; true when the pending line is complete.
bool completeLogicalLine(std::string& pending)
{
    while (!pending.empty() && pending.back() == '\r')
        pending.pop_back();
    if (endsWith(pending, "\\\\")) {
        pending.replace(pending.size() - 2, 2, "@@");
        return false;
    }
    if (endsWith(pending, "\\")) {
        pending.pop_back();
        return false;
    }
    return true;
}

}  // namespace

void M_readMessageLines(std::istream& in, M_MessageEntries& entries, bool severe)
{
    std::set<int> seen;
    std::string pending;
    std::string physical;
    // The last line counts whether or not a line feed ends it, and so does a line still
    // waiting for its continuation when the file ends.
    while (std::getline(in, physical)) {
        pending += physical;
        if (!completeLogicalLine(pending))
            continue;
        handleLogicalLine(pending, entries, seen, severe);
        pending.clear();
    }
    if (!pending.empty())
        handleLogicalLine(pending, entries, seen, severe);
}
