#include "P_SymbolClients.h"

#include "postanalysis/RecordHandlers.h"

#include <algorithm>

namespace {

P_SymbolClients& newSymbolClients()
{
    static P_SymbolClients clients;
    return clients;
}

P_SymbolClients& projRedeclClients()
{
    static P_SymbolClients clients;
    return clients;
}

P_SymbolClients& definitionClients()
{
    static P_SymbolClients clients;
    return clients;
}

// Registering any symbol client switches the reading of declaration records on: a client that
// the model registers for a need of its own (enclosing scopes) would otherwise wait for records
// that nobody reads.
void registerOnce(P_SymbolClients& clients, P_SymbolClient::Function function)
{
    if (function && std::find(clients.begin(), clients.end(), function) == clients.end()) {
        clients.push_back(function);
    }
    DefineHandler::registerHandler();
}

}  // namespace

void P_resetSymbolClients()
{
    newSymbolClients().clear();
    projRedeclClients().clear();
    definitionClients().clear();
}

void P_configureOnNewSymbol(P_SymbolClient::Function function)
{
    registerOnce(newSymbolClients(), function);
}

void P_configureOnProjRedecl(P_SymbolClient::Function function)
{
    registerOnce(projRedeclClients(), function);
}

void P_configureOnDefinition(P_SymbolClient::Function function)
{
    registerOnce(definitionClients(), function);
}

P_SymbolClients const& P_getNewSymbolClients()
{
    return newSymbolClients();
}

P_SymbolClients const& P_getProjRedeclClients()
{
    return projRedeclClients();
}

P_SymbolClients const& P_getDefinitionClients()
{
    return definitionClients();
}
