/*
 * Checks the text lines that M_MetricBrix writes for definitions: "<DEFINE>", the name, file and
 * line, then a file mark and a declaration code. A kind code and the fields that depend on the
 * kind come last. The fixture's define runs the given calls against a metrictest::MetricFile and
 * drops one final newline, so a single line compares exactly. The table cases each set one
 * combination of flags and name the trailing fields it must produce.
 */
#include <gtest/gtest.h>

#include <string>

#include "MetricTestSupport.h"
#include "foundation/U_Identifier.h"
#include "frame/C_ProductConfigs.h"
#include "support/MetricEntities.h"

namespace {

namespace me = metricentities;

class MetricDefinesTest : public ::testing::Test {
protected:
    std::string define(std::function<void(M_MetricBrix&)> const& calls)
    {
        // Only the last newline is removed; lines from several calls stay separated by newlines.
        std::string text = file.write(calls);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    metrictest::MetricFile file;
    // Only the file and line of this location reach the output; the column never appears.
    U_Location const at{xantest::makeFilename("/src/util.h"), 40, 3};
};

TEST_F(MetricDefinesTest, WritesLabelsAndMacros)
{
    U_Location const config(xantest::makeFilename("/src/config.h"), 7, 0);
    EXPECT_EQ(define([&](M_MetricBrix& w) {
                  w.defineLabel(at, U_getIdentifier("again"), M_Metric::definition);
              }),
              "<DEFINE> again /src/util.h 40 I DF LB N N - -");
    // Both macro forms write kind OM; the last field tells them apart, O for object-like and F for
    // function-like.
    EXPECT_EQ(define([&](M_MetricBrix& w) {
                  w.defineObjectMacro(config, U_getIdentifier("MAX_LEN"), M_Metric::definition);
              }),
              "<DEFINE> MAX_LEN /src/config.h 7 I DF OM - - - O");
    EXPECT_EQ(define([&](M_MetricBrix& w) {
                  w.defineFunctionMacro(config, U_getIdentifier("MIN"), M_Metric::declaration);
              }),
              "<DEFINE> MIN /src/config.h 7 I DC OM - - - F");
}

TEST_F(MetricDefinesTest, WritesEachDeclarationKindAsItsCode)
{
    char const* const codes[] = {"DF", "DC", "DR", "DI", "DS", "DX", "DP", "DF", "??", "??"};
    int const kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(kinds[i]);
        EXPECT_EQ(define([&](M_MetricBrix& w) {
                      w.defineLabel(at, U_getIdentifier("l"), M_Metric::DeclarationType(kinds[i]));
                  }),
                  std::string("<DEFINE> l /src/util.h 40 I ") + codes[i] + " LB N N - -");
    }
}

TEST_F(MetricDefinesTest, WritesNForTheProductsImplicitFile)
{
    U_Location const implicit(
        C_ProductConfigs::getImplicitFile(C_ProductConfigs::implicitLine1).getFilename(), 3, 0);
    std::string const line = define([&](M_MetricBrix& w) {
        w.defineLabel(implicit, U_getIdentifier("l"), M_Metric::definition);
    });
    // Searched rather than compared, since the implicit file's path is not fixed here; the file
    // mark is N instead of I.
    EXPECT_NE(line.find(" 3 N DF LB "), std::string::npos) << line;
}

TEST_F(MetricDefinesTest, WritesClassesWithTheirFlags)
{
    struct Case {
        int kind;
        bool pod;
        bool aggregate;
        bool dependent;
        int scope;
        char const* tail;
    };
    // Scope 0 writes F, 2 writes C, 6 writes S, and 7 or -1 write -. The last field is D only for
    // a POD aggregate with kind 0. A dependent class writes U, followed by A when it is also an
    // aggregate.
    Case const cases[] = {
        {0, true, true, false, 0, "DF TG F X {s} D"},
        {1, true, true, false, 0, "DC TG F X {s} -"},
        {7, true, true, false, 0, "DF TG F X {s} -"},
        {0, false, true, true, 6, "DF TG S X {s} UA"},
        {0, false, false, true, 2, "DF TG C X {s} U"},
        {5, false, false, false, 7, "DX TG - X {s} -"},
        {6, false, true, false, -1, "DP TG - X {s} -"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.tail);
        me::Class klass;
        klass.location = at;
        klass.name = "C";
        klass.pod = c.pod;
        klass.aggregate = c.aggregate;
        klass.dependent = c.dependent;
        klass.scope = c.scope;
        EXPECT_EQ(define([&](M_MetricBrix& w) {
                      w.defineClass(klass, M_Metric::DeclarationType(c.kind));
                  }),
                  std::string("<DEFINE> C /src/util.h 40 I ") + c.tail);
    }
}

TEST_F(MetricDefinesTest, WritesEnumsTypedefsAndEnumerators)
{
    me::Enum anEnum;
    anEnum.location = at;
    anEnum.name = "E";
    anEnum.type = "{e}";
    me::TypeDef typeDef;
    typeDef.location = at;
    typeDef.name = "T";
    typeDef.type = "i";
    typeDef.scope = 2;
    typeDef.dependent = true;
    me::Enumerator enumerator;
    enumerator.location = at;
    enumerator.name = "E::e1";
    enumerator.type = "{e}E";
    enumerator.scope = 3;
    // An enum writes kind TG like a class, a typedef OT and an enumerator OE. Scope 2 writes C and
    // scope 3 writes P, and only the dependent typedef writes U.
    EXPECT_EQ(define([&](M_MetricBrix& w) {
                  w.defineEnum(anEnum, M_Metric::definition);
                  w.defineTypeDef(typeDef, M_Metric::declaration);
                  w.defineEnumerator(enumerator, M_Metric::definition);
              }),
              "<DEFINE> E /src/util.h 40 I DF TG F X {e} -\n"
              "<DEFINE> T /src/util.h 40 I DC OT C N i U\n"
              "<DEFINE> E::e1 /src/util.h 40 I DF OE P N {e}E -");
}

TEST_F(MetricDefinesTest, WritesObjectsWithLinkageFlagsAndAccess)
{
    struct Case {
        int scope;
        bool internal;
        bool external;
        bool isPublic;
        bool isProtected;
        bool isPrivate;
        bool implicit;
        bool dependent;
        bool isStatic;
        bool parameter;
        char const* tail;
    };
    Case const cases[] = {
        {1, false, false, false, false, false, false, false, false, false, "B N i -"},
        {2, false, false, false, false, false, false, false, false, false, "C X i -"},
        {1, true, false, false, false, false, false, false, false, false, "B I i -"},
        {0, false, true, false, false, false, false, false, false, false, "F X i -"},
        {2, false, false, true, false, false, true, false, false, false, "C X i 5"},
        {2, false, false, false, true, false, true, false, false, false, "C X i -"},
        {2, false, false, false, false, true, true, false, false, false, "C X i 7"},
        {2, false, false, true, true, true, false, false, false, false, "C X i 1"},
        {2, false, false, false, true, true, false, false, false, false, "C X i 2"},
        {2, false, false, false, false, true, false, false, false, false, "C X i 3"},
        {2, false, false, false, false, false, false, true, true, false, "C X i US"},
        {3, false, false, false, false, false, false, true, true, true, "P X i USR"},
        {1, false, false, true, false, false, false, false, false, true, "B N i R1"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.tail);
        me::Object object;
        object.location = at;
        object.name = "o";
        object.scope = c.scope;
        object.internalLinkage = c.internal;
        object.externalLinkage = c.external;
        object.publicAccess = c.isPublic;
        object.protectedAccess = c.isProtected;
        object.privateAccess = c.isPrivate;
        object.implicitAccess = c.implicit;
        object.dependent = c.dependent;
        object.staticStorage = c.isStatic;
        object.functionParameter = c.parameter;
        EXPECT_EQ(define([&](M_MetricBrix& w) { w.defineObject(object, M_Metric::definition); }),
                  std::string("<DEFINE> o /src/util.h 40 I DF OV ") + c.tail);
    }
}

TEST_F(MetricDefinesTest, WritesBitfieldsWithoutADeclaredType)
{
    me::Bitfield bits;
    bits.location = at;
    bits.name = "S::b";
    bits.signedType = true;
    me::Bitfield staticDependent = bits;
    staticDependent.signedType = false;
    staticDependent.staticStorage = true;
    staticDependent.dependent = true;
    staticDependent.privateAccess = true;
    // A bitfield writes nb when signed and ub when not, in place of a type. Its flags put S before
    // U, the reverse of the objects' US, and then the access digit.
    EXPECT_EQ(define([&](M_MetricBrix& w) {
                  w.defineBitfield(bits, M_Metric::definition);
                  w.defineBitfield(staticDependent, M_Metric::declaration);
              }),
              "<DEFINE> S::b /src/util.h 40 I DF OV C X nb -\n"
              "<DEFINE> S::b /src/util.h 40 I DC OV C X ub SU3");
}

TEST_F(MetricDefinesTest, WritesFunctionsWithTheirFlags)
{
    me::Function pure;
    pure.location = at;
    pure.name = "C::f";
    pure.scope = 2;
    pure.pureVirtual = true;
    pure.virtualFunction = true;
    pure.protectedAccess = true;
    me::Function staticInline;
    staticInline.location = at;
    staticInline.name = "g";
    staticInline.staticStorage = true;
    staticInline.inlineFunction = true;
    staticInline.internalLinkage = true;
    me::Function accessor = pure;
    accessor.pureVirtual = false;
    accessor.virtualFunction = false;
    accessor.protectedAccess = false;
    accessor.getter = true;
    accessor.setter = true;
    accessor.dependent = true;
    accessor.publicAccess = true;
    accessor.implicitAccess = true;
    me::Function setter = accessor;
    setter.getter = false;
    setter.dependent = false;
    setter.publicAccess = false;
    setter.implicitAccess = false;
    EXPECT_EQ(define([&](M_MetricBrix& w) {
                  w.defineFunction(pure, M_Metric::declaration);
                  w.defineFunction(staticInline, M_Metric::definition);
                  w.defineFunction(accessor, M_Metric::definition);
                  w.defineFunction(setter, M_Metric::redeclaration);
              }),
              "<DEFINE> C::f /src/util.h 40 I DC OF C X (v)i PV2\n"
              "<DEFINE> g /src/util.h 40 I DF OF F I (v)i SI\n"
              "<DEFINE> C::f /src/util.h 40 I DF OF C X (v)i UG5\n"
              "<DEFINE> C::f /src/util.h 40 I DR OF C X (v)i T");
}

}  // namespace
