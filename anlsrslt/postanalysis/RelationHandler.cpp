/*
 * Reads relation records from metric files and turns them into stored relations and include-tree
 * entries. handleLine takes the kind from the tag's text past its third character and sends kind
 * "I" to the include handler; any other record is interned, its two names are looked up as
 * symbols, and one P_Relation is handed to each client registered for that kind. The store clients
 * file relations per kind under a name, and a per-kind hash table merges a repeated relation into
 * the earlier one. Include records enter the include tree before the include clients see them.
 */
#include "postanalysis/RelationHandler.h"

#include "P_UniqueStr.h"
#include "SymbolTable.h"
#include "foundation/U_DoAssert.h"
#include "foundation/U_Heap.h"
#include "frame/C_hasDebug.h"
#include "postanalysis/MetricFileReader.h"
#include "postanalysis/RecordFields.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// A set per kind, so a function registered twice for one kind is still called once per record.
std::map<char, std::set<RelationHandler::Client>>& relationClients()
{
    static std::map<char, std::set<RelationHandler::Client>> clients;
    return clients;
}

std::set<RelationIncludeHandler::Client>& includeClients()
{
    static std::set<RelationIncludeHandler::Client> clients;
    return clients;
}

// The precision bounds the output to line.size(), since a string_view need not end in a null.
void writeReport(char const* text, std::string_view line)
{
    std::printf("%s%.*s\n", text, static_cast<int>(line.size()), line.data());
    std::fflush(stdout);
}

// Unlike the malformed-record reports, this prints no line, only the message.
void reportUndefinedFlag()
{
    if (RelationHandler::showRelationErrors()) {
        std::fputs("Undefined flag for relation record: \n", stdout);
        std::fflush(stdout);
    }
}

// The stored relations of one kind by what makes two records the same: both names and the line.
// Open addressing in one array of pointers: a name referred to from thousands of places keys
// thousands of relations, so a repeat is found here rather than by walking its key's records,
// and a table of every relation of the run must cost it little more than a pointer.
class RelationHashTable {
public:
    // The number of relations filed; relationTable compares it with the store's size to tell
    // whether the table still matches the store.
    std::size_t size() const { return m_count; }

    // Back to 64 empty slots and a shift of 58, as a new table.
    void clear() { *this = RelationHashTable(); }

    // The relation filed before with the same names and line; null once this one is filed.
    P_Relation* findOrFile(P_Relation* relation)
    {
        // slotOf stops at the matching slot or at the first empty one on the probe path, so the
        // same reference serves the lookup and the insert.
        P_Relation*& slot = slotOf(*relation);
        if (slot) {
            return slot;
        }
        slot = relation;
        // At most three quarters full, so that a probe ends soon.
        if (++m_count * 4 > m_slots.size() * 3) {
            grow();
        }
        return nullptr;
    }

private:
    // A power of two: slotOf wraps with size minus one as a mask, and m_shift starts at 64 - 6 for
    // 2^6 slots.
    static constexpr std::size_t minSlots = 64;

    static bool same(P_Relation const& a, P_Relation const& b)
    {
        return a.m_object == b.m_object && a.m_subject == b.m_subject && a.m_line == b.m_line;
    }

    // Names are stored texts: their addresses tell them apart. The product's high bits are the
    // best mixed, so the place is taken from them.
    std::size_t placeOf(P_Relation const& relation) const
    {
        std::uint64_t hash = reinterpret_cast<std::uintptr_t>(relation.m_object);
        hash = hash * 31 + reinterpret_cast<std::uintptr_t>(relation.m_subject);
        hash = hash * 31 + static_cast<unsigned int>(relation.m_line);
        // Shifting the 64-bit product right by m_shift keeps log2 of the slot count bits: 6 bits,
        // places 0 to 63, for 64 slots.
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15u) >> m_shift);
    }

    P_Relation*& slotOf(P_Relation const& relation)
    {
        std::size_t const mask = m_slots.size() - 1;
        std::size_t place = placeOf(relation);
        // Linear probing; it ends because the table is never more than three quarters full, so an
        // empty slot always lies ahead.
        while (m_slots[place] && !same(*m_slots[place], relation)) {
            place = (place + 1) & mask;
        }
        return m_slots[place];
    }

    // The old slots move into filed, the shift drops by one to take one more bit of the product,
    // and each relation is placed again; m_count stays, as the relations are the same.
    void grow()
    {
        std::vector<P_Relation*> filed(m_slots.size() * 2, nullptr);
        filed.swap(m_slots);
        --m_shift;
        for (P_Relation* relation : filed) {
            if (relation) {
                slotOf(*relation) = relation;
            }
        }
    }

    std::vector<P_Relation*> m_slots = std::vector<P_Relation*>(minSlots, nullptr);
    std::size_t m_count = 0;
    unsigned int m_shift = 64 - 6;
};

