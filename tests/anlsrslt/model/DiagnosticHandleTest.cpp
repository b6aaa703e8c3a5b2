#include "Diagnostic.h"
#include "FilenameProxy.h"
#include "M_PragmaSuppressions.h"
#include "P_Diagnostic.h"
#include "P_Location.h"
#include "frame/KX_Filename.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DiagnosticHandleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xantest::writeFile(dir.file("main.c"), "#include \"a.h\"\n"));
        ASSERT_TRUE(xantest::writeFile(dir.file("a.h"), "int a;\n"));
        mainFile = KX_Filename::create(KX_String::create(dir.file("main.c"), eceEUC));
        header = KX_Filename::create(KX_String::create(dir.file("a.h"), eceEUC));
    }

    // Tests compare this with the proxy a handle holds, expecting one proxy per file.
    static U_BPtr<FilenameProxy> proxyOf(U_Filename const& file)
    {
        return FilenameProxy::create(KX_Filename(file));
    }

    xantest::TempDir dir;
    KX_Filename mainFile;
    KX_Filename header;
};

// An unset location still gives a handle that reports no file and -1 for line and column, while
// the shared factory P_createLocationHan returns null for it instead of a handle.
TEST_F(DiagnosticHandleTest, LocationOfUnsetLocationHasNoFileAndMinusOne)
{
    U_BPtr<P_Location> const handle = new P_Location(U_Location());
    EXPECT_FALSE(handle->getFile().isSet());
    EXPECT_EQ(handle->getLine(), -1);
    EXPECT_EQ(handle->getColumn(), -1);
    EXPECT_FALSE(handle->getLocation().isSet());
    EXPECT_EQ(P_createLocationHan(U_Location()), nullptr);
}

TEST_F(DiagnosticHandleTest, LocationAndDiagnosticOfOneFileShareTheProxy)
{
    U_Location const location(header, 7, 3);
    U_BPtr<P_Location> const handle = new P_Location(location);
    EXPECT_EQ(handle->getLine(), 7);
    EXPECT_EQ(handle->getColumn(), 3);
    // The handle holds the very location it was given, not a copy of its storage.
    EXPECT_TRUE(handle->getLocation().isSameMemory(location));
    U_BPtr<P_Diagnostic> const diag = new P_Diagnostic(new M_Diagnostic(12, location));
    ASSERT_TRUE(handle->getFile().isSet());
    EXPECT_EQ(handle->getFile(), diag->m_filename);
    EXPECT_EQ(handle->getFile(), proxyOf(header));
    EXPECT_EQ(P_getDiagnosticRecord(*diag)->m_msgNumber, 12);
}

TEST_F(DiagnosticHandleTest, SharedLocationHandleIgnoresHistoryAndKeepsTheFirst)
{
    U_Location const plain(header, 40, 2);
    U_Location const included(U_Location(mainFile, 1, 0), header, 40, 2);
    P_Location* const first = P_createLocationHan(plain);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(P_createLocationHan(included), first);
    EXPECT_TRUE(first->getLocation().isSameMemory(plain));
    EXPECT_NE(P_createLocationHan(U_Location(header, 40, 3)), first);
    EXPECT_NE(P_createLocationHan(U_Location(header, 41, 2)), first);
    EXPECT_GT(first->getRefCount(), 0);
}

