/*
 * Answers questions about a P_Define: its name space, scope, flags, tag kind and the parts of its
 * qualified name. Most queries go through checked, which asserts and aborts on a null define. Name
 * parts are extracted on first demand and cached per name-and-type pair as strings from
 * P_createUniqueStr, so later calls return the cached pointer. The constructor, assignment and
 * main tests build on those cached parts.
 */
#include "P_DefineQueries.h"

#include "P_Define.h"
#include "P_DefineAccessors.h"
#include "P_MetIdentifier.h"
#include "P_UniqueStr.h"
#include "foundation/U_DoAssert.h"

#include <cstdlib>
#include "postanalysis/IdentifierFields.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

P_Define& checked(P_Define* def)
{
    if (!def) {
        U_DoAssert("DefineRecord", __LINE__, "0 != def && \"Dont dereference 0.\"", true);
        std::abort();
    }
    return *def;
}

bool hasSpace(P_Define* def, P_Define::Space space)
{
    return checked(def).m_space == space;
}

bool hasScope(P_Define* def, Scope::Field scope)
{
    return checked(def).m_scope == scope;
}

bool hasFlag(P_Define* def, unsigned int flag)
{
    return (checked(def).m_flags & flag) != 0;
}

// The class-tag kind of a tag's type text: 1 struct, 2 union, 3 enum, 0 class; -1 for a text
// that is not of the tag form, which only a damaged record carries.
int classTagKind(P_Define const& def)
{
    // For example, a type text starting "{s" and longer than three characters yields 1, while a
    // text of three characters or fewer, such as "{s}", yields -1.
    char const* type = def.m_type;
    if (!type || type[0] != '{' || std::strlen(type) <= 3) {
        return -1;
    }
    switch (type[1]) {
        case 's':
            return 1;
        case 'u':
            return 2;
        case 'e':
            return 3;
        default:
            return 0;
    }
}

using Extractor = U_String (*)(U_String const&, U_String const&);

// The parts of a name that the queries hand out, each taken apart on first demand. Defines of
// one name and type share them, and a large model holds the same name in every source that
// declares it again.
struct NameParts {
    char const* simpleIdentifier = nullptr;
    char const* identifier = nullptr;
    char const* unqualName = nullptr;
    char const* functionParameters = nullptr;
    char const* templateParameters = nullptr;
};

// Equality and hashing use the pointers, not the text, so equal texts at different addresses get
// separate entries.
struct NameAndType {
    char const* name;
    char const* type;
    bool operator==(NameAndType const&) const = default;
};

struct NameAndTypeHash {
    std::size_t operator()(NameAndType const& key) const noexcept
    {
        return std::hash<char const*>()(key.name) * 31 + std::hash<char const*>()(key.type);
    }
};

// One entry per stored name and type, keyed by the interned pointers.
char const* namePart(P_Define* def, char const* NameParts::*part, Extractor extractor)
{
    static std::unordered_map<NameAndType, NameParts, NameAndTypeHash> parts;
    P_Define const& define = checked(def);
    // Operator[] creates an all-null entry on first sight of the pair, and the member pointer
    // picks which of its slots this query owns.
    char const*& cached = parts[NameAndType{define.m_qualName, define.m_type}].*part;
    // A null slot means the part is not yet extracted, and a null name or type is passed to the
    // extractor as empty text.
    if (!cached) {
        U_String const name = define.m_qualName ? define.m_qualName : "";
        U_String const type = define.m_type ? define.m_type : "";
        cached = P_createUniqueStr(std::string_view(extractor(name, type)));
    }
    return cached;
}

bool hasDisplayPrefix(char const* text, char const* prefix)
{
    std::size_t const length = std::strlen(prefix);
    // The text must be strictly longer than the prefix: with prefix "=@", the text "=@" alone
    // fails while "=@x" passes.
    return std::strlen(text) > length && std::strncmp(text, prefix, length) == 0;
}

}  // namespace

char const* P_getDefineUniqueName(P_Define* def)
{
    return P_MetIdentifier::getOutputStrHan(checked(def).m_qualName);
}

