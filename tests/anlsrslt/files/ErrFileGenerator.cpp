/*
 * Generates diagnostic-file bytes of either format from a seeded mt19937, so a seed always gives
 * the same bytes. The entry points reset the output and limit, then call header and record, which
 * descend through diagnostic, suppression, olderMessage, location and the table helpers. Every
 * scalar passes through field, where a planned damage or a hostile value may replace it. Writing
 * stops by throwing Stop, from put once the size limit is reached or from a planned damage; the
 * entry points catch it and return what was written. The counters m_files, m_identifiers and
 * m_locations track which table indexes are defined, so references can point back at them.
 */
#include "ErrFileGenerator.h"

#include <climits>

namespace errtest {

namespace {

// The versions the reader knows, of the older format first.
constexpr int olderVersions[] = {0x7700, 0x7800, 0x7900};
constexpr int newerVersions[] = {0x8100, 0x8200, 0x9100, 0x9200, 0x9300};

// Record codes of the newer format and tags of the older one, in the order of the kinds.
constexpr int kindCodes[] = {1, 2, 4, 8, 0, 1, 2, 3};

// Flag bits of a location, written in one byte; the sub-parts follow in the order include, macro
// history, hash line, instantiation, called-from, not in bit order.
enum : unsigned {
    HAS_INCLUDE = 1,
    HAS_INSTANTIATION = 2,
    HAS_MACRO = 4,
    HAS_HASH_LINE = 8,
    HAS_CALLED_FROM = 16
};
// Parameter kind bytes; diagnostic also writes kind 3, which carries no data.
enum : int { PARAM_STRING = 1, PARAM_LIST = 2, PARAM_MSG_LIST = 4 };

// The reader's limit of nesting is 256: a deep file goes past it.
constexpr int shallowDepth = 3;
constexpr int deepDepth = 300;

}  // namespace

ErrFileGenerator::ErrFileGenerator(std::uint32_t seed, int hostility)
    : m_random(seed), m_hostility(hostility)
{
}

bool ErrFileGenerator::newerFormat(Kind kind) const
{
    // Relies on the declaration order of Kind: every kind before Message0 belongs to the newer
    // format.
    return static_cast<int>(kind) < static_cast<int>(Kind::Message0);
}

std::string ErrFileGenerator::file(std::size_t maxSize)
{
    m_out.clear();
    m_limit = maxSize;
    m_files = m_identifiers = m_locations = 0;
    // About 3 files in 100 nest past the reader's limit.
    m_depth = chance(3) ? deepDepth : shallowDepth;
    bool const newer = chance(50);
    try {
        // One to eight records; a Stop from the size limit ends the file early, leaving a partial
        // record in place.
        header(newer);
        for (int i = 1 + static_cast<int>(m_random() % 8); i > 0; --i)
            record(randomKind(newer));
    } catch (Stop const&) {
    }
    return m_out;
}

std::string ErrFileGenerator::records(std::string const& file, std::size_t maxSize)
{
    m_out.clear();
    m_limit = maxSize;
    // The tables the file has filled are unknown: small indexes may or may not refer to them.
    m_files = static_cast<int>(m_random() % 4);
    m_identifiers = static_cast<int>(m_random() % 4);
    m_locations = static_cast<int>(m_random() % 4);
    m_depth = chance(3) ? deepDepth : shallowDepth;
    // The version is the first big-endian word, so 0x9300 is written 00 00 93 00 and byte 2 is
    // 0x93, at least 0x81, meaning newer; 0x7900 gives 0x79, meaning older.
    bool const newer = file.size() >= 4 && static_cast<unsigned char>(file[2]) >= 0x81;
    try {
        for (int i = 1 + static_cast<int>(m_random() % 4); i > 0; --i)
            record(randomKind(newer));
    } catch (Stop const&) {
    }
    return m_out;
}

std::string ErrFileGenerator::plannedFile(Kind kind, int field, Damage damage)
{
    m_out.clear();
    // A 1 MiB limit, far above the size of a shallow record.
    m_limit = 1 << 20;
    m_files = m_identifiers = m_locations = 0;
    m_depth = shallowDepth;
    // Hostility is zeroed for this call and stays zero for every later one, so only the planned
    // damage alters a field.
    m_hostility = 0;
    // The header is drawn before reseeding, from the generator's running state.
    header(newerFormat(kind));
    // Both records make the same choices: the second differs only by the damage.
    std::uint32_t const seed = static_cast<std::uint32_t>(kind) * 7919u + 17u;
    m_random.seed(seed);
    record(kind);
    m_random.seed(seed);
    m_plannedField = field;
    m_damage = damage;
    m_fieldsWritten = 0;
    try {
        record(kind);
    } catch (Stop const&) {
    }
    // field counts a field before applying the damage, so any damage that hit, Missing included,
    // leaves the count above field. A record with fewer fields ends with the count at most field,
    // and the empty result stops damagedRecordFiles.
    bool const reached = m_fieldsWritten > field;
    m_plannedField = -1;
    m_damage = Damage::None;
    return reached ? m_out : std::string();
}

void ErrFileGenerator::header(bool newer)
{
    // The version word, then a zero word; both pass through field, so hostility can change them
    // too.
    if (newer)
        integer(newerVersions[m_random() % std::size(newerVersions)]);
    else
        integer(olderVersions[m_random() % std::size(olderVersions)]);
    integer(0);
}

ErrFileGenerator::Kind ErrFileGenerator::randomKind(bool newer)
{
    // Four kinds per format: indexes 0 to 3 of kinds are the newer ones, 4 to 7 the older ones.
    return kinds[(newer ? 0 : 4) + m_random() % 4];
}

void ErrFileGenerator::record(Kind kind)
{
    // The limit is checked only here and before each 4-byte word, so byte fields and text bodies
    // can run past it.
    if (m_out.size() >= m_limit)
        throw Stop();
    int const code = kindCodes[static_cast<int>(kind)];
    if (newerFormat(kind))
        byteField(code);
    else
        integer(code);
    switch (kind) {
        case Kind::SessionStart: {
            // A session start empties the tables, so later records define indexes from 0 again;
            // its body is a count of 0 to 7 followed by that many filler bytes.
            m_files = m_identifiers = m_locations = 0;
            int const size = count(static_cast<int>(m_random() % 8));
            m_out.append(static_cast<std::size_t>(size), 's');
            break;
        }
        case Kind::Diagnostic:
            diagnostic(0);
            break;
        case Kind::Diagnostic2:
            diagnostic(0);
            // Diagnostic2 is a diagnostic followed by one closing integer.
            integer(0);
            break;
        case Kind::Suppression:
            suppression();
            break;
        case Kind::FileChange:
            // File-change texts carry a trailing NUL inside their length, as older message texts
            // do.
            text(randomText() + '\0');
            break;
        default:
            olderMessage(kind);
            break;
    }
}

int ErrFileGenerator::field(int honest)
{
    // Every field takes one index, damaged or not, so field numbers follow writing order.
    if (m_fieldsWritten++ == m_plannedField) {
        switch (m_damage) {
            case Damage::Empty:
                return 0;
            case Damage::Missing:
                throw Stop();
            case Damage::Unterminated:
                // Unterminated writes only the top byte of the honest value as a one-byte stub,
                // e.g. 0x00 for an honest 5, then stops.
                m_out.append(1, static_cast<char>(static_cast<unsigned>(honest) >> 24));
                throw Stop();
            case Damage::Negative:
                return -1;
            case Damage::Largest:
                return INT_MAX;
            case Damage::Smallest:
                return INT_MIN;
            case Damage::None:
                break;
        }
    }
    // Unplanned fields become a hostile value with a chance of m_hostility percent.
    return chance(m_hostility) ? hostileInt() : honest;
}

void ErrFileGenerator::byteField(int honest)
{
    // Only the low 8 bits are kept, so a hostile 256 or 0x8000 writes 0.
    m_out += static_cast<char>(field(honest));
}

void ErrFileGenerator::text(std::string const& honest)
{
    int const honestSize = static_cast<int>(honest.size());
    // An unterminated text keeps its honest length but writes only half its bytes, then stops.
    if (m_fieldsWritten == m_plannedField && m_damage == Damage::Unterminated) {
        ++m_fieldsWritten;
        put(honestSize);
        m_out += honest.substr(0, honest.size() / 2);
        throw Stop();
    }
    int const size = field(honestSize);
    put(size);
    // A hostile length leaves part of the text: the reader must not trust the length.
    if (size == honestSize)
        m_out += honest;
    else if (size != 0)
        m_out += honest.substr(0, honest.size() / 2);
}

int ErrFileGenerator::count(int honest)
{
    bool const planned = m_fieldsWritten == m_plannedField;
    int const claimed = field(honest);
    put(claimed);
    // An Empty damage writes 0 and returns 0, so no items follow it.
    if (planned && m_damage == Damage::Empty)
        return 0;
    // A hostile count is followed by the honest number of items.
    return honest;
}

void ErrFileGenerator::filename()
{
    // Once any entry exists, 40% of names refer back to an earlier index instead of defining a new
    // one.
    if (m_files > 0 && chance(40)) {
        integer(static_cast<int>(m_random() % static_cast<unsigned>(m_files)));
        return;
    }
    // A new entry: its index, the path, then a second text that is the same path 80% of the time.
    integer(m_files++);
    std::string const path = "/s/" + randomText();
    text(path);
    text(chance(80) ? path : randomText());
}

void ErrFileGenerator::identifier()
{
    // Same rule as filename: an earlier index alone, or a new index with its text.
    if (m_identifiers > 0 && chance(40)) {
        integer(static_cast<int>(m_random() % static_cast<unsigned>(m_identifiers)));
        return;
    }
    integer(m_identifiers++);
    text(randomText());
}

void ErrFileGenerator::location(int depth)
{
    if (m_locations > 0 && chance(40)) {
        integer(static_cast<int>(m_random() % static_cast<unsigned>(m_locations)));
        return;
    }
    integer(m_locations++);
    filename();
    integer(static_cast<int>(m_random() % 200));
    integer(static_cast<int>(m_random() % 80));
    // A deep file nests through includes, and through one long macro history at the top, so
    // that it grows by the depth alone.
    unsigned flags = 0;
    // At depth m_depth no flag is set, which ends the recursion; a shallow location takes any of
    // the 32 flag combinations.
    if (depth < m_depth)
        flags =
            m_depth == deepDepth ? HAS_INCLUDE | (depth == 0 ? HAS_MACRO : 0u) : m_random() % 32;
    byteField(static_cast<int>(flags));
    if (flags & HAS_INCLUDE)
        location(depth + 1);
    if (flags & HAS_MACRO)
        macroHistory();
    // A hash line is a file name and a line number, with no nested location.
    if (flags & HAS_HASH_LINE) {
        filename();
        integer(static_cast<int>(m_random() % 200));
    }
    if (flags & HAS_INSTANTIATION) {
        location(depth + 1);
        text("T<" + randomText() + ">");
    }
    if (flags & HAS_CALLED_FROM)
        location(depth + 1);
}

void ErrFileGenerator::macroHistory()
{
    // Deep files get 260 to 339 macro entries, shallow ones 1 to 3.
    int const entries = m_depth == deepDepth ? deepDepth - 40 + static_cast<int>(m_random() % 80)
                                             : 1 + static_cast<int>(m_random() % 3);
    for (int i = 0; i < entries; ++i) {
        // Entry locations are drawn at m_depth, so they carry no flags and do not nest further.
        location(m_depth);
        identifier();
        // Each entry ends with a byte that is 1 when another entry follows and 0 after the last.
        byteField(i + 1 < entries ? 1 : 0);
    }
}

void ErrFileGenerator::diagnostic(int depth)
{
    // Location, message number 0 to 9999, flag word 0 to 3, hard-error word 0 or 1, then the
    // parameter count.
    location(0);
    integer(static_cast<int>(m_random() % 10000));
    integer(static_cast<int>(m_random() % 4));
    integer(static_cast<int>(m_random() % 2));
    bool const deep = m_depth == deepDepth && depth < m_depth;
    // No parameters at the depth limit. A deep file gets exactly one, a message list holding one
    // diagnostic a level down, so 300 lists nest along one chain.
    int const parameters = count(depth >= m_depth ? 0
                                 : deep           ? 1
                                                  : static_cast<int>(m_random() % 4));
    for (int i = 0; i < parameters; ++i) {
        // Kind 3 is written as its kind byte alone.
        static int const parameterKinds[] = {PARAM_STRING, PARAM_LIST, PARAM_MSG_LIST, 3};
        int const kind =
            deep ? PARAM_MSG_LIST : parameterKinds[m_random() % std::size(parameterKinds)];
        byteField(kind);
        if (kind == PARAM_STRING) {
            text(randomText());
        } else if (kind == PARAM_LIST) {
            for (int j = count(static_cast<int>(m_random() % 3)); j > 0; --j)
                text(randomText());
        } else if (kind == PARAM_MSG_LIST) {
            for (int j = count(deep ? 1 : 1 + static_cast<int>(m_random() % 2)); j > 0; --j)
                diagnostic(depth + 1);
        }
    }
}

void ErrFileGenerator::suppression()
{
    // Suppression layout: a kind byte 0 to 4, tag location and tag, a count of text pairs whose
    // second text may be empty, separator byte 4, start location, then an end-present byte and the
    // end location when that byte is 1.
    byteField(static_cast<int>(m_random() % 5));
    location(0);
    text(randomText());
    for (int i = count(static_cast<int>(m_random() % 3)); i > 0; --i) {
        text(std::to_string(m_random() % 5000));
        text(chance(50) ? std::to_string(m_random() % 5000) : std::string());
    }
    byteField(4);
    location(0);
    bool const hasEnd = chance(50);
    byteField(hasEnd ? 1 : 0);
    if (hasEnd)
        location(0);
}

void ErrFileGenerator::olderMessage(Kind kind)
{
    // Line, a second value that is -1 half the time, column and message number. Message1 adds one
    // integer before its NUL-terminated text. Message2 instead has two integers, a counted list of
    // texts and a closing 0.
    integer(static_cast<int>(m_random() % 200));
    integer(chance(50) ? -1 : static_cast<int>(m_random() % 200));
    integer(static_cast<int>(m_random() % 80));
    integer(static_cast<int>(m_random() % 10000));
    if (kind == Kind::Message0 || kind == Kind::Message1) {
        if (kind == Kind::Message1)
            integer(static_cast<int>(m_random() % 4));
        text(randomText() + '\0');
        return;
    }
    integer(static_cast<int>(m_random() % 4));
    integer(static_cast<int>(m_random() % 2));
    for (int i = count(static_cast<int>(m_random() % 3)); i > 0; --i)
        text(randomText() + '\0');
    integer(0);
}

// Writes big-endian 4-byte words, e.g. 0x9300 becomes 00 00 93 00; the limit is checked before the
// word, so output can pass it by this word.
void ErrFileGenerator::put(std::int32_t value)
{
    if (m_out.size() >= m_limit)
        throw Stop();
    auto const bits = static_cast<std::uint32_t>(value);
    m_out += static_cast<char>(bits >> 24);
    m_out += static_cast<char>(bits >> 16);
    m_out += static_cast<char>(bits >> 8);
    m_out += static_cast<char>(bits);
}

bool ErrFileGenerator::chance(int percent)
{
    // A percent of 0 is never true and 100 always is.
    return static_cast<int>(m_random() % 100) < percent;
}

int ErrFileGenerator::hostileInt()
{
    // Boundary values around the byte, 16-bit and int ranges, plus two of the version numbers.
    static int const values[] = {0,       1,           -1,      2,           3,       255,
                                 256,     0x7fff,      0x8000,  0xffff,      1 << 20, 1 << 24,
                                 INT_MAX, INT_MAX - 1, INT_MIN, INT_MIN + 1, 0x7900,  0x9300};
    // One time in five, a raw 32-bit draw converted to int.
    if (chance(20))
        return static_cast<int>(m_random());
    return values[m_random() % std::size(values)];
}

std::string ErrFileGenerator::randomText()
{
    // Includes the empty text, spaces, printf-style directives and an embedded newline.
    static char const* const texts[] = {
        "a", "x.h", "", "T<int>", "name with spaces", "%s %d", "\xe3\x81\x82", "n\nl"};
    return texts[m_random() % std::size(texts)];
}

std::vector<std::string> damagedRecordFiles()
{
    // A fixed seed with no hostility, so every call returns the same list.
    ErrFileGenerator planner(1, 0);
    std::vector<std::string> files;
    for (ErrFileGenerator::Kind const kind : ErrFileGenerator::kinds) {
        for (ErrFileGenerator::Damage const damage : ErrFileGenerator::damages) {
            // Field indexes run up from 0 until a planned file comes back empty, meaning the
            // record has no field at that index.
            for (int field = 0;; ++field) {
                std::string file = planner.plannedFile(kind, field, damage);
                if (file.empty())
                    break;
                files.push_back(std::move(file));
            }
        }
    }
    return files;
}

}  // namespace errtest
