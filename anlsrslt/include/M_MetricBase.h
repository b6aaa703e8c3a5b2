/*
 * Declares the abstract writer of metric records, with one pure virtual method for each kind of
 * record. A concrete writer decides how, or whether, each record is stored. One derived writer
 * puts each record on a tagged text line in a metric file or on standard output, and another does
 * nothing. A run opens or appends first, then sends records, then flushes and closes. The
 * metric-file writer ignores records while no output is open.
 */
#pragma once

#include <vector>

#include "M_Metric.h"
#include "foundation/U_String.h"

// A metric writer: one operation per kind of record. The facade forwards every record to the
// current writer. A derived writer calls the base open or append first in its own.
class M_MetricBase {
public:
    // Starts a fresh output for the name. In the metric-file writer, the name "-" means standard
    // output, and a file that cannot be opened throws U_UserException.
    virtual void open(KX_String const& name) = 0;
    // Continues an existing output instead of replacing it, so records written earlier stay ahead
    // of the new ones.
    virtual void append(KX_String const& name) = 0;
    // Hands buffered records to the output. The metric-file writer throws U_UserException when
    // this fails.
    virtual void flush() = 0;
    virtual void close() = 0;
    // The int and float overloads record the same metric and differ only in the value's type. A
    // double argument converts equally well to both, so the call is ambiguous and callers must
    // pass an int or a float.
    virtual void classMetric(char const* name, U_Filename const& file, U_String const& className,
                             int value) = 0;
    virtual void classMetric(char const* name, U_Filename const& file, U_String const& className,
                             float value) = 0;
    virtual void functionMetric(char const* name, MI_Function const& function, int value) = 0;
    virtual void fileMetric(char const* name, U_Filename const& file, int value) = 0;
    virtual void fileMetric(char const* name, U_Filename const& file, float value) = 0;
    virtual void projectMetric(char const* name, KX_Filename const& file, int value) = 0;
    virtual void relation(U_Location const& location, M_Metric::M_Relationship kind,
                          U_String const& subject, U_String const& object, unsigned int flags) = 0;
    virtual void extReference(U_Location const& location, M_Metric::M_ExtReference kind,
                              U_String const& subject, U_String const& object) = 0;
    virtual void defineClass(MI_Class const& entity, M_Metric::DeclarationType kind) = 0;
    virtual void defineTypeDef(MI_TypeDef const& entity, M_Metric::DeclarationType kind) = 0;
    virtual void defineEnum(MI_Enum const& entity, M_Metric::DeclarationType kind) = 0;
    virtual void defineFunction(MI_Function const& entity, M_Metric::DeclarationType kind) = 0;
    virtual void defineObject(MI_Object const& entity, M_Metric::DeclarationType kind) = 0;
    virtual void defineBitfield(MI_Bitfield const& entity, M_Metric::DeclarationType kind) = 0;
    virtual void defineEnumerator(MI_Enumerator const& entity, M_Metric::DeclarationType kind) = 0;
    virtual void defineLabel(U_Location const& location, U_Identifier const& name,
                             M_Metric::DeclarationType kind) = 0;
    virtual void defineFunctionMacro(U_Location const& location, U_Identifier const& name,
                                     M_Metric::DeclarationType kind) = 0;
    virtual void defineObjectMacro(U_Location const& location, U_Identifier const& name,
                                   M_Metric::DeclarationType kind) = 0;
    virtual void functionStructure(MI_Function const& function) = 0;
    virtual void functionStructure(int from, int to) = 0;
    virtual void functionStructure(std::vector<int> const& lines) = 0;
    virtual void allocation(MI_Object const& object, M_Metric::DynamicMemoryType method,
                            U_Location const& location) = 0;
    virtual void functionExceptionSpec(MI_Function const& function, MI_TypeList const& types) = 0;
    virtual void functionThrows(MI_Function const& function, MI_Function const& other,
                                MI_TypeList const& types) = 0;
    virtual void functionThrows(MI_Function const& function, MI_Type const& type) = 0;
    virtual void pragma(U_Location const& location, U_String const& text) = 0;
    virtual void supLocation(U_String const& tag, U_Location const& location) = 0;
    virtual void supLocationFilename(U_String const& tag, U_Filename const& file) = 0;
    virtual void supLocationLineRange(U_String const& tag, U_Filename const& file,
                                      U_String const& lineRange) = 0;
    virtual void supMessages(U_String const& tag, U_String const& messages) = 0;
    virtual void literalMetric(MI_LiteralBase const& literal, MI_Type const& type) = 0;
    // Virtual so that the facade can delete whichever writer it holds through this base.
    virtual ~M_MetricBase();
};
