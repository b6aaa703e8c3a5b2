// The declaration records of the metric writer: one "<DEFINE> " line per declared entity.

#include "MI_Entities.h"
#include "M_MetricBrix.h"
#include "M_MetricBrixFields.h"
#include "foundation/U_Identifier.h"
#include "foundation/U_Location.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_Filename.h"

using namespace M_MetricBrixFields;

namespace {

// "N" for a main source file and for the product's implicit file, "I" for every other file.
char const* getIncludedFileCode(U_Location const& location)
{
    // Computed on the first call and kept for the rest of the run. The test below compares real
    // paths on both sides.
    static U_Filename const implicitFile =
        C_ProductConfigs::getImplicitFile(C_ProductConfigs::implicitLine1).getFilename();
    if (C_isMainSourceFile(location))
        return "N";
    if (location.getFilename().getRealPath() == implicitFile.getRealPath())
        return "N";
    return "I";
}

char const* declarationCode(M_Metric::DeclarationType kind)
{
    static char const* const codes[] = {"DF", "DC", "DR", "DI", "DS", "DX", "DP", "DF"};
    return kind >= 0 && kind <= 7 ? codes[kind] : "??";
}

char const* scopeCode(int scope)
{
    // Scopes 0 to 6 map to one letter each. Any other number, negative ones included, writes "-".
    static char const* const letters[] = {"F", "B", "C", "P", "T", "R", "S"};
    return scope >= 0 && scope <= 6 ? letters[scope] : "-";
}

// Fields 1 to 5, common to every declaration.
void putHead(std::ostream& out, U_String const& name, U_Location const& location,
             M_Metric::DeclarationType kind)
{
    // The file field is encoded before anything is written. A name refused for a line break
    // therefore throws before "<DEFINE> " reaches the stream.
    std::string const fileField = SafeFilename(KX_Filename(location.getFilename()));
    put(out, "<DEFINE> ");
    put(out, name);
    put(out, " ");
    put(out, fileField);
    put(out, " ");
    putNumber(out, location.getLine());
    put(out, " ");
    put(out, getIncludedFileCode(location));
    put(out, " ");
    put(out, declarationCode(kind));
}

// The head of an entity described by an interface, which is asked for its location once per
// field that needs it.
template <class Entity>
void putEntityHead(std::ostream& out, Entity const& entity, M_Metric::DeclarationType kind)
{
    // The name and the file field are both taken before the first write, so a refused file name
    // throws before any part of the record is written.
    U_String const name = entity.getName();
    std::string const fileField = SafeFilename(KX_Filename(entity.getLocation().getFilename()));
    put(out, "<DEFINE> ");
    put(out, name);
    put(out, " ");
    put(out, fileField);
    put(out, " ");
    putNumber(out, entity.getLocation().getLine());
    put(out, " ");
    put(out, getIncludedFileCode(entity.getLocation()));
    put(out, " ");
    put(out, declarationCode(kind));
}

// Fields 6 to 10: entity code, scope, linkage, type, then the flags, "-" when there are none.
void putTail(std::ostream& out, char const* entityCode, char const* scope, char const* linkage,
             U_String const& type, std::string const& flags)
{
    // An empty flags string becomes "-", so the last field is never missing. EndRecord then throws
    // the writer's exception if the stream has failed at any point in the record.
    put(out, " ");
    put(out, entityCode);
    put(out, " ");
    put(out, scope);
    put(out, " ");
    put(out, linkage);
    put(out, " ");
    put(out, type);
    put(out, " ");
    put(out, flags.empty() ? std::string("-") : flags);
    EndRecord(out);
}

// The access digit of an entity: the first of public, protected and private that holds, and
// whether the access is the default one.
template <class Entity>
std::string accessDigit(Entity const& entity)
{
    // Public is tested before protected, and protected before private. Implicit access adds 0x10.
    // A public entity with implicit access gives 0x90, which AccessDigit writes as "5"; a private
    // one gives 0x30, written "7". Protected with implicit access gives 0x50, and no access at all
    // gives 0 or 0x10. AccessDigit has no case for these, so no digit is added.
    unsigned int access = 0;
    if (entity.isPublic())
        access = 0x80;
    else if (entity.isProtected())
        access = 0x40;
    else if (entity.isPrivate())
        access = 0x20;
    if (entity.hasImplicitAccess())
        access |= 0x10;
    return AccessDigit(access);
}

template <class Entity>
void defineNamed(Entity const& entity, M_Metric::DeclarationType kind, char const* entityCode,
                 char const* linkage)
{
    // Enums, typedefs and enumerators share this path and differ only in entity code and linkage.
    // Their single possible flag is "U" for a dependent entity; otherwise the field is "-".
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    putEntityHead(*out, entity, kind);
    char const* const scope = scopeCode(entity.getScope());
    U_String const type = entity.getType();
    putTail(*out, entityCode, scope, linkage, type, entity.isDependent() ? "U" : "");
}

void defineByIdentifier(U_Location const& location, U_Identifier const& name,
                        M_Metric::DeclarationType kind, char const* entityCode, char const* scope,
                        char const* linkage, char const* flags)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    // A name whose c_str() is null is written as an empty field. Entities known only by identifier
    // have no type, so the type field is always "-".
    putHead(*out, name.c_str() ? name.c_str() : "", location, kind);
    putTail(*out, entityCode, scope, linkage, "-", flags);
}

}  // namespace

