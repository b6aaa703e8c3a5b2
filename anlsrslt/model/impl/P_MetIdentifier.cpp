#include "P_MetIdentifier.h"

#include "P_UniqueStr.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

enum State : unsigned char {
    TopLevel,
    OneColon,
    NameStart,
    TemplateArgs,
    Group,
    NestedParens,
    ParamList,
    AtSection,
};

constexpr char templateOpen = P_MetIdentifier::templateOpen;
constexpr char templateClose = P_MetIdentifier::templateClose;
constexpr char paramOpen = P_MetIdentifier::paramOpen;
constexpr char paramClose = P_MetIdentifier::paramClose;
constexpr char paramSeparator = P_MetIdentifier::paramSeparator;

constexpr char displayOf(char marker)
{
    switch (marker) {
        case templateOpen:
            return '<';
        case templateClose:
            return '>';
        case paramOpen:
            return '(';
        case paramClose:
            return ')';
        case paramSeparator:
            return ',';
        default:
            return marker;
    }
}

constexpr bool isMarker(char c)
{
    return displayOf(c) != c;
}

// A byte outside ASCII belongs to a name whatever character it is part of, so that a component
// is taken apart the same whatever its first character. Looked up: every byte of every name
// passes here.
constexpr std::array<bool, 256> nameChars = [] {
    std::array<bool, 256> name{};
    for (unsigned u = 0; u < name.size(); ++u)
        name[u] = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                  u == '_' || u >= 0x80;
    return name;
}();

bool isNameChar(char c)
{
    return nameChars[static_cast<unsigned char>(c)];
}

// The word's own bytes as the decoded text holds them: none of them passes for a marker.
char literal(char c)
{
    return isMarker(c) ? P_MetIdentifier::ownControlByte : c;
}

// Where a and b first differ, or the length of the shorter. Sorted names share long scopes, so
// the search compares eight bytes at a time.
std::size_t firstDifference(std::string_view a, std::string_view b)
{
    std::size_t const common = std::min(a.size(), b.size());
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= common; at += sizeof(std::uint64_t)) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a.data() + at, sizeof x);
        std::memcpy(&y, b.data() + at, sizeof y);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little) {
                return at + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
            }
            break;
        }
    }
    while (at < common && a[at] == b[at]) {
        ++at;
    }
    return at;
}

// Special names that stay whole after "::@": constructors, destructors, unnamed namespaces,
// template parameters and the like.
bool isSpecialCode(char a, char b)
{
    static char const* const codes[] = {"co", "de", "UN", "BL", "pr", "Fu", "Cl", "dp", "un"};
    for (char const* code : codes) {
        if (a == code[0] && b == code[1]) {
            return true;
        }
    }
    return false;
}

// One pass over the word, writing the decoded text beside it; the closing "@" of a section is
// simply not written, so no text is moved however many sections a word holds.
class Decoder {
public:
    // The output keeps its capacity and the state stack is reused, so a reader that decodes
    // every record into one identifier allocates nothing once they have grown.
    Decoder(U_String const& word, U_String& out) : m_in(word), m_out(out)
    {
        static std::vector<State> stack;
        stack.clear();
        m_stack = &stack;
        m_out.clear();
        m_out.reserve(word.size());
    }

    void run()
    {
        m_stack->push_back(TopLevel);
        while (m_pos < m_in.size()) {
            step(m_in[m_pos]);
        }
    }

private:
    void next(char written)
    {
        m_out.push_back(written);
        ++m_pos;
    }
    void next() { next(literal(m_in[m_pos])); }
    void push(State state) { m_stack->push_back(state); }
    // The bottom state is never removed.
    void pop()
    {
        if (m_stack->size() > 1) {
            m_stack->pop_back();
        }
    }
    State top() const { return m_stack->back(); }

    void copyUpTo(std::size_t end)
    {
        std::size_t const from = m_out.size();
        m_out.append(m_in, m_pos, end - m_pos);
        m_pos = end;
        std::replace_if(m_out.begin() + static_cast<std::ptrdiff_t>(from), m_out.end(), isMarker,
                        P_MetIdentifier::ownControlByte);
    }

    // Steps over one name component; the character it ends on is read again by the caller's
    // state.
    void scanName()
    {
        std::size_t const size = m_in.size();
        auto isEmptyBrackets = [&](std::size_t at) {
            return at + 1 < size && m_in[at] == '[' && m_in[at + 1] == ']';
        };
        std::size_t end = m_pos;
        if (isNameChar(m_in[end])) {
            while (end < size && isNameChar(m_in[end])) {
                ++end;
            }
            if (end < size && isEmptyBrackets(end)) {
                ++end;
            }
        } else if (isEmptyBrackets(end)) {
            ++end;
        } else {
            end = m_in.find('@', end);
            if (end == U_String::npos) {
                end = size;
            }
        }
        copyUpTo(end);
    }

