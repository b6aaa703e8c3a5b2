/*
 * Reads ALLOC records from metric files into P_Alloc objects and hands each one to registered
 * callbacks. Each configure call registers handleLine with MetricFileReader under TAG and adds the
 * callback to a client set. handleLine parses the fields, drops a record whose object has no
 * symbol, keeps the rest in a store that is never freed and notifies the unnamed clients in turn.
 */
#include "FilenameProxy.h"
#include "P_AnalysisRecords.h"
#include "P_UniqueStr.h"
#include "SymbolTable.h"
#include "postanalysis/MetricFileReader.h"
#include "postanalysis/RecordFields.h"
#include "postanalysis/RecordHandlers.h"

void AllocHandler::configure(P_AllocClient::Function callback)
{
    MetricFileReader::configure(TAG, &AllocHandler::handleLine);
    getClients().insert(callback);
}

void AllocHandler::configure(U_String const& name, P_AllocClient::Function callback)
{
    MetricFileReader::configure(TAG, &AllocHandler::handleLine);
    getNamedClients()[name].insert(callback);
}

void P_configureOnAlloc(P_AllocClient::Function callback)
{
    AllocHandler::configure(callback);
}

AllocHandler::Clients& AllocHandler::getClients()
{
    static Clients clients;
    return clients;
}

AllocHandler::NamedClients& AllocHandler::getNamedClients()
{
    static NamedClients clients;
    return clients;
}

std::vector<U_XPtr<P_Alloc>>& AllocHandler::getAllocStore()
{
    // Never destroyed, as the rest of the model: freeing it record by record at exit would only
    // cost time.
    static auto* const store = new std::vector<U_XPtr<P_Alloc>>;
    return *store;
}

P_Alloc::AllocKind AllocHandler::interpretMethod(U_String const& method)
{
    if (method == "plain") {
        return P_Alloc::allocPlain;
    }
    if (method == "array") {
        return P_Alloc::allocArray;
    }
    if (method == "old") {
        return P_Alloc::allocOld;
    }
    // Any other method word yields allocUnknown instead of rejecting the record.
    return P_Alloc::allocUnknown;
}

void AllocHandler::handleLine(std::string_view line)
{
    RecordFields fields(line);
    // The first word is the record tag and is skipped.
    fields.word();
    char const* objectHan = P_internIdentifierWord(fields.requiredWord());
    std::string_view const method = fields.requiredWord();
    U_BPtr<FilenameProxy> const file = fields.file();
    int const lineNumber = fields.number();
    int const column = fields.number();
    // A missing or malformed field, or an object word that interns to null, makes the record bad;
    // it is reported and dropped.
    if (!fields.ok() || !objectHan) {
        P_reportBadRecord("show-metric-errors", "ALLOC", line);
        return;
    }
    P_Symbol* symbol = P_getUniqueStrSymbol(objectHan);
    // A record for an object with no symbol in the table is dropped without a report.
    if (!symbol) {
        return;
    }
    U_XPtr<P_Alloc> record(new P_Alloc(objectHan, interpretMethod(U_String(method)), file,
                                       lineNumber, column, symbol));
    getAllocStore().push_back(record);
    P_AllocClient::notifyClient const notify(record.pointer());
    for (P_AllocClient::Function const client : getClients()) {
        notify(client);
    }
}