bool P_isDefineTypedef(P_Define* def)
{
    return hasSpace(def, P_Define::spcTypedef);
}

bool P_isDefineEnumerator(P_Define* def)
{
    return hasSpace(def, P_Define::spcEnumerator);
}

bool P_isDefineVariable(P_Define* def)
{
    // Members count as variables too, so a member define answers true here and to
    // P_isDefineMember.
    return hasSpace(def, P_Define::spcVariable) || hasSpace(def, P_Define::spcMember);
}

bool P_isDefineMember(P_Define* def)
{
    // Class scope alone is enough, so any define at class scope counts as a member, whatever its
    // space.
    return hasSpace(def, P_Define::spcMember) || hasScope(def, Scope::scpClass);
}

bool P_isDefineFunctionParameter(P_Define* def)
{
    return hasFlag(def, P_Define::flgFunctionParameter) || hasScope(def, Scope::scpPrototype);
}

bool P_isDefineBitfield(P_Define* def)
{
    char const* type = def->m_type;
    // A bit-field type text is exactly two characters: 'n' or 'u', then 'b'.
    return type && std::strlen(type) == 2 && type[1] == 'b' && (type[0] == 'n' || type[0] == 'u');
}

bool P_isDefineClass(P_Define* def)
{
    if (!hasSpace(def, P_Define::spcTag)) {
        return false;
    }
    int const kind = classTagKind(*def);
    // Kind 0 (class) and kind 1 (struct) both count as class, while unions, enums and texts of bad
    // form do not.
    return kind == 0 || kind == 1;
}

bool P_isDefineStruct(P_Define* def)
{
    return hasSpace(def, P_Define::spcTag) && classTagKind(*def) == 1;
}

bool P_isDefineUnion(P_Define* def)
{
    return hasSpace(def, P_Define::spcTag) && classTagKind(*def) == 2;
}

bool P_hasDefineFileScope(P_Define* def)
{
    return hasScope(def, Scope::scpFile);
}

bool P_hasDefineBlockScope(P_Define* def)
{
    return hasScope(def, Scope::scpBlock);
}

bool P_hasDefinePrototypeScope(P_Define* def)
{
    return hasScope(def, Scope::scpPrototype);
}

bool P_hasDefineClassScope(P_Define* def)
{
    return hasScope(def, Scope::scpClass);
}

bool P_hasDefineTemplateScope(P_Define* def)
{
    return hasScope(def, Scope::scpTemplate);
}

bool P_hasDefineNamespaceScope(P_Define* def)
{
    return hasScope(def, Scope::scpNamespace);
}

bool P_isDefineInHeader(P_Define* def)
{
    return checked(def).m_inc == P_Define::incIncluded;
}

// Each line below defines a query that is true when its flag bit is set in the define's flags,
// aborting on a null define.
#define DEFINE_FLAG_TEST(name, flag) \
    bool name(P_Define* def)         \
    {                                \
        return hasFlag(def, flag);   \
    }
DEFINE_FLAG_TEST(P_isDefineFunctionMacro, P_Define::flgFunctionMacro)
DEFINE_FLAG_TEST(P_isDefineObjectMacro, P_Define::flgObjectMacro)
DEFINE_FLAG_TEST(P_isDefineInline, P_Define::flgInline)
DEFINE_FLAG_TEST(P_isDefineVirtual, P_Define::flgVirtual)
DEFINE_FLAG_TEST(P_isDefinePureVirtual, P_Define::flgPureVirtual)
DEFINE_FLAG_TEST(P_hasDefineStaticStorage, P_Define::flgStaticStorage)
DEFINE_FLAG_TEST(P_isDefinePOD, P_Define::flgPOD)
DEFINE_FLAG_TEST(P_isDefineAggregate, P_Define::flgAggregate)
DEFINE_FLAG_TEST(P_isDefineExplicitPublic, P_Define::flgExplicitPublic)
DEFINE_FLAG_TEST(P_isDefineExplicitProtected, P_Define::flgExplicitProtected)
DEFINE_FLAG_TEST(P_isDefineExplicitPrivate, P_Define::flgExplicitPrivate)
DEFINE_FLAG_TEST(P_isDefineImplicitPublic, P_Define::flgImplicitPublic)
DEFINE_FLAG_TEST(P_isDefineImplicitPrivate, P_Define::flgImplicitPrivate)
DEFINE_FLAG_TEST(P_isDefineGetter, P_Define::flgGetter)
DEFINE_FLAG_TEST(P_isDefineSetter, P_Define::flgSetter)
#undef DEFINE_FLAG_TEST