    void step(char c)
    {
        switch (top()) {
            case TopLevel:
                switch (c) {
                    case ':':
                        push(OneColon);
                        return next();
                    case '<':
                        push(TemplateArgs);
                        return next(templateOpen);
                    case '(':
                        push(ParamList);
                        return next(paramOpen);
                    case '{':
                        push(Group);
                        return next();
                    default:
                        return next();
                }
            case OneColon:
                pop();
                if (c == ':') {
                    push(NameStart);
                    return next();
                }
                return;
            case NameStart:
                pop();
                if (c == '@') {
                    next();
                    if (m_pos + 1 < m_in.size() && isSpecialCode(m_in[m_pos], m_in[m_pos + 1])) {
                        scanName();
                    } else {
                        push(AtSection);
                    }
                    return;
                }
                return scanName();
            case TemplateArgs:
                switch (c) {
                    case '<':
                        push(TemplateArgs);
                        return next();
                    case '>':
                        pop();
                        return next(top() == TopLevel ? templateClose : c);
                    case '(':
                        push(NestedParens);
                        return next();
                    case ':':
                        push(OneColon);
                        return next();
                    case '{':
                        push(Group);
                        return next();
                    default:
                        return next();
                }
            case Group:
                switch (c) {
                    case 's':
                        return next('c');
                    case ':':
                        push(OneColon);
                        return next();
                    case '<':
                        push(TemplateArgs);
                        return next();
                    case '{':
                        push(Group);
                        return next();
                    case '}':
                        pop();
                        return next();
                    default:
                        return next();
                }
            case NestedParens:
                switch (c) {
                    case '(':
                        push(NestedParens);
                        return next();
                    case ')':
                        pop();
                        return next();
                    case ':':
                        push(OneColon);
                        return next();
                    case '{':
                        push(Group);
                        return next();
                    default:
                        return next();
                }
            case ParamList:
                switch (c) {
                    case ',':
                        return next(paramSeparator);
                    case '(':
                        push(NestedParens);
                        return next();
                    case ')':
                        pop();
                        return next(paramClose);
                    case ':':
                        push(OneColon);
                        return next();
                    case '{':
                        push(Group);
                        return next();
                    default:
                        return next();
                }
            case AtSection:
                switch (c) {
                    case '@':
                        pop();
                        ++m_pos;
                        return;
                    case '{':
                        push(Group);
                        return next();
                    default:
                        push(NameStart);
                        return;
                }
        }
    }

    U_String const& m_in;
    U_String& m_out;
    std::size_t m_pos = 0;
    std::vector<State>* m_stack;
};

}  // namespace

void P_MetIdentifier::setString(U_String const& word)
{
    if (&word == &m_text) {
        U_String const copy = word;
        Decoder(copy, m_text).run();
    } else {
        Decoder(word, m_text).run();
    }
}

U_String P_MetIdentifier::getOutputString(U_String const& decoded)
{
    U_String text = decoded;
    for (char& c : text) {
        c = displayOf(c);
    }
    return text;
}

char const* P_MetIdentifier::getOutputStrHan(char const* decoded)
{
    // Keyed by the stored copy of the argument, so that equal texts in different buffers meet
    // and the cache holds no second copy of any name.
    static std::unordered_map<char const*, char const*> cache;
    char const* const key = P_createUniqueStr(decoded);
    auto found = cache.find(key);
    if (found == cache.end()) {
        char const* const shown = P_createUniqueStr(std::string_view(getOutputString(key)));
        found = cache.emplace(key, shown).first;
    }
    return found->second;
}

// The place of each byte in the order of identifiers, the order they had when the markers were
// the bytes 0x8C to 0x90: the ASCII bytes, then 0x80 to 0x8B, then the template brackets, the
// parameter brackets and the separator, then every byte from 0x8C up (a name's own byte there
// sorts after every marker). Looked up: sorting the definitions compares names by it.
constexpr std::array<unsigned short, 256> byteRanks = [] {
    std::array<unsigned short, 256> ranks{};
    unsigned short next = 0;
    auto const rankRange = [&](unsigned from, unsigned to) {
        for (unsigned u = from; u < to; ++u)
            if (!isMarker(static_cast<char>(u)))
                ranks[u] = next++;
    };
    rankRange(0, 0x8C);
    for (char const marker : {templateOpen, templateClose, paramOpen, paramClose, paramSeparator})
        ranks[static_cast<unsigned char>(marker)] = next++;
    rankRange(0x8C, ranks.size());
    return ranks;
}();

bool P_MetIdentifier::less(std::string_view a, std::string_view b)
{
    std::size_t const at = firstDifference(a, b);
    if (at == a.size() || at == b.size()) {
        return at != b.size();
    }
    return byteRanks[static_cast<unsigned char>(a[at])] <
           byteRanks[static_cast<unsigned char>(b[at])];
}

std::istream& operator>>(std::istream& in, P_MetIdentifier& identifier)
{
    // One buffer for every record read: it keeps its capacity from word to word.
    static U_String word;
    word.clear();
    in >> word;
    identifier.setString(word);
    return in;
}