void M_MetricBrix::defineClass(MI_Class const& entity, M_Metric::DeclarationType kind)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    putEntityHead(*out, entity, kind);
    char const* const scope = scopeCode(entity.getScope());
    U_String const type = entity.getType();
    std::string flags;
    if (entity.isDependent())
        flags += "U";
    // Neither letter is added unless the kind is a definition. POD is tested before aggregate, so
    // a POD class gets "D" alone. A dependent POD class definition writes "UD"; a plain class
    // declaration writes "-".
    if (kind == M_Metric::definition) {
        if (entity.isPOD())
            flags += "D";
        else if (entity.isAggregate())
            flags += "A";
    }
    putTail(*out, "TG", scope, "X", type, flags);
}

void M_MetricBrix::defineEnum(MI_Enum const& entity, M_Metric::DeclarationType kind)
{
    defineNamed(entity, kind, "TG", "X");
}

void M_MetricBrix::defineTypeDef(MI_TypeDef const& entity, M_Metric::DeclarationType kind)
{
    defineNamed(entity, kind, "OT", "N");
}

void M_MetricBrix::defineEnumerator(MI_Enumerator const& entity, M_Metric::DeclarationType kind)
{
    defineNamed(entity, kind, "OE", "N");
}

void M_MetricBrix::defineObject(MI_Object const& entity, M_Metric::DeclarationType kind)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    putEntityHead(*out, entity, kind);
    char const* const scope = scopeCode(entity.getScope());
    // Internal linkage is tested first. An object with neither internal nor external linkage gets
    // "N" when its scope is 1 (written "B" in the scope field); otherwise it keeps the default
    // "X".
    char const* linkage = "X";
    if (entity.hasInternalLinkage())
        linkage = "I";
    else if (entity.hasExternalLinkage())
        linkage = "X";
    else if (entity.getScope() == 1)
        linkage = "N";
    U_String const type = entity.getType();
    // Letters follow in the fixed order U, S, R, then the access digit. For example, a private
    // static object with explicit access writes "S3".
    std::string flags;
    if (entity.isDependent())
        flags += "U";
    if (entity.hasStaticStorage())
        flags += "S";
    if (entity.isFunctionParameter())
        flags += "R";
    flags += accessDigit(entity);
    putTail(*out, "OV", scope, linkage, type, flags);
}

void M_MetricBrix::defineBitfield(MI_Bitfield const& entity, M_Metric::DeclarationType kind)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    putEntityHead(*out, entity, kind);
    char const* const scope = scopeCode(entity.getScope());
    // No declared type: "nb" and "ub" are how readers know a bit-field.
    U_String const type = entity.isSigned() ? "nb" : "ub";
    // Here "S" precedes "U", the reverse of the object order. The linkage field is always "X".
    std::string flags;
    if (entity.hasStaticStorage())
        flags += "S";
    if (entity.isDependent())
        flags += "U";
    flags += accessDigit(entity);
    putTail(*out, "OV", scope, "X", type, flags);
}

void M_MetricBrix::defineFunction(MI_Function const& entity, M_Metric::DeclarationType kind)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    putEntityHead(*out, entity, kind);
    char const* const scope = scopeCode(entity.getScope());
    // Any function without internal linkage is "X". There is no "N" case as there is for objects.
    char const* const linkage = entity.hasInternalLinkage() ? "I" : "X";
    U_String const type = entity.getType();
    // Each flag is tested on its own, so "P" and "V" can both appear. Getter is tested before
    // setter, so at most one of "G" and "T" is written. A public inline virtual function with
    // explicit access, not pure, dependent or static, writes "VI1".
    std::string flags;
    if (entity.isDependent())
        flags += "U";
    if (entity.isPureVirtual())
        flags += "P";
    if (entity.isVirtual())
        flags += "V";
    if (entity.hasStaticStorage())
        flags += "S";
    if (entity.isInline())
        flags += "I";
    if (entity.isGetter())
        flags += "G";
    else if (entity.isSetter())
        flags += "T";
    flags += accessDigit(entity);
    putTail(*out, "OF", scope, linkage, type, flags);
}

void M_MetricBrix::defineLabel(U_Location const& location, U_Identifier const& name,
                               M_Metric::DeclarationType kind)
{
    // Labels pass "-" as flags directly, so putTail writes it unchanged rather than through its
    // empty-flags case.
    defineByIdentifier(location, name, kind, "LB", "N", "N", "-");
}

void M_MetricBrix::defineFunctionMacro(U_Location const& location, U_Identifier const& name,
                                       M_Metric::DeclarationType kind)
{
    // The two macro forms differ only in the flags letter, "F" or "O". Both write "-" for scope
    // and linkage.
    defineByIdentifier(location, name, kind, "OM", "-", "-", "F");
}

void M_MetricBrix::defineObjectMacro(U_Location const& location, U_Identifier const& name,
                                     M_Metric::DeclarationType kind)
{
    defineByIdentifier(location, name, kind, "OM", "-", "-", "O");
}