char const* P_getDefineSimpleIdentifier(P_Define* def)
{
    return namePart(def, &NameParts::simpleIdentifier, &IdentifierFields::getIdentifier);
}

char const* P_getDefineIdentifier(P_Define* def)
{
    return namePart(def, &NameParts::identifier, &IdentifierFields::getName);
}

char const* P_getDefineUnqualName(P_Define* def)
{
    // One part for both extractors: the choice follows the name space, which the same name
    // and type always have.
    Extractor const signature = &IdentifierFields::getSignature;
    Extractor const name = &IdentifierFields::getName;
    return namePart(def, &NameParts::unqualName,
                    checked(def).m_space == P_Define::spcFunction ? signature : name);
}

char const* P_getDefineFunctionParameters(P_Define* def)
{
    return namePart(def, &NameParts::functionParameters, &IdentifierFields::getFunctionParams);
}

char const* P_getDefineTemplateParameters(P_Define* def)
{
    return namePart(def, &NameParts::templateParameters, &IdentifierFields::getTemplateParams);
}

bool P_isDefineConstructor(P_Define* def)
{
    // The stored unqualified name must start with '@', and its display form must run past
    // "@constructor". A copy constructor's display form continues with "(,".
    char const* unqual = P_getDefineUnqualName(def);
    return unqual[0] == '@' &&
           hasDisplayPrefix(P_MetIdentifier::getOutputStrHan(unqual), "@constructor");
}

bool P_isDefineCopyConstructor(P_Define* def)
{
    char const* unqual = P_getDefineUnqualName(def);
    return unqual[0] == '@' &&
           hasDisplayPrefix(P_MetIdentifier::getOutputStrHan(unqual), "@constructor(,");
}

bool P_isDefineAssignmentOperator(P_Define* def)
{
    // Unlike the constructor tests, this one does not look at the first character of the stored
    // form.
    return hasDisplayPrefix(P_MetIdentifier::getOutputStrHan(P_getDefineUnqualName(def)), "=@");
}

bool P_isDefineMain(P_Define* def)
{
    P_Define const& define = checked(def);
    // A define counts as main only if it is a function with external linkage whose scope text is
    // empty.
    return std::strcmp(P_getDefineIdentifier(def), "main") == 0 &&
           define.m_space == P_Define::spcFunction && define.m_linkage == P_Define::lnkExternal &&
           P_getDefineScope(def)[0] == '\0';
}

char const* P_getDefineOverloadFuncQualName(P_Define* def)
{
    P_Define const& define = checked(def);
    // Only functions have the overload form computed, and it is not cached, so each call extracts
    // it again.
    if (define.m_space != P_Define::spcFunction) {
        return define.m_qualName;
    }
    return P_createUniqueStr(
        std::string_view(IdentifierFields::getOverloadFuncName(define.m_qualName)));
}

char const* P_getDefineOverloadFuncUnqualName(P_Define* def)
{
    char const* unqual = P_getDefineUnqualName(def);
    // A null define has already aborted inside P_getDefineUnqualName, so this read follows the
    // check.
    if (def->m_space != P_Define::spcFunction) {
        return unqual;
    }
    return P_createUniqueStr(std::string_view(IdentifierFields::getOverloadFuncName(unqual)));
}

char const* P_getOutputString(char const* text)
{
    return IdentifierFields::getFullname(text);
}

char const* P_parseString(char const* word)
{
    // A null word is parsed as empty text.
    return IdentifierFields::getParsedString(word ? word : "");
}

char const* P_stripTemplateParams(P_Define* def)
{
    return IdentifierFields::stripTemplateParams(checked(def).m_qualName);
}
