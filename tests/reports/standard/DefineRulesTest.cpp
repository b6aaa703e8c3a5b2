/*
 * Checks, case by case, which of DefineRec's five acceptance filters admit a declaration kind.
 * Each row builds a Kind with make and lists the expected answer of every filter. acceptAll admits
 * every row, declarations included. Rows flagged as parameter, implicit or template are rejected
 * by every other filter, even when they are otherwise plain definitions. acceptFunctionOrClass
 * admits exactly the rows that acceptFunction or acceptClass admit.
 */
#include "reports/standard/DefineRec.h"

#include <gtest/gtest.h>

namespace {

using K = DefineRec::Kind;

// The last three flags default to false, so plain definitions and declarations need only the first
// four.
K make(bool definition, bool variable, bool function, bool klass, bool parameter = false,
       bool implicit = false, bool templ = false)
{
    K k;
    k.definition = definition;
    k.variable = variable;
    k.function = function;
    k.klass = klass;
    k.parameter = parameter;
    k.implicit = implicit;
    k.templateOrSpecialisation = templ;
    return k;
}

}  // namespace

TEST(DefineRules, SelectEachKindsPlainDefinitions)
{
    struct Case {
        char const* name;
        K kind;
        bool all, var, func, funcClass, klass;
    } const cases[] = {
        {"function definition", make(true, false, true, false), true, false, true, true, false},
        {"function declaration", make(false, false, true, false), true, false, false, false, false},
        {"variable definition", make(true, true, false, false), true, true, false, false, false},
        {"class definition", make(true, false, false, true), true, false, false, true, true},
        {"union or enum", make(true, false, false, false), true, false, false, false, false},
        {"parameter", make(true, true, false, false, true), true, false, false, false, false},
        {"struct in a parameter list", make(true, false, false, true, true), true, false, false,
         false, false},
        {"implicit function", make(true, false, true, false, false, true), true, false, false,
         false, false},
        {"function template", make(true, false, true, false, false, false, true), true, false,
         false, false, false},
        {"class template", make(true, false, false, true, false, false, true), true, false, false,
         false, false},
    };
    for (Case const& c : cases) {
        // Names the row in any failure message, since all rows share the same five expectations.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DefineRec::acceptAll(c.kind), c.all);
        EXPECT_EQ(DefineRec::acceptVariable(c.kind), c.var);
        EXPECT_EQ(DefineRec::acceptFunction(c.kind), c.func);
        EXPECT_EQ(DefineRec::acceptFunctionOrClass(c.kind), c.funcClass);
        EXPECT_EQ(DefineRec::acceptClass(c.kind), c.klass);
    }
}