// The store can be replaced as a whole (a process that reads a second model); a table that no
// longer counts the store's records is made again from them.
RelationHashTable& relationTable(char kind, P_RelationCont const& store)
{
    // One table per kind, allocated once and never freed, as the store is.
    static auto* const tables = new std::map<char, RelationHashTable>;
    RelationHashTable& table = (*tables)[kind];
    // A store of 10 records while the table counts 12 empties the table and files those 10 again.
    if (table.size() != store.size()) {
        table.clear();
        for (auto const& kept : store) {
            table.findOrFile(kept.second.pointer());
        }
    }
    return table;
}

// On a repeat the earlier relation gains the new one's flags and the new one is not stored;
// otherwise it goes in after the records already under its key, keeping them in reading order.
void storeRelation(char kind, U_XPtr<P_Relation> const& relation, bool bySubject)
{
    P_RelationCont& store = P_getRelationAllCont()[kind];
    if (P_Relation* const kept = relationTable(kind, store).findOrFile(relation.pointer())) {
        kept->m_flags |= relation->m_flags;
        return;
    }
    char const* const key = bySubject ? relation->m_subject : relation->m_object;
    store.emplace_hint(store.upper_bound(key), key, relation);
}

void storeByObject(char kind, U_XPtr<P_Relation> const& relation)
{
    storeRelation(kind, relation, false);
}

void storeBySubject(char kind, U_XPtr<P_Relation> const& relation)
{
    storeRelation(kind, relation, true);
}

// Include relations are not merged: every record read is stored.
void storeInclude(U_XPtr<P_RelationInclude> const& relation)
{
    P_RelationIncludeCont& store = P_getRelationIncludeCont();
    store.emplace_hint(store.upper_bound(relation->m_object), relation->m_object, relation);
}

// Reports a null record through the project's assert routine before the getters below dereference
// it.
void checkRelation(void const* relation)
{
    if (!relation) {
        U_DoAssert(__FILE__, __LINE__, "0 != rel && \"Dont dereference 0.\"");
    }
}

}  // namespace

void RelationHandler::resetClients()
{
    relationClients().clear();
}

void RelationIncludeHandler::resetClients()
{
    includeClients().clear();
}

bool RelationHandler::showRelationErrors()
{
    // Read once, at the first call, and kept for the run.
    static bool const show = C_hasDebug("show-relation-errors");
    return show;
}

void RelationHandler::configure(char kind, Client client)
{
    // Every registration binds the tag to handleLine again, so any configured client brings in all
    // relation lines.
    MetricFileReader::configure(TAG, &RelationHandler::handleLine);
    relationClients()[kind].insert(client);
}

unsigned int RelationHandler::interpretFlags(RecordFields& fields)
{
    unsigned int flags = 0;
    char c = '\0';
    // One letter a flag until the field runs out: "RW" gives relRead | relWrite; '-' adds nothing,
    // and an unknown letter is reported but does not stop the reading.
    while (fields.letter(c)) {
        switch (c) {
            case 'R':
                flags |= P_Relation::relRead;
                break;
            case 'W':
                flags |= P_Relation::relWrite;
                break;
            case 'V':
                flags |= P_Relation::relVirtual;
                break;
            case '1':
                flags |= P_Relation::relExplicitPublic;
                break;
            case '5':
                flags |= P_Relation::relImplicitPublic;
                break;
            case '2':
                flags |= P_Relation::relExplicitProtected;
                break;
            case '3':
                flags |= P_Relation::relExplicitPrivate;
                break;
            case '7':
                flags |= P_Relation::relImplicitPrivate;
                break;
            case '-':
                break;
            default:
                reportUndefinedFlag();
                break;
        }
    }
    return flags;
}

void RelationHandler::handleLine(std::string_view line)
{
    RecordFields fields(line);
    std::string_view const tag = fields.word();
    // For a tag "abcX" the kind text is "X"; a tag of three characters or fewer gives empty text.
    std::string_view const kindText = tag.size() > 3 ? tag.substr(3) : std::string_view();
    if (kindText == "I") {
        RelationIncludeHandler::handleLine(line);
        return;
    }
    // Empty kind text becomes '\0', and of a longer text only the first character counts.
    char const kind = kindText.empty() ? '\0' : kindText.front();
    char const* const object = P_internIdentifierWord(fields.requiredWord());
    char const* const subject = P_internIdentifierWord(fields.requiredWord());
    int const lineNumber = fields.number();
    // The interning may give null as well, so a name word that was read can still make the record
    // malformed.
    if (!fields.ok() || !object || !subject) {
        if (showRelationErrors()) {
            writeReport("Malformed relation record: ", line);
        }
        return;
    }
    P_Symbol* const objectSymbol = P_getUniqueStrSymbol(object);
    P_Symbol* const subjectSymbol = P_getUniqueStrSymbol(subject);
    // Flags are read, and reported, before the symbols decide whether the record is kept.
    unsigned int const flags = interpretFlags(fields);
    if (!objectSymbol || !subjectSymbol) {
        if (showRelationErrors()) {
            writeReport("Undefined symbol for relation record: ", line);
        }
        return;
    }
    auto const found = relationClients().find(kind);
    // With no client for the kind, the record is dropped after its checks, before anything is
    // allocated.
    if (found == relationClients().end() || found->second.empty()) {
        return;
    }
    // One object shared by every client of the kind; a store client may keep it.
    U_XPtr<P_Relation> const relation(
        new P_Relation(object, subject, lineNumber, objectSymbol, subjectSymbol, flags));
    for (Client const client : found->second) {
        client(kind, relation);
    }
}

