#include "files/R_Location.h"

#include <vector>

#include "files/R_Exception.h"

namespace {

enum : unsigned char {
    HAS_INCLUDE = 1,
    HAS_INSTANTIATION = 2,
    HAS_MACRO = 4,
    HAS_HASH_LINE = 8,
    HAS_CALLED_FROM = 16,
};

unsigned char flagsOf(U_Location const& location)
{
    return static_cast<unsigned char>((location.hasInclLocation() ? HAS_INCLUDE : 0) |
                                      (location.isFromInstantiation() ? HAS_INSTANTIATION : 0) |
                                      (location.isFromMacro() ? HAS_MACRO : 0) |
                                      (location.isFromHashLine() ? HAS_HASH_LINE : 0) |
                                      (location.isFromFnCall() ? HAS_CALLED_FROM : 0));
}

// A location whose record is being written, the nested locations kept in a list of these as the
// reader keeps them (below).
class LocationBeingWritten {
public:
    // Writes the record's own fields.
    LocationBeingWritten(R_Writer const& writer, U_Location const& location, bool showAlias)
        : m_location(location), m_showAlias(showAlias), m_unwritten(flagsOf(location))
    {
        R_writeFilename(writer, location.getFilename());
        R_writeInt(writer, location.getLine());
        R_writeInt(writer, location.getColumn());
        R_writeByte(writer, m_unwritten);
    }

    // Writes what follows the nested location handed out last, up to the next one, which it
    // returns; unset at the end of the record.
    U_Location next(R_Writer const& writer)
    {
        if (m_after == HAS_MACRO) {
            R_writeIdentifier(writer, m_entry->m_name);
            R_writeBool(writer, m_entry->m_next.isSet());
            m_entry = m_entry->m_next;
        } else if (m_after == HAS_INSTANTIATION) {
            U_BPtr<U_EntityDisplayName> const name = m_location.getInstArgs();
            R_writeString(writer, !name.isSet() ? U_String()
                                  : m_showAlias ? name->getAliasName()
                                                : name->getName());
        }
        m_after = 0;
        if (take(HAS_INCLUDE)) {
            return m_location.getInclLocation();
        }
        if (take(HAS_MACRO)) {
            m_entry = m_location.getMacroHistory();
        }
        if (m_entry.isSet()) {
            m_after = HAS_MACRO;
            return m_entry->m_location;
        }
        if (take(HAS_HASH_LINE)) {
            R_writeFilename(writer, m_location.getHashLineFilename());
            R_writeInt(writer, m_location.getHashLineLine());
        }
        if (take(HAS_INSTANTIATION)) {
            m_after = HAS_INSTANTIATION;
            return m_location.getInstLocation();
        }
        if (take(HAS_CALLED_FROM)) {
            return m_location.getFnCallLocation();
        }
        return U_Location();
    }

private:
    // True when the part is still to be written, which it is from now on.
    bool take(unsigned char part)
    {
        bool const unwritten = (m_unwritten & part) != 0;
        m_unwritten = static_cast<unsigned char>(m_unwritten & ~part);
        return unwritten;
    }

    U_Location m_location;
    bool m_showAlias;
    unsigned char m_unwritten;
    // The part whose nested location was handed out last, when fields of it follow.
    unsigned char m_after = 0;
    U_BPtr<U_MacroHistory> m_entry;
};

// Writes the location's index; true when the location is new, its record to be written next.
bool writeIndex(R_Writer const& writer, U_Location const& location)
{
    R_WriterLocData& table = R_getWriterUtilData(writer).loc;
    auto const [entry, isNew] =
        table.indices.try_emplace(location.getLocationData().getHandle(), location, table.next);
    R_writeInt(writer, entry->second.second);
    if (isNew) {
        ++table.next;
    }
    return isNew;
}

// A location whose record is being read. Its own fields come first and the locations nested in
// it follow, each of which may be new and nest further: a file can nest as deep as it is long,
// so the nesting is kept in a list of these rather than on the call stack.
class PendingLocation {
public:
    PendingLocation(R_Reader const& reader, int index)
        : m_index(index),
          m_file(R_readFilename(reader)),
          m_line(R_readInt(reader)),
          m_column(R_readInt(reader)),
          m_unread(R_readByte(reader))
    {
        readOn(reader);
    }

    bool awaitsLocation() const { return m_awaited != 0; }
    int index() const { return m_index; }
    U_Location const& location() const { return m_location; }

