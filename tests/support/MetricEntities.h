/*
 * Implements each of the metric writer's entity interfaces with a struct whose overrides return
 * its public fields unchanged, so the writer sees exactly what a test set. Fields start at fixed
 * defaults, such as type "i" for an object and "(v)i" for a function, with the flags false except
 * Function's valid. Named covers the interfaces that share the same five queries, and TypeList
 * joins a list of type texts. Literal hands location, scope and context to its base, and
 * functionAt fills in a Function at the start of a line.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "MI_Entities.h"
#include "MI_LiteralBase.h"
#include "foundation/U_Location.h"

// Plain descriptions of program entities for the metric writer: every query answers a public
// field, so a test sets what it needs and hands the object to a record operation.
namespace metricentities {

// type starts as "{s}"; the three flags start false.
struct Class final : MI_Class {
    U_Location location;
    U_String name;
    U_String type = "{s}";
    int scope = 0;
    bool aggregate = false;
    bool pod = false;
    bool dependent = false;

    U_Location getLocation() const override { return location; }
    U_String getName() const override { return name; }
    U_String getType() const override { return type; }
    int getScope() const override { return scope; }
    bool isAggregate() const override { return aggregate; }
    bool isPOD() const override { return pod; }
    bool isDependent() const override { return dependent; }
};

// Serves as enum, typedef and enumerator, which share their queries.
template <class Interface>
struct Named final : Interface {
    // Interface has to declare these five queries as virtual, or the overrides do not compile;
    // type starts empty, unlike in Class and Object.
    U_Location location;
    U_String name;
    U_String type;
    int scope = 0;
    bool dependent = false;

    U_Location getLocation() const override { return location; }
    U_String getName() const override { return name; }
    U_String getType() const override { return type; }
    int getScope() const override { return scope; }
    bool isDependent() const override { return dependent; }
};

using Enum = Named<MI_Enum>;
using TypeDef = Named<MI_TypeDef>;
using Enumerator = Named<MI_Enumerator>;

// Each linkage and access flag is a field of its own and is answered as set, so a test sets
// whatever combination it needs.
struct Object final : MI_Object {
    U_Location location;
    U_String name;
    U_String type = "i";
    int scope = 0;
    bool staticStorage = false;
    bool internalLinkage = false;
    bool externalLinkage = false;
    bool functionParameter = false;
    bool publicAccess = false;
    bool protectedAccess = false;
    bool privateAccess = false;
    bool implicitAccess = false;
    bool dependent = false;

    U_Location getLocation() const override { return location; }
    U_String getName() const override { return name; }
    U_String getType() const override { return type; }
    int getScope() const override { return scope; }
    bool hasStaticStorage() const override { return staticStorage; }
    bool hasInternalLinkage() const override { return internalLinkage; }
    bool hasExternalLinkage() const override { return externalLinkage; }
    bool isFunctionParameter() const override { return functionParameter; }
    bool isPublic() const override { return publicAccess; }
    bool isProtected() const override { return protectedAccess; }
    bool isPrivate() const override { return privateAccess; }
    bool hasImplicitAccess() const override { return implicitAccess; }
    bool isDependent() const override { return dependent; }
};

// Unlike Object it has no type or linkage queries, and scope starts at 2 rather than 0.
struct Bitfield final : MI_Bitfield {
    U_Location location;
    U_String name;
    bool signedType = false;
    int scope = 2;
    bool staticStorage = false;
    bool publicAccess = false;
    bool protectedAccess = false;
    bool privateAccess = false;
    bool implicitAccess = false;
    bool dependent = false;

    U_Location getLocation() const override { return location; }
    U_String getName() const override { return name; }
    bool isSigned() const override { return signedType; }
    int getScope() const override { return scope; }
    bool hasStaticStorage() const override { return staticStorage; }
    bool isPublic() const override { return publicAccess; }
    bool isProtected() const override { return protectedAccess; }
    bool isPrivate() const override { return privateAccess; }
    bool hasImplicitAccess() const override { return implicitAccess; }
    bool isDependent() const override { return dependent; }
};

struct Function final : MI_Function {
    // isValid answers this field, so a test makes an invalid function by setting it to false.
    bool valid = true;
    U_Location location;
    U_String name;
    U_String type = "(v)i";
    int scope = 0;
    bool virtualFunction = false;
    bool pureVirtual = false;
    bool staticStorage = false;
    bool internalLinkage = false;
    bool inlineFunction = false;
    bool publicAccess = false;
    bool protectedAccess = false;
    bool privateAccess = false;
    bool implicitAccess = false;
    // getter and setter are answered as set, whatever the name or type.
    bool getter = false;
    bool setter = false;
    bool dependent = false;

    bool isValid() const override { return valid; }
    U_Location getLocation() const override { return location; }
    U_String getName() const override { return name; }
    U_String getType() const override { return type; }
    int getScope() const override { return scope; }
    bool isVirtual() const override { return virtualFunction; }
    bool isPureVirtual() const override { return pureVirtual; }
    bool hasStaticStorage() const override { return staticStorage; }
    bool hasInternalLinkage() const override { return internalLinkage; }
    bool isInline() const override { return inlineFunction; }
    bool isPublic() const override { return publicAccess; }
    bool isProtected() const override { return protectedAccess; }
    bool isPrivate() const override { return privateAccess; }
    bool hasImplicitAccess() const override { return implicitAccess; }
    bool isGetter() const override { return getter; }
    bool isSetter() const override { return setter; }
    bool isDependent() const override { return dependent; }
};

struct Type final : MI_Type {
    // Explicit, so a U_String does not turn into a Type by conversion; with no argument the text
    // is "i".
    explicit Type(U_String text = "i") : text(std::move(text)) {}
    U_String text;
    U_String getText() const override { return text; }
};

struct TypeList final : MI_TypeList {
    std::vector<U_String> types;

    // Counts entries, not text: a list holding one empty text is not empty.
    bool isEmpty() const override { return types.empty(); }
    U_String getText(char const* separator) const override
    {
        // The separator goes only between neighbours: types "i" and "c" with ", " give "i, c", one
        // type gives itself, and none gives an empty text.
        U_String joined;
        for (std::size_t i = 0; i < types.size(); ++i)
            joined += (i == 0 ? "" : separator) + types[i];
        return joined;
    }
};

// Scope and context default to file scope and a scalar initialiser's context.
struct Literal final : MI_LiteralBase {
    Literal(U_Location const& location, MI_MetricInfo::LiteralType literalType,
            U_String literalText, MI_MetricInfo::ScopeType scope = MI_MetricInfo::fileScope,
            MI_MetricInfo::ContextType context = MI_MetricInfo::scalarInitialiserContext)
        : MI_LiteralBase(location, scope, context), text(std::move(literalText))
    {
        // MI_LiteralBase's constructor as called here takes no literal type, so it is set after
        // the base is built.
        setLiteralType(literalType);
    }

    U_String text;
    U_String suffix;
    // getSign answers sign as set, starting at 2; suffix starts empty.
    int sign = 2;

    U_String getLiteral() const override { return text; }
    // Builds a new MI_Suffix from the stored text on each call.
    MI_Suffix getSuffix() const override { return MI_Suffix(suffix); }
    int getSign() const override { return sign; }
};

// A function of the given name whose location is the start of a line of a file.
inline Function functionAt(U_Filename const& file, int line, U_String name)
{
    // The other fields keep Function's defaults, so the result is valid, with type "(v)i" and
    // every other flag false.
    Function function;
    function.location = U_Location(file, line, 1);
    function.name = std::move(name);
    return function;
}

}  // namespace metricentities
