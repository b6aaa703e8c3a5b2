#pragma once

#include <vector>

#include "foundation/U_String.h"

class KX_Filename;
class KX_String;
class M_MetricBase;
class MI_Bitfield;
class MI_Class;
class MI_Enum;
class MI_Enumerator;
class MI_Function;
class MI_LiteralBase;
class MI_Object;
class MI_Type;
class MI_TypeDef;
class MI_TypeList;
class U_Filename;
class U_Identifier;
class U_Location;

// The process-wide state of the metric output: the current writer, owned here. Null until the
// first open or append.
class M_MetricCommon {
protected:
    static M_MetricBase* m_metricRep;
};

// The one way into the metric output of a run. Record calls reach the current writer only while
// the option "metrics" is on and, for most records, when the entity's file is not suppressed.
//
// The enumerations have a fixed underlying type: records are written for any value a caller
// passes, those outside a table included.
class M_Metric : private M_MetricCommon {
public:
    M_Metric() = delete;

    enum M_Format : int {
        brixFormat = 0,    // the metric file of the source in the output directory
        textFormat = 1,    // standard output
        simpleFormat = 2,  // standard output
        nullFormat = 4     // no metric output
    };

    enum M_Relationship : int {
        unknownRelation = 0,
        includes = 1,
        isBaseOf = 2,
        hasByReference = 3,
        hasByPointer = 4,
        hasByValue = 5,
        uses = 6,
        calls = 7,
        refersTo = 8
    };

    enum M_ExtReference : int { extVariable = 1, extKindD = 2, extKindN = 3 };

    enum DeclarationType : int {
        definition = 0,
        declaration = 1,
        redeclaration = 2,
        implicitDeclaration = 3,
        implicitSpecialisation = 4,
        explicitSpecialisation = 5,
        partialSpecialisation = 6,
        // Written as a definition, but a class gets no POD or aggregate flag.
        definitionWithoutClassFlags = 7
    };

    enum DynamicMemoryType : int { plainAllocation = 0, arrayAllocation = 1, oldAllocation = 2 };

    // Replacing the writer closes and deletes the previous one first. A file that cannot be
    // opened throws the writer's exception; the new writer then stays current without output.
    static void open(KX_String const& name, M_Format format);
    static void append(KX_String const& name, KX_String const& directory, M_Format format);
    static void append(KX_String const& name, M_Format format);
    static void open_brix(KX_String const& name);
    static void append_brix(KX_String const& name);
    static void append_brix(KX_String const& name, KX_String const& directory);
    static void open_null(KX_String const& name);
    static void append_null(KX_String const& name);
    static void open_simple(KX_String const& name);
    static void append_simple(KX_String const& name);
    // A failed flush closes the writer and throws its exception.
    static void flush();
    static void close();

    static void literalMetric(MI_LiteralBase const& literal, MI_Type const& type);
    static void supMessages(U_String const& tag, U_String const& messages);
    static void supLocationLineRange(U_String const& tag, U_Filename const& file,
                                     U_String const& lineRange);
    static void supLocationFilename(U_String const& tag, U_Filename const& file);
    static void supLocation(U_String const& tag, U_Location const& location);
    static void pragma(U_Location const& location, U_String const& text);
    static void functionThrows(MI_Function const& function, MI_Type const& type);
    static void functionThrows(MI_Function const& function, MI_Function const& other,
                               MI_TypeList const& types);
    static void functionExceptionSpec(MI_Function const& function, MI_TypeList const& types);
    static void allocation(MI_Object const& object, DynamicMemoryType method,
                           U_Location const& location);
    static void functionStructure(std::vector<int> const& lines);
    static void functionStructure(int from, int to);
    static void functionStructure(MI_Function const& function);
    static void relation(U_Location const& location, M_Relationship kind, U_String const& subject,
                         U_String const& object, unsigned int flags);
    static void projectMetric(char const* name, KX_Filename const& file, int value);
    static void defineObjectMacro(U_Location const& location, U_Identifier const& name,
                                  DeclarationType kind);
    static void defineFunctionMacro(U_Location const& location, U_Identifier const& name,
                                    DeclarationType kind);
    static void defineLabel(U_Location const& location, U_Identifier const& name,
                            DeclarationType kind);
    static void extReference(U_Location const& location, M_ExtReference kind,
                             U_String const& subject, U_String const& object);
    static void extReference(U_Location const& location, M_ExtReference kind,
                             U_String const& subject);
    static void defineEnumerator(MI_Enumerator const& entity, DeclarationType kind);
    static void defineBitfield(MI_Bitfield const& entity, DeclarationType kind);
    static void defineObject(MI_Object const& entity, DeclarationType kind);
    static void defineFunction(MI_Function const& entity, DeclarationType kind);
    static void defineEnum(MI_Enum const& entity, DeclarationType kind);
    static void defineTypeDef(MI_TypeDef const& entity, DeclarationType kind);
    static void defineClass(MI_Class const& entity, DeclarationType kind);
    static void functionMetric(char const* name, MI_Function const& function, int value);
    static void fileMetric(char const* name, U_Location const& location, float value);
    static void fileMetric(char const* name, U_Location const& location, int value);
    static void classMetric(char const* name, U_Filename const& file, U_String const& className,
                            int value);
    static void classMetric(char const* name, U_Filename const& file, U_String const& className,
                            float value);
    static void classMetric(char const* name, U_Location const& location, U_String const& className,
                            int value);
    static void classMetric(char const* name, MI_Class const& entity, int value);
};
