/*
 * Empties, one after another, the client lists of the file readers, the metric and relation
 * handlers, the symbol clients and the allocation, control-graph and define handlers.
 */
#include "postanalysis/ReaderClients.h"

#include "P_SymbolClients.h"
#include "postanalysis/ErrorFileReader.h"
#include "postanalysis/MetricFileReader.h"
#include "postanalysis/MetricHandler.h"
#include "postanalysis/RecordHandlers.h"
#include "postanalysis/RelationHandler.h"
#include "postanalysis/SourceFileReader.h"

void P_resetReaderClients()
{
    MetricFileReader::resetClients();
    ErrorFileReader::resetClients();
    SourceFileReader::resetClients();
    MetricHandler::resetClients();
    RelationHandler::resetClients();
    RelationIncludeHandler::resetClients();
    // Clears the three symbol lists only; the DefineHandler::registerHandler calls made on
    // registering are not undone.
    P_resetSymbolClients();
    AllocHandler::getClients().clear();
    AllocHandler::getNamedClients().clear();
    ControlGraphHandler::getClients().clear();
    DefineHandler::getTemplateDefinitionClients().clear();
    DefineHandler::getAllDefineClients().clear();
}
