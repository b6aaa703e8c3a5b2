/*
 * Checks the P_Define query functions on defines built from DEFINE record lines through
 * DefineHandler::createRecord. The define helper parses one record, adds it to a list kept for the
 * whole run and returns a raw pointer, so the predicates read real parsed records. Most tests vary
 * one field of a record and check which queries change their answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "P_Define.h"
#include "P_DefineAccessors.h"
#include "P_DefineQueries.h"
#include "P_TemplateFlags.h"
#include "postanalysis/RecordHandlers.h"

namespace {

// A define read from a DEFINE line, kept for the run as the model keeps its defines.
P_Define* define(std::string const& fields)
{
    // One list shared by every call for the whole process; entries are only added, never removed.
    static std::vector<U_BPtr<P_Define>> kept;
    kept.push_back(DefineHandler::createRecord("<DEFINE> " + fields));
    // A record that fails to parse is reported with its fields, but its pointer is still returned.
    EXPECT_TRUE(kept.back().isSet()) << fields;
    return kept.back().pointer();
}

TEST(DefineQueries, MemberIsAVariableAndClassScopeMakesAMember)
{
    P_Define* member = define("m a.c 1 M DF MB C X i");
    EXPECT_TRUE(P_isDefineVariable(member));
    EXPECT_TRUE(P_isDefineMember(member));
    // Only the kind field differs from the record above (MB becomes SF), so the define is still a
    // member but no longer a variable.
    P_Define* classScoped = define("f a.c 1 M DF SF C X i");
    EXPECT_TRUE(P_isDefineMember(classScoped));
    EXPECT_FALSE(P_isDefineVariable(classScoped));
    P_Define* parameter = define("p a.c 1 M DF SV P N i R");
    EXPECT_TRUE(P_isDefineFunctionParameter(parameter));
    EXPECT_TRUE(P_hasDefinePrototypeScope(parameter));
    // The parameter check also holds with B in place of P, but only while the trailing R is
    // present.
    EXPECT_TRUE(P_isDefineFunctionParameter(define("q a.c 1 M DF SV B N i R")));
    EXPECT_FALSE(P_isDefineFunctionParameter(define("r a.c 1 M DF SV B N i")));
}

TEST(DefineQueries, TagKindsFollowTheTypeText)
{
    struct Row {
        char const* type;
        bool isClass;
        bool isStruct;
        bool isUnion;
        bool isEnum;
    };
    // The letters after "{" choose the tag kind. s counts as both class and struct, c as class
    // only, u as union and e as enum. "{s}" alone and plain text match none of them.
    for (Row const row : {Row{"{sS1}", true, true, false, false},
                          {"{cC1}", true, false, false, false},
                          {"{uU1}", false, false, true, false},
                          {"{eE1}", false, false, false, true},
                          {"{s}", false, false, false, false},
                          {"xyzw", false, false, false, false}}) {
        SCOPED_TRACE(row.type);
        P_Define* tag = define(std::string("T a.c 1 M DF TG F X ") + row.type);
        EXPECT_EQ(P_isDefineClass(tag), row.isClass);
        EXPECT_EQ(P_isDefineStruct(tag), row.isStruct);
        EXPECT_EQ(P_isDefineUnion(tag), row.isUnion);
        EXPECT_EQ(P_isDefineEnum(tag), row.isEnum);
    }
    // The same struct type under ST instead of TG is not a class.
    EXPECT_FALSE(P_isDefineClass(define("T a.c 1 M DF ST F X {sS1}")));
    EXPECT_TRUE(P_isDefineBitfield(define("b a.c 1 M DF MB C X nb")));
    EXPECT_TRUE(P_isDefineBitfield(define("b a.c 1 M DF MB C X ub")));
    // "nbx" fails where "nb" and "ub" pass, so the whole type text must match.
    EXPECT_FALSE(P_isDefineBitfield(define("b a.c 1 M DF MB C X nbx")));
}

TEST(DefineQueries, FlagAndCodePredicatesReadOneBitEach)
{
    // One record carrying every flag and code letter makes each listed predicate true; the record
    // below lacks them and makes each one false.
    P_Define* all = define("x a.c 1 I DF SV S X i FOIVPSDAR12357GTU");
    for (auto test :
         {P_isDefineFunctionMacro, P_isDefineObjectMacro, P_isDefineInline, P_isDefineVirtual,
          P_isDefinePureVirtual, P_hasDefineStaticStorage, P_isDefinePOD, P_isDefineAggregate,
          P_isDefineExplicitPublic, P_isDefineExplicitProtected, P_isDefineExplicitPrivate,
          P_isDefineImplicitPublic, P_isDefineImplicitPrivate, P_isDefineGetter, P_isDefineSetter,
          P_isDefineInHeader, P_hasDefineNamespaceScope}) {
        EXPECT_TRUE(test(all));
    }
    P_Define* none = define("y a.c 1 M DF SV F X i");
    for (auto test :
         {P_isDefineFunctionMacro, P_isDefineObjectMacro, P_isDefineInline, P_isDefineVirtual,
          P_isDefinePureVirtual, P_hasDefineStaticStorage, P_isDefinePOD, P_isDefineAggregate,
          P_isDefineExplicitPublic, P_isDefineExplicitProtected, P_isDefineExplicitPrivate,
          P_isDefineImplicitPublic, P_isDefineImplicitPrivate, P_isDefineGetter, P_isDefineSetter,
          P_isDefineInHeader, P_hasDefineNamespaceScope}) {
        EXPECT_FALSE(test(none));
    }
    // The scope field picks the scope predicate: F for file, B for block, C for class and T for
    // template. ST marks a typedef and SE an enumerator.
    EXPECT_TRUE(P_hasDefineFileScope(none));
    EXPECT_TRUE(P_hasDefineBlockScope(define("z a.c 1 M DF SV B X i")));
    EXPECT_TRUE(P_hasDefineClassScope(define("z a.c 1 M DF SV C X i")));
    EXPECT_TRUE(P_hasDefineTemplateScope(define("z a.c 1 M DF SV T X i")));
    EXPECT_TRUE(P_isDefineTypedef(define("z a.c 1 M DF ST F X i")));
    EXPECT_TRUE(P_isDefineEnumerator(define("z a.c 1 M DF SE F X i")));
}

TEST(DefineQueries, MainIsAnExternalFunctionAtGlobalScope)
{
    // The metric writer names functions without their parameters.
    P_Define* main = define("main a.c 1 M DF SF F X (v)i");
    EXPECT_STREQ(P_getDefineIdentifier(main), "main");
    EXPECT_STREQ(P_getDefineScope(main), "");
    // Changing only the field that reads X, adding a scope, or making it a variable each stop the
    // define from counting as main.
    EXPECT_TRUE(P_isDefineMain(main));
    EXPECT_FALSE(P_isDefineMain(define("main a.c 1 M DF SF F I (v)i")));
    EXPECT_FALSE(P_isDefineMain(define("ns::main a.c 1 M DF SF F X (v)i")));
    EXPECT_FALSE(P_isDefineMain(define("main a.c 1 M DF SV F X i")));
}

TEST(DefineQueries, SpecialMembersAreRecognisedByTheirDisplayForm)
{
    P_Define* plain = define("X::@constructor a.c 1 M DF SF C X i");
    // Without a parameter list, the constructor form is not recognised.
    EXPECT_FALSE(P_isDefineConstructor(plain));
    P_Define* byDefault = define("X::@constructor() a.c 1 M DF SF C X i");
    EXPECT_TRUE(P_isDefineConstructor(byDefault));
    EXPECT_FALSE(P_isDefineCopyConstructor(byDefault));
    // The list "(,X&)", with X& after the leading comma, marks a copy constructor.
    P_Define* copy = define("X::@constructor(,X&) a.c 1 M DF SF C X i");
    EXPECT_TRUE(P_isDefineConstructor(copy));
    EXPECT_TRUE(P_isDefineCopyConstructor(copy));
    EXPECT_TRUE(P_isDefineAssignmentOperator(define("X::=@(X&) a.c 1 M DF SF C X i")));
    // The operator form without a parameter list, on a variable record, is not an assignment
    // operator.
    EXPECT_FALSE(P_isDefineAssignmentOperator(define("X::=@ a.c 1 M DF SV C X i")));
}

TEST(DefineQueries, NamePartsAreStoredOnceAndOverloadNamesOnlyForFunctions)
{
    P_Define* function = define("ns::C::f(int,char) a.c 1 M DF SF C X i");
    EXPECT_STREQ(P_getDefineUniqueName(function), "ns::C::f(int,char)");
    EXPECT_STREQ(P_getDefineSimpleIdentifier(function), "f");
    EXPECT_STREQ(P_getDefineIdentifier(function), "f");
    EXPECT_STREQ(P_getOutputString(P_getDefineUnqualName(function)), "f(int,char)");
    EXPECT_STREQ(P_getOutputString(P_getDefineFunctionParameters(function)), "int,char");
    EXPECT_STREQ(P_getDefineScope(function), "ns::C");
    EXPECT_EQ(P_getDefineUnqualName(function), P_getDefineUnqualName(function));
    // Overload names blank out the first parameter, so (int,char) becomes ( ,char).
    EXPECT_STREQ(P_getOutputString(P_getDefineOverloadFuncQualName(function)), "ns::C::f( ,char)");
    EXPECT_STREQ(P_getOutputString(P_getDefineOverloadFuncUnqualName(function)), "f( ,char)");
    P_Define* same = define("ns::C::f(int,char) b.c 9 M DF SF C X i");
    EXPECT_EQ(P_getDefineUnqualName(same), P_getDefineUnqualName(function));

    P_Define* variable = define("ns::v a.c 1 M DF SV S X i");
    // For a variable, the overload names are the plain qualified and unqualified names, and the
    // parameter text is empty.
    EXPECT_EQ(P_getDefineOverloadFuncQualName(variable), P_getDefineQualName(variable));
    EXPECT_EQ(P_getDefineOverloadFuncUnqualName(variable), P_getDefineUnqualName(variable));
    EXPECT_STREQ(P_getDefineFunctionParameters(variable), "");

    P_Define* templ = define("A<T>::g a.c 1 M DF SV S X i");
    // Template arguments are removed from each component, so A<T>::g becomes A::g. Parsing the
    // text again yields the define's own stored qualified name.
    EXPECT_STREQ(P_getOutputString(P_stripTemplateParams(templ)), "A::g");
    EXPECT_EQ(P_parseString("A<T>::g"), P_getDefineQualName(templ));
}

TEST(DefineQueries, SameLocationNeedsTheSameFileAndLine)
{
    P_Define* a = define("la a.c 5 M DF SV F X i");
    P_Define* b = define("lb a.c 5 M DF SV F X i");
    P_Define* c = define("lc other.c 5 M DF SV F X i");
    EXPECT_TRUE(P_hasDefineSameLocation(a, b));
    EXPECT_FALSE(P_hasDefineSameLocation(a, c));
}

}  // namespace