// The constructor from path text looks the include location up in the run-wide map only when the
// text is exactly the file's real path. The "/./a.h" spelling is kept as written, as real path and
// as normalised name, and finds nothing, yet both spellings reach the proxy of a.h.
TEST_F(DiagnosticHandleTest, ReportMadeDiagnosticFindsIncludeOnlyByExactRealPath)
{
    // Only non-fatal checks run before the erase after the loop, so the entry never outlives the
    // test.
    Diagnostic::getIncludeLocationMap()[header] = U_Location(mainFile, 3, 0);
    std::string const realHeader = header.getRealPath().str();
    struct Case {
        char const* name;
        std::string text;
        bool included;
    } const cases[] = {
        {"real path", realHeader, true},
        {"other spelling", dir.path() + "/./a.h", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        U_BPtr<P_Diagnostic> const diag = new P_Diagnostic(1234, c.text.c_str(), 10, 0);
        U_Location const& location = diag->getDiagnostic()->m_location;
        EXPECT_EQ(diag->getDiagnostic()->m_msgNumber, 1234);
        EXPECT_EQ(location.getLine(), 10);
        EXPECT_EQ(location.getColumn(), 0);
        EXPECT_EQ(location.getFilename().getRealPath().str(), c.text);
        EXPECT_EQ(location.getFilename().getNormalisedName().str(), c.text);
        EXPECT_EQ(location.hasInclLocation(), c.included);
        if (c.included) {
            EXPECT_EQ(location.getInclLocation().getLine(), 3);
            EXPECT_TRUE(location.getInclLocation().getFilename() == mainFile);
        }
        EXPECT_EQ(diag->m_filename, proxyOf(header));
        EXPECT_TRUE(diag->getDiagnostic()->m_parameters.empty());
        EXPECT_FALSE(diag->getDiagnostic()->m_hardError);
    }
    Diagnostic::getIncludeLocationMap().erase(header);
}

TEST_F(DiagnosticHandleTest, PragmaSuppressesAReportMadeDiagnostic)
{
    std::string const path = mainFile.getRealPath().str();
    // The pragma store is the run's, and a stretch switched off in one file covers every other
    // file: what an earlier test (or repeat) read would suppress here too.
    M_getPragmaSuppressions().reset();
    M_getPragmaSuppressions().updateMsgSuppression(4711, U_Location(mainFile, 20, 0), true);
    M_getPragmaSuppressions().updateMsgSuppression(4711, U_Location(mainFile, 30, 0), false);
    struct Case {
        int number;
        int line;
        bool suppressed;
    } const cases[] = {
        {4711, 19, false}, {4711, 20, true}, {4711, 30, true}, {4711, 31, false}, {4712, 25, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + ":" + std::to_string(c.line));
        U_BPtr<P_Diagnostic> const diag = new P_Diagnostic(c.number, path.c_str(), c.line, 4);
        EXPECT_EQ(PragmaSuppressHandler::isSuppressed(diag.pointer()), c.suppressed);
    }
    M_getPragmaSuppressions().reset();
}

// P_createDiagnostic puts the diagnostic at column 0 with a count of 1, so the returned U_BPtr is
// its only holder. Unlike P_createLocationHan, P_getDiagnosticLocation makes a new handle on every
// call, though both handles share the one file proxy.
TEST_F(DiagnosticHandleTest, ReportCodeMakesDiagnosticsAtColumnZeroAndNewLocationHandles)
{
    std::string const path = header.getRealPath().str();
    U_BPtr<P_Diagnostic> const diag = P_createDiagnostic(77, path.c_str(), 5);
    EXPECT_EQ(diag->getRefCount(), 1);
    EXPECT_EQ(diag->getDiagnostic()->m_location.getColumn(), 0);
    U_BPtr<P_Diagnostic> const withColumn = P_createDiagnosticWithCol(77, path.c_str(), 5, 9);
    EXPECT_EQ(withColumn->getDiagnostic()->m_location.getColumn(), 9);
    U_BPtr<P_Location> const first = P_getDiagnosticLocation(diag.pointer());
    U_BPtr<P_Location> const second = P_getDiagnosticLocation(diag.pointer());
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getLine(), 5);
    EXPECT_EQ(second->getLine(), 5);
    EXPECT_EQ(first->getFile(), second->getFile());
}

// Log the callbacks append to. Booleans and ints go in through std::to_string, so true is "1" and
// false "0", as in "diag 11".
std::vector<std::string> calls;

void onDiagnostic(P_Diagnostic* d, bool repeat)
{
    calls.push_back("diag " + std::to_string(d != nullptr) + std::to_string(repeat));
}
void onSuppressed(P_Diagnostic*, bool repeat, bool suppressed)
{
    calls.push_back("supp " + std::to_string(repeat) + std::to_string(suppressed));
}
void onString(P_Diagnostic*, int index, char const* text)
{
    calls.push_back("str " + std::to_string(index) + text);
}
void onSub(P_Diagnostic* d, P_Diagnostic* sub)
{
    calls.push_back("sub " + std::to_string(d == sub));
}
void onDisabled(int number, char const* file)
{
    calls.push_back("off " + std::to_string(number) + file);
}

// The functors are built with braces and applied to a callback, and the log shows each calls its
// callback once, straight away, in the order applied. d comes from the log's address only to be
// non-null; the callbacks only compare it with null.
TEST(DiagnosticClientTest, EachFunctorCallsItsCallbackOnceWithItsValuesInOrder)
{
    calls.clear();
    P_Diagnostic* const d = reinterpret_cast<P_Diagnostic*>(&calls);
    P_DiagnosticClient::notifyClient{d, true}(onDiagnostic);
    P_DiagnosticClient::notifyClientSuppressed{d, false, true}(onSuppressed);
    P_DiagnosticClient::notifyClientStringParam{d, 2, "x"}(onString);
    P_DiagnosticClient::notifyClientSubMsg{d, nullptr}(onSub);
    P_DiagnosticClient::notifyClientDisabled{99, "/f.c"}(onDisabled);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"diag 11", "supp 01", "str 2x", "sub 0", "off 99/f.c"}));
}

}  // namespace
