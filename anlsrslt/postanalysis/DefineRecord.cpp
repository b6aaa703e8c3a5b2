/*
 * Turns each DEFINE line of the metric file into a P_Define record and passes it to the clients
 * registered for it. registerHandler binds handleLine to the reader under TAG, and setSymbolTable
 * to the reader's symbol-table hook, so a table must be set before the first line arrives.
 * handleLine parses the line with createRecord and the interpret helpers, then files the record
 * through the template table. It enters each filed define in the symbol table and notifies the
 * client list that the table's result code selects. All-define clients are run once, with no
 * arguments, when the reader ends.
 */
#include "FilenameProxy.h"
#include "P_Define.h"
#include "P_SymbolClients.h"
#include "P_UniqueStr.h"
#include "SymbolTable.h"
#include "TemplateTable.h"
#include "foundation/U_DoAssert.h"

#include <cstdlib>
#include "postanalysis/MetricFileReader.h"
#include "postanalysis/RecordFields.h"
#include "postanalysis/RecordHandlers.h"

#include <algorithm>
#include <cstring>

namespace {

// Holds the symbol table that handleLine files into. It is null until setSymbolTable is called
// through the reader's hook, and it is one function-local static shared by every DefineHandler
// call.
SymbolTable*& currentSymbolTable()
{
    static SymbolTable* table = nullptr;
    return table;
}

}  // namespace

// Only the second letter of the kind decides, because createRecord has already checked that the
// kind is two letters starting with 'D'. For example "DC" gives defDeclaration and "DX" gives
// defExplicitSpecialisation, while a letter not listed, as in "DD", falls to defDefinition.
P_Define::Def DefineHandler::interpretDef(U_String const& kind)
{
    switch (kind.size() > 1 ? kind[1] : '\0') {
        case 'C':
            return P_Define::defDeclaration;
        case 'R':
            return P_Define::defRedeclaration;
        case 'S':
            return P_Define::defImplicitSpecialisation;
        case 'I':
            return P_Define::defImplicit;
        case 'X':
            return P_Define::defExplicitSpecialisation;
        case 'P':
            return P_Define::defPartialSpecialisation;
        default:
            return P_Define::defDefinition;
    }
}

// Chooses by the second letter, and for 'B' also looks at the first: "LB" gives spcLabel, and any
// other "?B" gives spcMember. '-' gives spcNone, and an unlisted letter gives spcTag. A string
// under two characters reads as '\0' and so gives spcTag.
P_Define::Space DefineHandler::interpretSpace(U_String const& space)
{
    switch (space.size() > 1 ? space[1] : '\0') {
        case 'B':
            return space[0] == 'L' ? P_Define::spcLabel : P_Define::spcMember;
        case 'T':
            return P_Define::spcTypedef;
        case 'F':
            return P_Define::spcFunction;
        case 'E':
            return P_Define::spcEnumerator;
        case 'M':
            return P_Define::spcMacro;
        case 'V':
            return P_Define::spcVariable;
        case '-':
            return P_Define::spcNone;
        default:
            return P_Define::spcTag;
    }
}

// An unlisted letter counts as internal linkage.
P_Define::Linkage DefineHandler::interpretLinkage(char letter)
{
    switch (letter) {
        case 'X':
            return P_Define::lnkExternal;
        case 'N':
            return P_Define::lnkNone;
        case '-':
            return P_Define::lnkUnknown;
        default:
            return P_Define::lnkInternal;
    }
}