    // Takes the awaited nested location and reads on up to the next one.
    void take(R_Reader const& reader, U_Location const& nested)
    {
        switch (m_awaited) {
            case HAS_INCLUDE:
                m_inclLocation = nested;
                break;
            case HAS_MACRO: {
                U_Identifier const name = R_readIdentifier(reader);
                m_macroEntries.push_back({nested, name});
                if (!R_readBool(reader)) {
                    markRead(HAS_MACRO);
                }
                break;
            }
            case HAS_INSTANTIATION: {
                U_String const name = R_readString(reader);
                m_location = m_location.instantiateLocation(nested, U_getObjectDisplayName(name));
                break;
            }
            default:
                m_location = m_location.addCalledFromLocation(nested);
                break;
        }
        readOn(reader);
    }

private:
    struct MacroEntry {
        U_Location location;
        U_Identifier name;
    };

    void markRead(unsigned char part) { m_unread = static_cast<unsigned char>(m_unread & ~part); }

    // Reads the fields up to the next nested location, or to the end of the record.
    void readOn(R_Reader const& reader)
    {
        m_awaited = 0;
        if (m_unread & HAS_INCLUDE) {
            markRead(HAS_INCLUDE);
            m_awaited = HAS_INCLUDE;
            return;
        }
        if (m_unread & HAS_MACRO) {
            m_awaited = HAS_MACRO;
            return;
        }
        if (!m_location.isSet()) {
            m_location = U_Location(m_inclLocation, m_file, m_line, m_column, macroHistory());
        }
        if (m_unread & HAS_HASH_LINE) {
            markRead(HAS_HASH_LINE);
            U_Filename const hashLineFile = R_readFilename(reader);
            int const hashLineLine = R_readInt(reader);
            m_location = m_location.addHashLine(hashLineFile, hashLineLine);
        }
        for (unsigned char const part : {HAS_INSTANTIATION, HAS_CALLED_FROM}) {
            if (m_unread & part) {
                markRead(part);
                m_awaited = part;
                return;
            }
        }
    }

    // The entries are read front to back and linked back to front.
    U_BPtr<U_MacroHistory> macroHistory() const
    {
        U_BPtr<U_MacroHistory> history;
        for (auto entry = m_macroEntries.rbegin(); entry != m_macroEntries.rend(); ++entry) {
            history = new U_MacroHistory(entry->location, entry->name, history);
        }
        return history;
    }

    int m_index;
    U_Filename m_file;
    int m_line;
    int m_column;
    // The parts of the record not read yet, and the one whose nested location comes next.
    unsigned char m_unread;
    unsigned char m_awaited = 0;
    U_Location m_inclLocation;
    std::vector<MacroEntry> m_macroEntries;
    U_Location m_location;
};

// A location known by its index, or unset when the index starts a new record, whose fields up to
// its first nested location are then read onto the pending list.
U_Location readReference(R_Reader const& reader, std::vector<PendingLocation>& pending)
{
    R_ReaderLocData& table = R_getReaderUtilData(reader).loc;
    int const index = R_readInt(reader);
    if (table.isFilled(index)) {
        return table.getObject(index);
    }
    // The writer numbers new locations in file order, each before those nested in it; any
    // other index would make the table grow to a size the file chooses, or refer to a location
    // that is still being read.
    if (table.hasObject(index)) {
        R_refuse(reader, "location refers to itself");
    }
    if (static_cast<std::size_t>(index) != table.size()) {
        R_refuse(reader, "location index out of sequence");
    }
    table.addObject(index, U_Location());
    pending.emplace_back(reader, index);
    return U_Location();
}

}  // namespace

void R_writeLocation(R_Writer const& writer, U_Location const& location, bool showAlias)
{
    // An unset location has no encoding; the callers write presence flags of their own.
    if (!location.isSet()) {
        throw R_WritingException();
    }
    std::vector<LocationBeingWritten> pending;
    U_Location nested = location;
    for (;;) {
        if (nested.isSet() && writeIndex(writer, nested)) {
            pending.emplace_back(writer, nested, showAlias);
        }
        if (pending.empty()) {
            return;
        }
        nested = pending.back().next(writer);
        if (!nested.isSet()) {
            pending.pop_back();
        }
    }
}

U_Location R_readLocation(R_Reader const& reader)
{
    R_ReaderLocData& table = R_getReaderUtilData(reader).loc;
    std::vector<PendingLocation> pending;
    U_Location location = readReference(reader, pending);
    while (!pending.empty()) {
        PendingLocation& innermost = pending.back();
        if (location.isSet()) {
            innermost.take(reader, location);
            location = U_Location();
        } else if (innermost.awaitsLocation()) {
            location = readReference(reader, pending);
        } else {
            location = innermost.location();
            table.addObject(innermost.index(), location);
            pending.pop_back();
        }
    }
    return location;
}
