// Entry of a coverage-guided fuzzer of the metric-file reader and its record handlers: the input
// is one metric file, read with a client registered for every kind of record, as the reports
// together register them, and with the end of the run's reading after it.
//
// The seeds are the records of the bundled example's metric files, each record kind with each
// of its fields empty, missing, unterminated, negative and at the integer limits, between the
// lines that precede and follow it in the example.
#include "FuzzSupport.h"

#include "SymbolTable.h"
#include "foundation/U_Exception.h"
#include "frame/KX_Filename.h"
#include "postanalysis.h"
#include "postanalysis/MetricFileReader.h"
#include "postanalysis/MetricHandler.h"
#include "postanalysis/RecordHandlers.h"
#include "postanalysis/RelationHandler.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

std::string const source = "m.c";

// What a report asks of each record it is handed.
void useControlGraph(P_ControlGraph* graph)
{
    PI_getControlGraphQualName(graph);
    PI_getControlGraphExits(graph);
    PI_getControlGraphObjectSymbol(graph);
}

void useAlloc(P_Alloc* alloc)
{
    PI_getAllocQualName(alloc);
    PI_getAllocFilename(alloc);
    PI_getAllocLine(alloc);
    PI_getAllocObjectSymbol(alloc);
}

void useDefine(P_Symbol* symbol, P_Define* define)
{
    PI_getDefineLine(define);
    PI_getFirstPartial(define);
    PI_getPrimaryTemplate(define);
    PI_getSymbolCurrentDefine(symbol);
}

void registerEveryRecordKind()
{
    PI_configureOnSource([](P_Source*) { return true; });
    PI_configureOnNewSymbol(&useDefine);
    PI_configureOnProjRedecl(&useDefine);
    PI_configureOnDefinition(&useDefine);
    PI_configureOnAllDefine([] {});
    PI_configureOnControlGraph(&useControlGraph);
    PI_configureOnAlloc(&useAlloc);
    PI_configureMetricGroup([](char const*) {});
    PI_configureFunctionMetric("STCYC", [](P_Define*, char const*) {});
    PI_configureClassMetric("STNOP", [](P_Define*, char const*) {});
    PI_configureNeedLiteral();
    PI_configureNeedExternVar();
    PI_configureNeedRelationBase();
    PI_configureNeedRelationCalls();
    PI_configureNeedRelationClsMbr();
    PI_configureNeedRelationClsMbrPtr();
    PI_configureNeedRelationClsMbrRef();
    PI_configureNeedRelationRefers();
    PI_configureNeedRelationInclude();
    PI_configureNeedMetric("STCYC");
    PI_configureNeedScopeEnclSymbol();
}

// Each record kind once: its tag word, with the metric values of "<S>" lines taken as one kind
// apart from the entity headers "STFIL" and "STNAM".
std::string kindOf(std::string const& line)
{
    std::string word = line.substr(0, line.find(' '));
    if (word.rfind("<S>", 0) == 0 && word != "<S>STFIL" && word != "<S>STNAM")
        return "<S>";
    return word;
}

std::vector<std::string> seeds()
{
    std::vector<std::string> texts;
    std::map<std::string, bool> seen;
    for (auto const& entry : std::filesystem::directory_iterator(fuzzing::exampleResults())) {
        if (entry.path().extension() != ".met")
            continue;
        std::string const content = fuzzing::readWhole(entry.path());
        texts.push_back(content);
        std::vector<std::string> const lines = fuzzing::linesOf(content);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (seen.emplace(kindOf(lines[i]), true).second) {
                for (std::string& variant : fuzzing::recordVariants(lines, i))
                    texts.push_back(std::move(variant));
            }
        }
    }
    return texts;
}

// The model and the stores of one input are forgotten before the next, as a fresh run starts
// without them: kept, every input would add to what the end of reading walks.
void forgetRecords()
{
    P_getRelationAllCont().clear();
    AllocHandler::getAllocStore().clear();
    ControlGraphHandler::getGraphStore().clear();
    P_getMetricCont().clear();
    P_getSymbolTable()->clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::installExampleEnvironment();
    fuzzing::writeSeedsIfAsked(seeds());
    registerEveryRecordKind();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const& directory = fuzzing::workDirectory();
    fuzzing::writeWhole(directory + "/" + source + ".met", fuzzing::bytesOf(data, size));
    KX_Filename const out = KX_Filename::create(KX_String(U_String(directory)));
    KX_Filename const file = KX_Filename::create(KX_String(U_String(directory + "/" + source)));
    try {
        MetricFileReader::processFile(out, file, *P_getSymbolTable());
        MetricFileReader::processEnd(*P_getSymbolTable());
    } catch (U_AssertException const&) {
        // A consistency check that data read from a file can fail is a fault of the reader.
        std::abort();
    } catch (U_UserException const&) {
    }
    forgetRecords();
    return 0;
}