// Builds a bit word by OR-ing in the bit of every flag letter it meets. Order and repeats make no
// difference, and letters absent from the table add nothing. For example "IV" yields flgInline |
// flgVirtual, and an empty string yields 0.
unsigned int DefineHandler::interpretFlags(U_String const& flags)
{
    static constexpr std::pair<char, unsigned int> table[] = {
        {'F', P_Define::flgFunctionMacro},
        {'O', P_Define::flgObjectMacro},
        {'I', P_Define::flgInline},
        {'V', P_Define::flgVirtual},
        {'P', P_Define::flgPureVirtual},
        {'S', P_Define::flgStaticStorage},
        {'D', P_Define::flgPOD},
        {'A', P_Define::flgAggregate},
        {'R', P_Define::flgFunctionParameter},
        {'1', P_Define::flgExplicitPublic},
        {'2', P_Define::flgExplicitProtected},
        {'3', P_Define::flgExplicitPrivate},
        {'5', P_Define::flgImplicitPublic},
        {'7', P_Define::flgImplicitPrivate},
        {'G', P_Define::flgGetter},
        {'T', P_Define::flgSetter},
        {'U', P_Define::flgDependent},
    };
    unsigned int word = 0;
    for (char const letter : flags) {
        for (auto const& [flagLetter, bit] : table) {
            if (flagLetter == letter) {
                word |= bit;
            }
        }
    }
    return word;
}

// Returns 1, 2 or 3 for a type text that starts "{s", "{u" or "{e" and is longer than three
// characters; anything else gives 0. For example "{s}" has three characters and gives 0, "{sA}"
// gives 1, and null gives 0.
int DefineHandler::interpretClassTagType(char const* type)
{
    if (!type || type[0] != '{' || std::strlen(type) <= 3) {
        return 0;
    }
    switch (type[1]) {
        case 's':
            return 1;
        case 'u':
            return 2;
        case 'e':
            return 3;
        default:
            return 0;
    }
}

U_BPtr<P_Define> DefineHandler::createRecord(std::string_view line)
{
    // Each call on fields takes the next field of the line, so these reads must keep their order.
    // The first word is read only to step over it.
    RecordFields fields(line);
    fields.word();
    char const* qualName = P_internIdentifierWord(fields.requiredWord());
    U_BPtr<FilenameProxy> const file = fields.file();
    int const lineNumber = fields.number();
    char const inc = fields.letter();
    std::string_view const kind = fields.requiredWord();
    std::string_view const space = fields.requiredWord();
    char const scope = fields.letter();
    char const linkage = fields.letter();
    // The kind and the name space are a letter pair each; anything shorter or longer is a line
    // that the analyser did not write, and nothing of it can be trusted.
    if (!fields.ok() || !qualName || kind.size() != 2 || kind[0] != 'D' || space.size() != 2) {
        // A rejected line is reported with the show-symbol-errors key and yields an unset pointer,
        // which handleLine skips.
        P_reportBadRecord("show-symbol-errors", "DEFINE", line);
        return U_BPtr<P_Define>();
    }
    // The type text and flags are read after the ok() check, so their state cannot reject the
    // line. The type text goes through P_createUniqueStr before it is stored.
    char const* typeText = P_createUniqueStr(fields.word());
    unsigned int const flags = interpretFlags(U_String(fields.word()));
    // Only an include letter of 'I' marks the record as included. The scope letter is left to
    // Scope::interpret.
    return U_BPtr<P_Define>(new P_Define(
        qualName, file, lineNumber, inc == 'I' ? P_Define::incIncluded : P_Define::incNotIncluded,
        interpretDef(U_String(kind)), interpretSpace(U_String(space)), Scope::interpret(scope),
        interpretLinkage(linkage), typeText, flags));
}

// Installed as the reader's symbol-table hook by registerHandler. The table is kept by pointer, so
// it must outlive the lines handled after this call.
void DefineHandler::setSymbolTable(SymbolTable& table)
{
    currentSymbolTable() = &table;
}