void P_configureNeedRelation(char kind)
{
    RelationHandler::configure(kind, kind == 'X' ? &storeBySubject : &storeByObject);
}

std::map<char, P_RelationCont>& P_getRelationAllCont()
{
    // Never destroyed, as the rest of the model: freeing it record by record at exit would only
    // cost time.
    static auto* const store = new std::map<char, P_RelationCont>;
    return *store;
}

void RelationIncludeHandler::configure(Client client)
{
    // Include records arrive as relation lines of kind "I", so include clients bind the relation
    // tag too.
    MetricFileReader::configure(RelationHandler::TAG, &RelationHandler::handleLine);
    includeClients().insert(client);
}

unsigned int RelationIncludeHandler::interpretFlags(RecordFields& fields)
{
    unsigned int flags = 0;
    char c = '\0';
    while (fields.letter(c)) {
        if (c == 'S') {
            flags |= P_RelationInclude::relSystemHeader;
        } else if (c != '-') {
            reportUndefinedFlag();
        }
    }
    return flags;
}

void RelationIncludeHandler::handleLine(std::string_view line)
{
    RecordFields fields(line);
    // The tag word is skipped; handleLine already chose this handler by it.
    fields.word();
    U_XPtr<P_RelationInclude> const relation(new P_RelationInclude);
    P_RelationInclude& record = *relation.pointer();
    record.m_object = fields.file();
    record.m_subject = fields.file();
    int const lineNumber = fields.number();
    // Without both files and a line, neither the tree nor a client could use the record.
    if (!fields.ok()) {
        if (RelationHandler::showRelationErrors()) {
            writeReport("Malformed relation record: ", line);
        }
        return;
    }
    // The line and flags are set only once the fields are known good.
    record.m_line = lineNumber;
    record.m_flags = interpretFlags(fields);
    // The tree is filled before the clients run, so a client that looks up the included file finds
    // its entry.
    IncludeTree::addInclude(P_getIncludeTreeCont(), relation);
    for (Client const client : includeClients()) {
        client(relation);
    }
}

void IncludeTree::addInclude(P_IncludeTree& tree, U_XPtr<P_RelationInclude> const& relation)
{
    P_RelationInclude const& record = *relation.pointer();
    char const* const included = record.m_subject->getAbsPath();
    // The first include of a file wins; later records for the same file leave the tree as it is.
    if (tree.count(included) != 0) {
        return;
    }
    char const* const including = record.m_object->getAbsPath();
    U_Location const parent = P_getIncludeTree(tree, including);
    U_Filename const file = P_getFilenameProxyFilename(record.m_object);
    // If the including file is in the tree, the new location is chained under that file's
    // location; otherwise it stands alone. The column is always 0.
    tree.emplace(included, parent.isSet() ? U_Location(parent, file, record.m_line, 0)
                                          : U_Location(file, record.m_line, 0));
}

P_IncludeTree& P_getIncludeTreeCont()
{
    static P_IncludeTree tree;
    return tree;
}

U_Location P_getIncludeTree(P_IncludeTree const& tree, char const* const& file)
{
    auto const found = tree.find(file);
    // An unset location when the file was never included by a record read so far.
    return found == tree.end() ? U_Location() : found->second;
}

void P_configureNeedRelationInclude()
{
    RelationIncludeHandler::configure(&storeInclude);
}

P_RelationIncludeCont& P_getRelationIncludeCont()
{
    static P_RelationIncludeCont store;
    return store;
}

char const* P_getRelationIncludeObject(P_RelationInclude* rel)
{
    // Each getter below checks the record the same way before reading it.
    checkRelation(rel);
    return P_getFilenameProxyAbsPath(rel->m_object);
}

char const* P_getRelationIncludeSubject(P_RelationInclude* rel)
{
    checkRelation(rel);
    return P_getFilenameProxyAbsPath(rel->m_subject);
}

int P_getRelationIncludeLine(P_RelationInclude* rel)
{
    checkRelation(rel);
    return rel->m_line;
}

bool P_isRelationSystemHeader(P_RelationInclude* rel)
{
    checkRelation(rel);
    return (rel->m_flags & P_RelationInclude::relSystemHeader) != 0;
}
