#include "reports/standard/Metrics.h"

#include "foundation/U_BlockCopy.h"
#include "foundation/U_Descriptor.h"
#include "foundation/U_Exception.h"
#include "foundation/U_RegularFile.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"

#include <fcntl.h>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <unordered_set>

namespace {

// Descriptions may have 100 words before the one that closes them.
constexpr int maxOpenWords = 101;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The next word of a line from a position, or an empty view at the end of the line.
std::string_view nextWord(std::string_view line, std::size_t& at)
{
    while (at < line.size() && isBlank(line[at]))
        ++at;
    std::size_t const start = at;
    while (at < line.size() && !isBlank(line[at]))
        ++at;
    return line.substr(start, at - start);
}

// A kind's list as the definition file adds to it: each code once, where it first came. A code
// may be defined again, or name a message metric the list holds already; a second column of it
// would only repeat the first (the Quality report's components grow with the cube of the
// columns).
class CodeList {
public:
    CodeList(std::vector<U_String>& codes, bool open)
        : m_codes(codes), m_open(open), m_held(codes.begin(), codes.end())
    {
    }

    void add(U_String const& code)
    {
        if (m_open && m_held.insert(code).second)
            m_codes.push_back(code);
    }

private:
    std::vector<U_String>& m_codes;
    bool m_open;
    std::unordered_set<U_String> m_held;
};

}  // namespace

std::vector<U_String>& Metrics::projMetNames()
{
    static std::vector<U_String> names;
    return names;
}

std::vector<U_String>& Metrics::classMetNames()
{
    static std::vector<U_String> names;
    return names;
}

std::vector<U_String>& Metrics::funcMetNames()
{
    static std::vector<U_String> names;
    return names;
}

std::vector<U_String>& Metrics::fileMetNames()
{
    static std::vector<U_String> names;
    return names;
}

std::map<U_String, U_String>& Metrics::metricDescription()
{
    static std::map<U_String, U_String> descriptions;
    return descriptions;
}

void Metrics::getMetFileName(U_String& name)
{
    U_String const key = C_ProductConfigs::getKeyName();
    char const* const directory = std::getenv((key + "BIN").c_str());
    U_String file;
    for (char c : key)
        file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    name = U_String(directory != nullptr ? directory : "") + "/" + file + "met.txt";
}

bool Metrics::readMetricDefinitions(std::istream& in, bool func, bool file, bool klass, bool proj)
{
    // By kind, 1 to 4.
    CodeList lists[] = {{funcMetNames(), func},
                        {classMetNames(), klass},
                        {fileMetNames(), file},
                        {projMetNames(), proj}};
    U_String text;
    while (std::getline(in, text)) {
        std::string_view line(text);
        if (line.substr(0, 3) != "<S>")
            continue;
        line.remove_prefix(3);
        std::size_t at = 0;
        U_String const code(nextWord(line, at));
        U_String description;
        int openWords = 0;
        bool bad = false;
        for (;;) {
            std::string_view const word = nextWord(line, at);
            if (word.empty()) {
                bad = true;
                break;
            }
            description.append(word).append(" ");
            if (word.back() == '"')
                break;
            if (++openWords == maxOpenWords) {
                bad = true;
                break;
            }
        }
        if (bad) {
            std::cerr << "Error reading description for " << code << '\n';
            return false;
        }
        // A kind that is missing or no number puts the code into no list; a plus sign before its
        // digits belongs to the number, as it does for a stream reading one.
        std::string_view kindWord = nextWord(line, at);
        if (kindWord.size() > 1 && kindWord[0] == '+' && kindWord[1] >= '0' && kindWord[1] <= '9')
            kindWord.remove_prefix(1);
        int kind = 0;
        std::from_chars(kindWord.data(), kindWord.data() + kindWord.size(), kind);
        if (kind >= 1 && kind <= static_cast<int>(std::size(lists)))
            lists[kind - 1].add(code);
        metricDescription().emplace(code, description);
    }
    return true;
}

bool Metrics::readMetricFile(bool func, bool file, bool klass, bool proj)
{
    U_String path;
    getMetFileName(path);
    KX_Filename const definitions = KX_Filename::create(KX_String::create(path));
    U_String const name = KX_String::create(definitions.getRealPath().str(), eceEUC).get();
    // A pipe or device in place of the file would hold the run: only a regular file is read.
    U_Descriptor const in(U_openRegularFile(name.c_str(), O_RDONLY));
    if (in.get() < 0) {
        // No line feed after the name: the set-up's failure message goes on from it.
        std::cerr << "Cannot open metric definition file:\n " << name;
        return false;
    }
    // Read whole before any line counts: a file that fails part way defines nothing, as one
    // that cannot be opened, rather than pass for the shorter file the Quality report would
    // then rank by.
    std::string text;
    if (!U_copyBytes(in.get(), [&text](char const* bytes, std::size_t size) {
            text.append(bytes, size);
            return true;
        })) {
        std::cerr << U_StatusException::cannotReadText(name, errno) << '\n';
        return false;
    }
    std::istringstream lines(std::move(text));
    return readMetricDefinitions(lines, func, file, klass, proj);
}
