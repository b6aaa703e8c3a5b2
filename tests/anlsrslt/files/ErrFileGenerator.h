#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace errtest {

// Writes diagnostic files of both binary formats record by record, with the framing the reader
// expects (header, record kinds, counted lists, length-prefixed texts, numbered tables of file
// names, identifiers and locations) and values chosen to break it: counts, lengths and indexes
// that do not fit, nesting beyond the reader's limit, unknown record and parameter kinds,
// unknown versions. The fuzzer of the reader mutates with it; its seeds come from its plans.
class ErrFileGenerator {
public:
    // What becomes of one field of a planned record.
    enum class Damage { None, Empty, Missing, Unterminated, Negative, Largest, Smallest };
    static constexpr Damage damages[] = {Damage::Empty,    Damage::Missing, Damage::Unterminated,
                                         Damage::Negative, Damage::Largest, Damage::Smallest};

    // The record kinds: those of the newer format, then those of the older one.
    enum class Kind {
        SessionStart,
        Diagnostic,
        Suppression,
        Diagnostic2,
        Message0,
        FileChange,
        Message1,
        Message2
    };
    static constexpr Kind kinds[] = {Kind::SessionStart, Kind::Diagnostic, Kind::Suppression,
                                     Kind::Diagnostic2,  Kind::Message0,   Kind::FileChange,
                                     Kind::Message1,     Kind::Message2};

    // hostility: the chance, in percent, that a field takes a hostile value.
    ErrFileGenerator(std::uint32_t seed, int hostility);

    // A whole file of random records of one format.
    std::string file(std::size_t maxSize);
    // Random records of the format the file's header names, to be appended to it.
    std::string records(std::string const& file, std::size_t maxSize);

    // A file of the kind's format: one sound record of the kind, then the same record with the
    // field at the index (counted in writing order) damaged. Empty when the record has no field
    // at that index.
    std::string plannedFile(Kind kind, int field, Damage damage);

private:
    struct Stop {};

    bool newerFormat(Kind kind) const;
    void header(bool newer);
    void record(Kind kind);
    Kind randomKind(bool newer);

    // The fields; each may be damaged or made hostile.
    int field(int honest);
    void integer(int honest) { put(field(honest)); }
    void byteField(int honest);
    void text(std::string const& honest);
    int count(int honest);

    void filename();
    void identifier();
    void location(int depth);
    void macroHistory();
    void diagnostic(int depth);
    void suppression();
    void olderMessage(Kind kind);

    void put(std::int32_t value);
    bool chance(int percent);
    int hostileInt();
    std::string randomText();

    std::mt19937 m_random;
    int m_hostility;
    std::string m_out;
    std::size_t m_limit = 0;
    // The tables of the reader, as far as this writer knows them.
    int m_files = 0;
    int m_identifiers = 0;
    int m_locations = 0;
    // How deep locations and message lists nest: a few levels, or past the reader's limit.
    int m_depth = 0;
    // The planned damage: the field it hits (-1: none) and the fields written so far.
    int m_plannedField = -1;
    Damage m_damage = Damage::None;
    int m_fieldsWritten = 0;
};

// For every record kind, every field and every damage, the planned file.
std::vector<std::string> damagedRecordFiles();

}  // namespace errtest
