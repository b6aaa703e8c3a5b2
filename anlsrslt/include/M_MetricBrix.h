#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "M_MetricBase.h"

// The writer of the metric file: one tagged text line per record. All writer objects share one
// output, a metric file or standard output (the name "-"); opening or appending replaces it
// without closing the previous one.
//
// A file that cannot be opened, or a write, flush or close that fails, throws a U_UserException
// whose text reads "Cannot write metric file for '<name>' in output directory '<directory>'.". A
// file name holding a line feed cannot be written into a record and throws a U_UserException
// too. Record calls while no output is open do nothing. Records read the global command line
// (display paths of files, the debug keyword "always-flush"), which must be installed.
class M_MetricBrix : public M_MetricBase {
public:
    M_MetricBrix();

    void open(KX_String const& name) override;
    void append(KX_String const& name) override;
    void flush() override;
    void close() override;
    void classMetric(char const* name, U_Filename const& file, U_String const& className,
                     int value) override;
    void classMetric(char const* name, U_Filename const& file, U_String const& className,
                     float value) override;
    void functionMetric(char const* name, MI_Function const& function, int value) override;
    void fileMetric(char const* name, U_Filename const& file, int value) override;
    void fileMetric(char const* name, U_Filename const& file, float value) override;
    void projectMetric(char const* name, KX_Filename const& file, int value) override;
    void relation(U_Location const& location, M_Metric::M_Relationship kind,
                  U_String const& subject, U_String const& object, unsigned int flags) override;
    void extReference(U_Location const& location, M_Metric::M_ExtReference kind,
                      U_String const& subject, U_String const& object) override;
    void defineClass(MI_Class const& entity, M_Metric::DeclarationType kind) override;
    void defineTypeDef(MI_TypeDef const& entity, M_Metric::DeclarationType kind) override;
    void defineEnum(MI_Enum const& entity, M_Metric::DeclarationType kind) override;
    void defineFunction(MI_Function const& entity, M_Metric::DeclarationType kind) override;
    void defineObject(MI_Object const& entity, M_Metric::DeclarationType kind) override;
    void defineBitfield(MI_Bitfield const& entity, M_Metric::DeclarationType kind) override;
    void defineEnumerator(MI_Enumerator const& entity, M_Metric::DeclarationType kind) override;
    void defineLabel(U_Location const& location, U_Identifier const& name,
                     M_Metric::DeclarationType kind) override;
    void defineFunctionMacro(U_Location const& location, U_Identifier const& name,
                             M_Metric::DeclarationType kind) override;
    void defineObjectMacro(U_Location const& location, U_Identifier const& name,
                           M_Metric::DeclarationType kind) override;
    void functionStructure(MI_Function const& function) override;
    void functionStructure(int from, int to) override;
    void functionStructure(std::vector<int> const& lines) override;
    void allocation(MI_Object const& object, M_Metric::DynamicMemoryType method,
                    U_Location const& location) override;
    void functionExceptionSpec(MI_Function const& function, MI_TypeList const& types) override;
    void functionThrows(MI_Function const& function, MI_Function const& other,
                        MI_TypeList const& types) override;
    void functionThrows(MI_Function const& function, MI_Type const& type) override;
    void pragma(U_Location const& location, U_String const& text) override;
    void supLocation(U_String const& tag, U_Location const& location) override;
    void supLocationFilename(U_String const& tag, U_Filename const& file) override;
    void supLocationLineRange(U_String const& tag, U_Filename const& file,
                              U_String const& lineRange) override;
    void supMessages(U_String const& tag, U_String const& messages) override;
    void literalMetric(MI_LiteralBase const& literal, MI_Type const& type) override;

    // Continues the metric file of the source in the directory; "-" here names a file too.
    virtual void append(KX_String const& name, KX_String const& directory);

    // Writes the relationship's definition line unless this output has it already.
    void produceRDEF(M_Metric::M_Relationship kind);

private:
    std::uint32_t m_rdefMask;
};

// Hands the writer's internals to a test: the address of the output-stream pointer, the entity
// header writer and the two file-name encoders. All four hooks are set before the call.
class Test_Metric {
public:
    static void (*test_SetOStreamHandle)(std::ostream** output);
    static void (*test_SafeFilename_one)(std::string (*safeFilename)(KX_String const& path));
    static void (*test_SafeFilename_two)(std::string (*safeFilename)(KX_Filename const& file));
    static void (*test_CheckName)(void (*checkName)(std::ostream& output, KX_Filename const& file,
                                                    U_String const& entity));
    static void test_MetricBrix();
};
