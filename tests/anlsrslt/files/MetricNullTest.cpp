/*
 * Checks that M_MetricNull, used through an M_MetricBase pointer, accepts open, append, each
 * record call shown, flush and close without printing anything or creating a file. The test runs
 * in a fresh working directory from TempDirCwd, so that any created file would show. It captures
 * standard output because the name '-' means standard output to M_MetricBrix.
 */
#include <gtest/gtest.h>

#include <memory>

#include "M_MetricNull.h"
#include "MetricTestSupport.h"
#include "foundation/U_Identifier.h"
#include "frame/KX_Filename.h"
#include "support/MetricEntities.h"

namespace {

namespace me = metricentities;

TEST(MetricNullTest, AcceptsEveryRecordAndWritesNothing)
{
    // Becomes the working directory for the test, so isEmpty at the end sees any file the writer
    // made.
    metrictest::TempDirCwd here;
    U_Filename const file = xantest::makeFilename("/src/a.c");
    U_Location const at(file, 4, 2);
    me::Function function;
    function.location = at;
    function.name = "f";
    me::Object object;
    object.location = at;
    object.name = "o";
    me::Class klass;
    klass.location = at;
    me::Enum anEnum;
    anEnum.location = at;
    me::TypeDef typeDef;
    typeDef.location = at;
    me::Enumerator enumerator;
    enumerator.location = at;
    me::Bitfield bitfield;
    bitfield.location = at;
    me::Type const type;
    me::TypeList const types;
    me::Literal const literal(at, MI_MetricInfo::decimalLiteral, "1");

    // Held as the interface type, the way callers holding an M_MetricBase would use it.
    std::unique_ptr<M_MetricBase> const writer = std::make_unique<M_MetricNull>();
    testing::internal::CaptureStdout();
    writer->open(KX_String("a.c"));
    // Appending to '-' would reach standard output for M_MetricBrix, which is why standard output
    // is captured.
    writer->append(KX_String("-"));
    // Both the int and the float overloads are called, for class and for file metrics.
    writer->classMetric("m", file, "C", 1);
    writer->classMetric("m", file, "C", 1.5f);
    writer->functionMetric("m", function, 1);
    writer->fileMetric("m", file, 1);
    writer->fileMetric("m", file, 1.5f);
    writer->projectMetric("m", KX_Filename(file), 1);
    writer->relation(at, M_Metric::calls, "f", "g", 0);
    writer->extReference(at, M_Metric::extVariable, "f", "v");
    writer->defineClass(klass, M_Metric::definition);
    writer->defineTypeDef(typeDef, M_Metric::definition);
    writer->defineEnum(anEnum, M_Metric::definition);
    writer->defineFunction(function, M_Metric::definition);
    writer->defineObject(object, M_Metric::definition);
    writer->defineBitfield(bitfield, M_Metric::definition);
    writer->defineEnumerator(enumerator, M_Metric::definition);
    writer->defineLabel(at, U_getIdentifier("l"), M_Metric::definition);
    writer->defineFunctionMacro(at, U_getIdentifier("F"), M_Metric::definition);
    writer->defineObjectMacro(at, U_getIdentifier("O"), M_Metric::definition);
    writer->functionStructure(function);
    writer->functionStructure(1, 2);
    writer->functionStructure(std::vector<int>{1, 2});
    writer->allocation(object, M_Metric::plainAllocation, at);
    writer->functionExceptionSpec(function, types);
    writer->functionThrows(function, function, types);
    writer->functionThrows(function, type);
    writer->pragma(at, "p");
    writer->supLocation("t", at);
    writer->supLocationFilename("t", file);
    writer->supLocationLineRange("t", file, "1-2");
    writer->supMessages("t", "1 2");
    writer->literalMetric(literal, type);
    writer->flush();
    writer->close();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The working directory is still empty, so neither the open of 'a.c' nor any record made a
    // file.
    EXPECT_TRUE(here.isEmpty());
}

}  // namespace
