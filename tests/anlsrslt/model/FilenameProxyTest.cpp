/*
 * Checks how FilenameProxy objects are made from path text, through insertFilename or stream
 * extraction, and how they are shared. Spellings that reach one file give the proxy made for the
 * first spelling seen, which keeps that spelling as its name next to the resolved absolute path.
 * The fixture sets the run's local encoding to eceNone, puts it back in TearDown, and writes a.c
 * and b.c into a temporary directory.
 */
#include "FilenameProxy.h"

#include "P_UniqueStr.h"
#include "frame/C_CmdArgs.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <sstream>

namespace {

class FilenameProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Paths are plain bytes here; no locale guessing and no conversion noise.
        savedEncoding = C_CmdArgs::getLocalEncoding();
        C_CmdArgs::getLocalEncoding() = eceNone;
        ASSERT_TRUE(xantest::writeFile(dir.file("a.c"), "int a;\n"));
        ASSERT_TRUE(xantest::writeFile(dir.file("b.c"), "int b;\n"));
        // The absolute path of a.c as a proxy reports it; later checks compare both the raw path
        // and the unique string against it.
        real = proxyOf(dir.file("a.c"))->getAbsPath();
    }

    void TearDown() override { C_CmdArgs::getLocalEncoding() = savedEncoding; }

    static U_BPtr<FilenameProxy> proxyOf(std::string const& text)
    {
        U_BPtr<FilenameProxy> proxy;
        insertFilename(text, proxy);
        return proxy;
    }

    // Extracts one proxy with operator>> and, when asked, hands back the rest of the line so a
    // test can see where the name ended.
    static U_BPtr<FilenameProxy> read(std::string const& line, std::string* rest = nullptr)
    {
        std::istringstream in(line);
        U_BPtr<FilenameProxy> proxy;
        in >> proxy;
        if (rest) {
            std::getline(in, *rest);
        }
        return proxy;
    }

    xantest::TempDir dir;
    std::string real;
    ExtendedCharEncoding savedEncoding = eceNone;
};

TEST_F(FilenameProxyTest, QuotedAndUnquotedNamesGiveOneProxy)
{
    U_BPtr<FilenameProxy> const plain = proxyOf(dir.file("a.c"));
    EXPECT_EQ(proxyOf("\"" + dir.file("a.c") + "\""), plain);
    std::string rest;
    EXPECT_EQ(read(" \"" + dir.file("a.c") + "\" 12 F", &rest), plain);
    // A closing quote ends the token; the blank after it stays for the next field.
    EXPECT_EQ(rest, " 12 F");
    // Without quotes the blank after the name is taken with it, so only "12" is left.
    EXPECT_EQ(read(dir.file("a.c") + " 12", &rest), plain);
    EXPECT_EQ(rest, "12");
    EXPECT_STREQ(plain->getAbsPath(), real.c_str());
    EXPECT_EQ(P_getFilenameProxyAbsPath(plain), P_createUniqueStr(real.c_str()));
}

// Only a matching pair at both ends is dropped. A lone quote, an opening quote with no closing
// one, and single quotes all stay in the name. An inner quote stays once the outer pair is gone,
// and two quotes alone still give a proxy whose name is empty.
TEST_F(FilenameProxyTest, OnlyOneOuterPairOfDoubleQuotesIsDropped)
{
    struct Case {
        std::string text;
        std::string name;
    } const cases[] = {
        {"\"", "\""},
        {"\"" + dir.file("x.c"), "\"" + dir.file("x.c")},
        {"'" + dir.file("y.c") + "'", "'" + dir.file("y.c") + "'"},
        {"\"" + dir.file("in\"ner.c") + "\"", dir.file("in\"ner.c")},
        {"\"\"", ""},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        U_BPtr<FilenameProxy> const proxy = proxyOf(c.text);
        ASSERT_TRUE(proxy.isSet());
        EXPECT_EQ(proxy->getFilename().getNormalisedName().str(), c.name);
    }
}

TEST_F(FilenameProxyTest, WidePrefixStaysInTheName)
{
    // With the L prefix in front, the quotes are not dropped, so this name is not a.c and does not
    // get its proxy.
    U_BPtr<FilenameProxy> const proxy = read("L\"" + dir.file("a.c") + "\" 3");
    EXPECT_EQ(proxy->getFilename().getNormalisedName().str(), "L\"" + dir.file("a.c") + "\"");
    EXPECT_NE(proxy, proxyOf(dir.file("a.c")));
}

TEST_F(FilenameProxyTest, NamesOfOneFileShareTheProxyOfTheFirst)
{
    std::string const viaDot = dir.path() + "/./b.c";
    U_BPtr<FilenameProxy> const first = proxyOf(viaDot);
    U_BPtr<FilenameProxy> const second = proxyOf(dir.file("b.c"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->getFilename().getNormalisedName().str(), viaDot);
    EXPECT_EQ(P_getFilenameProxyFilename(second).getNormalisedName().str(), viaDot);
    char resolved[4096];
    ASSERT_NE(realpath(dir.file("b.c").c_str(), resolved), nullptr);
    EXPECT_STREQ(second->getAbsPath(), resolved);
}

TEST_F(FilenameProxyTest, ReturningToAFileFindsItsProxyAgain)
{
    U_BPtr<FilenameProxy> const a = proxyOf(dir.file("a.c"));
    U_BPtr<FilenameProxy> const b = proxyOf(dir.file("b.c"));
    U_BPtr<FilenameProxy> const again = proxyOf(dir.file("a.c"));
    EXPECT_EQ(a, again);
    EXPECT_NE(a, b);
    EXPECT_NE(a->getAbsPath(), b->getAbsPath());
    EXPECT_EQ(a->getAbsPath(), again->getAbsPath());
}

// No file on disk is needed: the name still gets a proxy, and the same one when given again.
TEST_F(FilenameProxyTest, MissingFilesStillGetAProxy)
{
    U_BPtr<FilenameProxy> const proxy = proxyOf(dir.file("missing.h"));
    ASSERT_TRUE(proxy.isSet());
    EXPECT_EQ(proxyOf(dir.file("missing.h")), proxy);
}

// FilenameProxyPtrCompare orders proxies by when they were made, not by name. order-z, made first,
// sorts before order-a, and no proxy is less than itself.
TEST_F(FilenameProxyTest, ProxiesOrderByFirstSight)
{
    U_BPtr<FilenameProxy> const later = proxyOf(dir.file("order-z.c"));
    U_BPtr<FilenameProxy> const earlier = proxyOf(dir.file("order-a.c"));
    FilenameProxyPtrCompare const less;
    EXPECT_TRUE(less(later, earlier));
    EXPECT_FALSE(less(earlier, later));
    EXPECT_FALSE(less(later, later));
}

}  // namespace
