/*
 * Splits a record line into fields by moving m_rest past each field read, so each returned view
 * points into the caller's line and lives only as long as it. Required readers clear m_ok on a
 * missing or bad field and return an empty or zero value, so the caller tests ok() once at the
 * end.
 */
#include "postanalysis/RecordFields.h"

#include "P_MetIdentifier.h"
#include "P_UniqueStr.h"
#include "frame/C_hasDebug.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>

namespace {

// A fixed set of ASCII blanks, not the locale's, so splitting never changes with the locale.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Transparent hashing lets the cache be searched with a string_view without building a std::string
// first.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const
    {
        return std::hash<std::string_view>()(text);
    }
};

// The shared proxy of the file that a file field names (one pair of enclosing double quotes is
// dropped); null for the empty name.
U_BPtr<FilenameProxy> proxyOfField(std::string_view field)
{
    // Exactly one pair is dropped, and only when both ends are quotes: "a.c" gives a.c, while a
    // lone " stays as it is.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = field.substr(1, field.size() - 2);
    }
    if (field.empty()) {
        return U_BPtr<FilenameProxy>();
    }
    // Resolving a name asks the file system: once per distinct text of the run is enough.
    static std::unordered_map<std::string, U_BPtr<FilenameProxy>, TextHash, std::equal_to<>>
        resolved;
    auto const found = resolved.find(field);
    if (found != resolved.end()) {
        return found->second;
    }
    U_BPtr<FilenameProxy> proxy;
    insertFilename(U_String(field), proxy);
    resolved.emplace(std::string(field), proxy);
    return proxy;
}

}  // namespace

void RecordFields::skipBlanks()
{
    std::size_t i = 0;
    while (i < m_rest.size() && isBlank(m_rest[i])) {
        ++i;
    }
    m_rest.remove_prefix(i);
}

bool RecordFields::atEnd()
{
    skipBlanks();
    return m_rest.empty();
}

std::string_view RecordFields::word()
{
    skipBlanks();
    std::size_t i = 0;
    while (i < m_rest.size() && !isBlank(m_rest[i])) {
        ++i;
    }
    std::string_view const field = m_rest.substr(0, i);
    m_rest.remove_prefix(i);
    return field;
}

std::string_view RecordFields::requiredWord()
{
    std::string_view const field = word();
    if (field.empty()) {
        m_ok = false;
    }
    return field;
}

// Only spaces are skipped before this field, not tabs or other blanks.
std::string_view RecordFields::quoted()
{
    std::size_t i = 0;
    while (i < m_rest.size() && m_rest[i] == ' ') {
        ++i;
    }
    m_rest.remove_prefix(i);
    if (m_rest.empty()) {
        m_ok = false;
        return {};
    }
    std::size_t pos = 0;
    if (m_rest[pos] == 'L' && pos + 1 < m_rest.size()) {
        ++pos;
    }
    // Without an opening quote the first character is passed over and the field ends at the next
    // space: abc d gives abc and leaves d, while 'x' y gives 'x' and leaves " y".
    char const terminator = m_rest[pos] == '"' || m_rest[pos] == '\'' ? m_rest[pos] : ' ';
    ++pos;
    bool escaped = false;
    std::size_t end = m_rest.size();
    std::size_t next = m_rest.size();
    for (; pos < m_rest.size(); ++pos) {
        char const c = m_rest[pos];
        if (escaped) {
            escaped = false;
        } else if (c == terminator) {
            // A word leaves its ending blank out; a quoted text keeps its closing quote.
            end = terminator == ' ' ? pos : pos + 1;
            next = pos + 1;
            break;
        } else {
            escaped = c == '\\';
        }
    }
    std::string_view const field = m_rest.substr(0, end);
    // With no closing terminator, end and next stay at the size, so the whole rest is returned and
    // nothing remains.
    m_rest.remove_prefix(std::min(next, m_rest.size()));
    return field;
}

U_BPtr<FilenameProxy> RecordFields::file()
{
    U_BPtr<FilenameProxy> proxy = proxyOfField(quoted());
    if (!proxy.isSet()) {
        m_ok = false;
    }
    return proxy;
}

bool RecordFields::number(int& value)
{
    // from_chars must use up the whole word: "12x", "+5" and a value beyond int all fail, and
    // value is then left unchanged.
    std::string_view const text = word();
    if (text.empty()) {
        return false;
    }
    int read = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    value = read;
    return true;
}

int RecordFields::number()
{
    int value = 0;
    if (!number(value)) {
        m_ok = false;
        return 0;
    }
    return value;
}

bool RecordFields::letter(char& value)
{
    skipBlanks();
    if (m_rest.empty()) {
        return false;
    }
    // Takes one character even from a longer word: on "ab" it returns a and leaves b.
    value = m_rest.front();
    m_rest.remove_prefix(1);
    return true;
}

char RecordFields::letter()
{
    char value = '\0';
    if (!letter(value)) {
        m_ok = false;
    }
    return value;
}

char const* P_internIdentifierWord(std::string_view word)
{
    if (word.empty()) {
        return nullptr;
    }
    // Reused so that a record costs no allocation once the buffers have grown.
    static U_String text;
    static P_MetIdentifier identifier;
    text.assign(word);
    identifier.setString(text);
    // The word is decoded through P_MetIdentifier, and the decoded text, not the word, is what
    // gets interned.
    return P_createUniqueStr(identifier.str());
}

void P_reportBadRecord(char const* debugKeyword, char const* tag, std::string_view line)
{
    // Asked at each bad record: they are rare, and the answer then follows the command line.
    if (C_hasDebug(debugKeyword)) {
        // %.*s prints just the view's length, since the view need not end in a null character.
        std::printf("Malformed %s record: %.*s\n", tag, static_cast<int>(line.size()), line.data());
        std::fflush(stdout);
    }
}
