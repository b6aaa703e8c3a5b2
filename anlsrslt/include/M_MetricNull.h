/*
 * Gives every record of the metric writer an empty body. A run can go through its whole sequence
 * of open, records, flush and close with nothing written and nothing able to fail.
 */
#pragma once

#include "M_MetricBase.h"

// The writer that writes nothing: a run can read and report without touching a metric file.
class M_MetricNull : public M_MetricBase {
public:
    // Opening or appending ignores the name entirely. No file is created, checked or looked up, so
    // no U_UserException can arise as it can in the metric-file writer.
    void open(KX_String const&) override {}
    void append(KX_String const&) override {}
    // Flush and close have nothing to hand on, so they may be called in any order and any number
    // of times.
    void flush() override {}
    void close() override {}
    // The parameters are unnamed because no body reads them. Both value types of each overload
    // pair are still needed to override the base's pure virtual methods; otherwise this class
    // would stay abstract.
    void classMetric(char const*, U_Filename const&, U_String const&, int) override {}
    void classMetric(char const*, U_Filename const&, U_String const&, float) override {}
    void functionMetric(char const*, MI_Function const&, int) override {}
    void fileMetric(char const*, U_Filename const&, int) override {}
    void fileMetric(char const*, U_Filename const&, float) override {}
    void projectMetric(char const*, KX_Filename const&, int) override {}
    void relation(U_Location const&, M_Metric::M_Relationship, U_String const&, U_String const&,
                  unsigned int) override
    {
    }
    void extReference(U_Location const&, M_Metric::M_ExtReference, U_String const&,
                      U_String const&) override
    {
    }
    void defineClass(MI_Class const&, M_Metric::DeclarationType) override {}
    void defineTypeDef(MI_TypeDef const&, M_Metric::DeclarationType) override {}
    void defineEnum(MI_Enum const&, M_Metric::DeclarationType) override {}
    void defineFunction(MI_Function const&, M_Metric::DeclarationType) override {}
    void defineObject(MI_Object const&, M_Metric::DeclarationType) override {}
    void defineBitfield(MI_Bitfield const&, M_Metric::DeclarationType) override {}
    void defineEnumerator(MI_Enumerator const&, M_Metric::DeclarationType) override {}
    void defineLabel(U_Location const&, U_Identifier const&, M_Metric::DeclarationType) override {}
    void defineFunctionMacro(U_Location const&, U_Identifier const&,
                             M_Metric::DeclarationType) override
    {
    }
    void defineObjectMacro(U_Location const&, U_Identifier const&,
                           M_Metric::DeclarationType) override
    {
    }
    void functionStructure(MI_Function const&) override {}
    void functionStructure(int, int) override {}
    void functionStructure(std::vector<int> const&) override {}
    void allocation(MI_Object const&, M_Metric::DynamicMemoryType, U_Location const&) override {}
    void functionExceptionSpec(MI_Function const&, MI_TypeList const&) override {}
    void functionThrows(MI_Function const&, MI_Function const&, MI_TypeList const&) override {}
    void functionThrows(MI_Function const&, MI_Type const&) override {}
    void pragma(U_Location const&, U_String const&) override {}
    void supLocation(U_String const&, U_Location const&) override {}
    void supLocationFilename(U_String const&, U_Filename const&) override {}
    void supLocationLineRange(U_String const&, U_Filename const&, U_String const&) override {}
    void supMessages(U_String const&, U_String const&) override {}
    // The destructor comes from the base. This writer holds no state, so one object can take
    // records from any number of open and close cycles.
    void literalMetric(MI_LiteralBase const&, MI_Type const&) override {}
};