// Stops with an assertion and abort when no symbol table was set, since every filed define needs
// one.
void DefineHandler::handleLine(std::string_view line)
{
    SymbolTable* const table = currentSymbolTable();
    if (!table) {
        U_DoAssert("DefineRecord", __LINE__,
                   "0 != m_symbolTable && \"Symbol table context not set.\"", true);
        std::abort();
    }
    U_BPtr<P_Define> const record = createRecord(line);
    if (!record.isSet()) {
        return;
    }
    // When none of these four lists has a client, the record is dropped before filing. Neither
    // table sees it, and no template-definition client is called for it.
    if (getAllDefineClients().empty() && P_getNewSymbolClients().empty() &&
        P_getProjRedeclClients().empty() && P_getDefinitionClients().empty()) {
        return;
    }
    // The template table returns the defines to enter for this record, possibly none, and each is
    // entered in the symbol table on its own.
    std::vector<U_BPtr<P_Define>> const filed = getTemplateTable().addEntry(record);
    for (U_BPtr<P_Define> const& define : filed) {
        auto const [symbol, code] = table->addEntry(define);
        P_SymbolClients const* clients = nullptr;
        // The symbol table's result code chooses which client list hears of the define; any other
        // code notifies no one.
        switch (code) {
            case SymbolTable::codeNewSymbol:
                clients = &P_getNewSymbolClients();
                break;
            case SymbolTable::codeProjRedecl:
                clients = &P_getProjRedeclClients();
                break;
            case SymbolTable::codeDefinition:
                clients = &P_getDefinitionClients();
                break;
            default:
                break;
        }
        if (!clients) {
            continue;
        }
        // A chosen list hands its clients the symbol, so an unset symbol here aborts.
        if (!symbol.isSet()) {
            U_DoAssert("DefineRecord", __LINE__,
                       "symbol.isSet () && \"New symbol could not be added.\"", true);
            std::abort();
        }
        P_SymbolClient::notifyClient const notify(symbol.pointer(), define.pointer());
        for (P_SymbolClient::Function const client : *clients) {
            notify(client);
        }
    }
    // Template-definition clients get the original record when the template table filed nothing,
    // or when its kind has the explicit-specialisation bit set.
    if (filed.empty() || (record->m_kind & P_Define::defExplicitSpecialisation) != 0) {
        P_DefineClient::notifyClient const notify(record.pointer());
        for (P_DefineClient::Function const client : getTemplateDefinitionClients()) {
            notify(client);
        }
    }
}

// A function-local static keeps each list alive for the whole run and shared by every caller.
DefineHandler::TemplateClients& DefineHandler::getTemplateDefinitionClients()
{
    static TemplateClients clients;
    return clients;
}

DefineHandler::AllDefineClients& DefineHandler::getAllDefineClients()
{
    static AllDefineClients clients;
    return clients;
}

// configureOnTemplateDefinition and configureOnAllDefines call this each time they register a
// callback.
void DefineHandler::registerHandler()
{
    MetricFileReader::configure(TAG, &DefineHandler::handleLine);
    MetricFileReader::setSymbolTableHook(&DefineHandler::setSymbolTable);
}

void DefineHandler::configureOnNewSymbol(P_SymbolClient::Function callback)
{
    P_configureOnNewSymbol(callback);
}

void DefineHandler::configureOnProjRedecl(P_SymbolClient::Function callback)
{
    P_configureOnProjRedecl(callback);
}

void DefineHandler::configureOnDefinition(P_SymbolClient::Function callback)
{
    P_configureOnDefinition(callback);
}

void DefineHandler::configureOnTemplateDefinition(P_DefineClient::Function callback)
{
    getTemplateDefinitionClients().push_back(callback);
    registerHandler();
}

// A callback already listed is not added again, so it runs once at the end. runDataClients is
// handed to the reader's end hook on every call.
void DefineHandler::configureOnAllDefines(P_NoArgClient::Function callback)
{
    AllDefineClients& clients = getAllDefineClients();
    if (std::find(clients.begin(), clients.end(), callback) == clients.end()) {
        clients.push_back(callback);
    }
    registerHandler();
    MetricFileReader::configureOnEnd(&runDataClients);
}

void P_configureOnTemplateDefinition(P_DefineClient::Function callback)
{
    DefineHandler::configureOnTemplateDefinition(callback);
}

void P_configureOnAllDefine(P_NoArgClient::Function callback)
{
    DefineHandler::configureOnAllDefines(callback);
}

// Called by the reader at its end. It calls each all-define client once, with no arguments, in
// registration order.
void runDataClients()
{
    P_NoArgClient::notifyClient const notify;
    for (P_NoArgClient::Function const client : DefineHandler::getAllDefineClients()) {
        notify(client);
    }
}
