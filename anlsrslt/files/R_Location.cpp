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

void writeMacroHistory(R_Writer const& writer, U_BPtr<U_MacroHistory> entry, bool showAlias)
{
    while (entry.isSet()) {
        R_writeLocation(writer, entry->m_location, showAlias);
        R_writeIdentifier(writer, entry->m_name);
        R_writeBool(writer, entry->m_next.isSet());
        entry = entry->m_next;
    }
}

// The chain is read front to back and linked back to front. Each entry is a level of nesting:
// the chain is released one entry inside the other.
U_BPtr<U_MacroHistory> readMacroHistory(R_Reader const& reader)
{
    struct Entry {
        U_Location location;
        U_Identifier name;
    };
    std::vector<Entry> entries;
    bool more = true;
    while (more) {
        if (entries.size() >= static_cast<std::size_t>(R_MAX_NESTING)) {
            R_refuse(reader, "macro history longer than 256 entries");
        }
        Entry entry;
        entry.location = R_readLocation(reader);
        entry.name = R_readIdentifier(reader);
        more = R_readBool(reader);
        entries.push_back(entry);
    }
    U_BPtr<U_MacroHistory> history;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        history = new U_MacroHistory(entry->location, entry->name, history);
    }
    return history;
}

}  // namespace

void R_writeLocation(R_Writer const& writer, U_Location const& location, bool showAlias)
{
    // An unset location has no encoding; the callers write presence flags of their own.
    if (!location.isSet()) {
        throw R_WritingException();
    }
    R_WriterLocData& table = R_getWriterUtilData(writer).loc;
    auto const [entry, isNew] =
        table.indices.try_emplace(location.getLocationData().getHandle(), location, table.next);
    R_writeInt(writer, entry->second.second);
    if (!isNew) {
        return;
    }
    ++table.next;
    R_writeFilename(writer, location.getFilename());
    R_writeInt(writer, location.getLine());
    R_writeInt(writer, location.getColumn());
    unsigned char const flags = (location.hasInclLocation() ? HAS_INCLUDE : 0) |
                                (location.isFromInstantiation() ? HAS_INSTANTIATION : 0) |
                                (location.isFromMacro() ? HAS_MACRO : 0) |
                                (location.isFromHashLine() ? HAS_HASH_LINE : 0) |
                                (location.isFromFnCall() ? HAS_CALLED_FROM : 0);
    R_writeByte(writer, flags);
    if (flags & HAS_INCLUDE) {
        R_writeLocation(writer, location.getInclLocation(), showAlias);
    }
    if (flags & HAS_MACRO) {
        writeMacroHistory(writer, location.getMacroHistory(), showAlias);
    }
    if (flags & HAS_HASH_LINE) {
        R_writeFilename(writer, location.getHashLineFilename());
        R_writeInt(writer, location.getHashLineLine());
    }
    if (flags & HAS_INSTANTIATION) {
        R_writeLocation(writer, location.getInstLocation(), showAlias);
        U_BPtr<U_EntityDisplayName> const name = location.getInstArgs();
        R_writeString(writer, !name.isSet() ? U_String()
                              : showAlias   ? name->getAliasName()
                                            : name->getName());
    }
    if (flags & HAS_CALLED_FROM) {
        R_writeLocation(writer, location.getFnCallLocation(), showAlias);
    }
}

U_Location R_readLocation(R_Reader const& reader)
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
    R_NestingLevel const level(reader);
    table.addObject(index, U_Location());

    U_Filename const file = R_readFilename(reader);
    int const line = R_readInt(reader);
    int const column = R_readInt(reader);
    unsigned char const flags = R_readByte(reader);
    U_Location inclLocation;
    if (flags & HAS_INCLUDE) {
        inclLocation = R_readLocation(reader);
    }
    U_BPtr<U_MacroHistory> macroHistory;
    if (flags & HAS_MACRO) {
        macroHistory = readMacroHistory(reader);
    }
    U_Location location(inclLocation, file, line, column, macroHistory);
    if (flags & HAS_HASH_LINE) {
        U_Filename const hashLineFile = R_readFilename(reader);
        int const hashLineLine = R_readInt(reader);
        location = location.addHashLine(hashLineFile, hashLineLine);
    }
    if (flags & HAS_INSTANTIATION) {
        U_Location const instantiation = R_readLocation(reader);
        U_String const name = R_readString(reader);
        location = location.instantiateLocation(instantiation, U_getObjectDisplayName(name));
    }
    if (flags & HAS_CALLED_FROM) {
        location = location.addCalledFromLocation(R_readLocation(reader));
    }
    table.addObject(index, location);
    return location;
}
