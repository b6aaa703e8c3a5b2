#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ErrFileCorpus.h"
#include "ErrFilesTestSupport.h"
#include "M_ErrorFileException.h"
#include "M_Output.h"
#include "M_ResultFiles.h"
#include "files/M_OutputBase.h"
#include "files/R_Exception.h"
#include "support/CallHooks.h"
#include "support/CauseText.h"
#include "support/DamagedFile.h"
#include "support/FileSizeLimit.h"
#include "support/FullFileSystem.h"
#include "support/Unprivileged.h"
#include "support/UnreadableFile.h"

using namespace errtest;

std::string tornInItsLastRecord();

namespace {

class DiagnosticFile : public ::testing::Test {
protected:
    ~DiagnosticFile() override { M_Output::close(); }

    std::string path(std::string const& name = "a.c.err") const { return dir.file(name); }
    std::string bytes(std::string const& name = "a.c.err") const
    {
        return xantest::readFile(path(name));
    }

    // What appending says when it cuts the diagnostic file, whose bytes go to the first free name.
    std::string cutMessage(std::size_t removed) const
    {
        return "Removed " + std::to_string(removed) +
               " bytes of an incomplete record from the end of '" + path() +
               "'; they are kept in '" + path("a.c.err.torn") + "'.\n";
    }

    // The bytes kept from a cut of the diagnostic file, taken away so that the next cut keeps its
    // bytes under the same name; none when nothing was kept.
    std::optional<std::string> takeKept() const
    {
        std::string const kept = path("a.c.err.torn");
        if (::access(kept.c_str(), F_OK) != 0)
            return std::nullopt;
        std::string const content = xantest::readFile(kept);
        ::unlink(kept.c_str());
        return content;
    }

    // Cuts a.c.err, torn in its last record, with the mode given under the umask given (the owner
    // and group it has are the caller's); the status of the kept file, which then goes. What the
    // run says on standard error is the cut's line.
    struct stat cutWithMode(mode_t file, mode_t mask) const
    {
        xantest::writeFile(path(), tornInItsLastRecord());
        EXPECT_EQ(::chmod(path().c_str(), file), 0);
        mode_t const before = ::umask(mask);
        testing::internal::CaptureStderr();
        M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2);
        M_Output::close();
        EXPECT_EQ(
            testing::internal::GetCapturedStderr(),
            cutMessage(tornInItsLastRecord().size() - (header(0x9300) + sessionStart()).size()));
        ::umask(before);
        struct stat status {};
        EXPECT_EQ(::stat(path("a.c.err.torn").c_str(), &status), 0);
        EXPECT_TRUE(takeKept());
        return status;
    }

    diagtest::GlobalCommandLine global;
    xantest::TempDir dir;
    U_Filename const fileA = xantest::makeFilename("/s/a.c");
    U_Filename const fileH = xantest::makeFilename("/s/h.h");
};

U_BPtr<M_Diagnostic> diagnosticAt(int number, U_Location const& location)
{
    return new M_Diagnostic(number, location);
}

// The body of a diagnostic2 record of a diagnostic without parameters at a new plain location
// whose file is new too.
std::string newDiagnostic2(int number, std::string const& file, int line, int column, int flags = 0)
{
    return byte(8) + newLocation(0, newFile(0, file), line, column) + be(number) + be(flags) +
           be(0) + be(0) + be(0);
}

}  // namespace

TEST_F(DiagnosticFile, CurrentWriterWritesHeaderSessionStartAndRecords)
{
    M_Output::open_errfile_ferrin2(kx(path()));
    EXPECT_EQ(M_OutputCommon::m_outputFormat, M_IOFormat::ferrin2);
    U_Location const here(fileA, 3, 4);
    M_Output::error(diagnosticAt(17, here));
    M_Output::supLocation(here, "T", here);
    M_Output::close();
    EXPECT_EQ(hex(bytes()), hex(std::string("\0\0\x93\0\0\0\0\0\x01\0\0\0\0", 13) +
                                newDiagnostic2(17, "/s/a.c", 3, 4) + byte(4) + byte(0) + be(0) +
                                str("T") + be(0) + byte(4) + be(0) + byte(0)));

    parserOutputFormat() = true;
    M_Output::open_errfile_ferrin2(kx(path()));
    parserOutputFormat() = false;
    M_Output::close();
    EXPECT_EQ(hex(bytes()), hex(header(0x9200) + sessionStart()));
}

TEST_F(DiagnosticFile, ContinuingAFileStartsANewRunOfNumbering)
{
    xantest::writeFile(path(), header(0x9100));
    for (int line : {1, 2}) {
        M_Output::append(kx("src/a.c"), kx(dir.path()), M_IOFormat::ferrin2);
        M_Output::error(diagnosticAt(5, U_Location(fileA, line, 0)));
        M_Output::close();
    }
    EXPECT_EQ(hex(bytes()),
              hex(header(0x9100) + sessionStart() + newDiagnostic2(5, "/s/a.c", 1, 0) +
                  sessionStart() + newDiagnostic2(5, "/s/a.c", 2, 0)));

    U_BPtr<M_InputFerrin> const input = M_InputFerrin::open(kx(path()));
    ASSERT_TRUE(input.isSet());
    EXPECT_EQ(input->version(), 0x9100);
    EXPECT_EQ(input->getFormat(), 3);
    ASSERT_EQ(input->getDiagEnd() - input->getDiagBegin(), 2);
    EXPECT_EQ((*input->getDiagBegin())->m_location.getLine(), 1);
    EXPECT_EQ((*(input->getDiagBegin() + 1))->m_location.getLine(), 2);
}

TEST_F(DiagnosticFile, WritesAndReadsBackTheCurrentFormat)
{
    U_Location const include(fileA, 7, 1);
    U_Location const inHeader(include, fileH, 40, 5);
    U_BPtr<M_Diagnostic> const first = diagnosticAt(100, inHeader);
    first->addParameter(U_String("name"));
    first->addParameter(diagnosticAt(1599, include));
    first->m_hardError = true;
    M_Output::open_errfile_ferrin2(kx(path()));
    M_outputDiagnostic(first);
    M_Output::supSuppression(include, "tag", {{"1", "3"}}, include);
    M_Output::close();

    U_BPtr<M_InputFerrin> const input = M_InputFerrin::open(kx(path()));
    ASSERT_TRUE(input.isSet());
    ASSERT_EQ(input->getDiagEnd() - input->getDiagBegin(), 1);
    M_Diagnostic const& read = **input->getDiagBegin();
    EXPECT_EQ(read.getRepresentation(), first->getRepresentation());
    EXPECT_TRUE(read.m_hardError);
    EXPECT_EQ(read.m_location.getInclLocation().getLine(), 7);
    ASSERT_EQ(input->getSuppEnd() - input->getSuppBegin(), 1);
    M_SuppressionRecord const& record = **input->getSuppBegin();
    EXPECT_EQ(record.getKind(), 1u);
    EXPECT_EQ(record.getTag(), "tag");
    EXPECT_TRUE(record.getTagLocation().isSameMemory(read.m_location.getInclLocation()));
}

TEST_F(DiagnosticFile, OlderWriterWritesFileChangesAndMessageRecords)
{
    U_Location const main(fileA, 3, 1);
    U_Location const header1(main, xantest::makeFilename("/s/g.h"), 12, 1);
    U_Location const header2(header1, fileH, 40, 5);
    U_BPtr<M_Diagnostic> const first = diagnosticAt(11, U_Location(fileA, 9, 1));
    first->addParameter(U_String(""));
    first->addParameter(U_String("ab"));
    first->addParameter(std::vector<U_String>{"x"});
    U_BPtr<M_Diagnostic> const second = diagnosticAt(12, U_Location(fileA, 10, 2));
    second->m_hiddenByUser = true;
    second->m_hardError = true;

    M_Output::open_errfile_ferrin(kx(path()));
    EXPECT_EQ(M_OutputCommon::m_outputFormat, M_IOFormat::ferrin);
    M_Output::information(first);
    M_Output::error(second);
    M_Output::information(diagnosticAt(13, header2));
    M_Output::information(diagnosticAt(14, U_Location(fileA, 1, 0)));
    M_Output::supLocation(main, "T", main);
    M_Output::close();

    std::string const expected =
        header(0x7900) + be(1) + str2("/s/a.c") +                                            //
        be(3) + be(9) + be(-1) + be(0) + be(11) + be(0) + be(0) + be(3) + str2("") +         //
        str2("ab") + str2("List={x}") + be(0) +                                              //
        be(3) + be(10) + be(-1) + be(1) + be(12) + be(0) + be(1) + be(0) + be(0) +           //
        be(1) + str2("/s/h.h") +                                                             //
        be(3) + be(3) + be(40) + be(4) + be(13) + be(0) + be(0) + be(0) + be(0) +            //
        be(1) + str2("/s/a.c") + be(3) + be(1) + be(-1) + be(-1) + be(14) + be(0) + be(0) +  //
        be(0) + be(0);
    EXPECT_EQ(hex(bytes()), hex(expected));

    // Continuing writes no header, and the first message of the new opening names its file
    // even when the last one written before was in the same file.
    M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2);
    EXPECT_EQ(M_OutputCommon::m_outputFormat, M_IOFormat::ferrin);
    M_Output::information(diagnosticAt(15, U_Location(fileA, 2, 1)));
    M_Output::close();
    EXPECT_EQ(hex(bytes()), hex(expected + be(1) + str2("/s/a.c") + be(3) + be(2) + be(-1) + be(0) +
                                be(15) + be(0) + be(0) + be(0) + be(0)));

    U_BPtr<M_InputFerrin> const input =
        M_InputFerrin::openForSourceFileWithErrorFile(kx("/s/a.c"), kx(path()));
    ASSERT_TRUE(input.isSet());
    EXPECT_EQ(input->getFormat(), 2);
    ASSERT_EQ(input->getDiagEnd() - input->getDiagBegin(), 5);
    M_Diagnostic const& readFirst = **input->getDiagBegin();
    EXPECT_EQ(readFirst.getRepresentation(), "/s/a.c:9:1: Msg=11 #params=3 {, ab, List={x}}");
    M_Diagnostic const& readSecond = **(input->getDiagBegin() + 1);
    EXPECT_TRUE(readSecond.m_hardError);
    EXPECT_FALSE(readSecond.m_hiddenByUser);
    M_Diagnostic const& readThird = **(input->getDiagBegin() + 2);
    EXPECT_EQ(readThird.m_location.getFilename().getRealPath().str(), "/s/h.h");
    EXPECT_EQ(readThird.m_location.getLine(), 40);
    EXPECT_EQ(readThird.m_location.getColumn(), 5);
    EXPECT_EQ(readThird.m_location.getInclLocation().getLine(), 3);
    EXPECT_EQ(readThird.m_location.getInclLocation().getFilename().getRealPath().str(), "/s/a.c");
    EXPECT_EQ((*(input->getDiagBegin() + 3))->m_location.getColumn(), 0);
}

TEST_F(DiagnosticFile, ReadsTheOlderMessageLayouts)
{
    std::string const records =
        be(1) + str2("/s/h.h") +                                                       //
        be(0) + be(4) + be(-1) + be(0) + be(21) + str2("") +                           //
        be(0) + be(4) + be(12) + be(6) + be(22) + str2("text") +                       //
        be(2) + be(5) + be(-1) + be(0) + be(23) + be(2) + str(std::string(1, '\0')) +  //
        be(3) + be(12) + be(-1) + be(0) + be(24) + be(1) + be(1) + be(2) + str2("") +  //
        str("raw") + be(0) +                                                           //
        be(3) + be(12) + be(7) + be(0) + be(25) + be(0) + be(0) + be(0) + be(0);
    U_BPtr<M_InputFerrin> const input = readBytes(dir, header(0x7700) + records, "/s/main.c");
    ASSERT_TRUE(input.isSet());
    std::vector<U_BPtr<M_Diagnostic>> const read(input->getDiagBegin(), input->getDiagEnd());
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[0]->getRepresentation(), "/s/h.h:4:1: Msg=21 #params=0");
    EXPECT_FALSE(read[0]->m_location.hasInclLocation());
    EXPECT_EQ(read[1]->getRepresentation(), "/s/h.h:4:7: Msg=22 #params=1 {text}");
    EXPECT_EQ(read[1]->m_location.getInclLocation().getLine(), 12);
    EXPECT_EQ(read[1]->m_location.getInclLocation().getColumn(), 0);
    EXPECT_EQ(read[1]->m_location.getInclLocation().getFilename().getNormalisedName().str(),
              "/s/main.c");
    EXPECT_EQ(read[2]->parameters(), 0);
    EXPECT_TRUE(read[2]->m_hiddenByUser);
    EXPECT_TRUE(read[2]->m_hidden);
    EXPECT_FALSE(read[2]->m_hiddenByPragma);
    EXPECT_EQ(read[3]->getRepresentation(),
              "/s/h.h:12:1: Msg=24 #params=2 {, raw} hidden by pragma");
    EXPECT_TRUE(read[3]->m_hardError);
    EXPECT_EQ(read[4]->m_location.getLine(), 7);
    EXPECT_EQ(read[4]->m_location.getInclLocation().getLine(), 12);
}

TEST_F(DiagnosticFile, ReadsEveryKnownFormatIdAndRefusesTheOthers)
{
    struct Case {
        int id;
        int format;
    } const cases[] = {
        {0x7700, 2}, {0x7800, 2}, {0x7900, 2}, {0x8100, 3}, {0x8200, 3}, {0x9100, 3},
        {0x9200, 3}, {0x9300, 3}, {0x1234, 0}, {0x7a00, 0}, {0x9400, 0}, {-1, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        ::testing::internal::CaptureStderr();
        U_BPtr<M_InputFerrin> const input = readBytes(dir, header(c.id));
        std::string const errors = ::testing::internal::GetCapturedStderr();
        if (c.format == 0) {
            EXPECT_FALSE(input.isSet());
            char expected[64];
            std::snprintf(expected, sizeof expected, "Unknown error file format: id=%x\n",
                          static_cast<unsigned int>(c.id));
            EXPECT_EQ(errors, expected);
            continue;
        }
        ASSERT_TRUE(input.isSet());
        EXPECT_EQ(errors, "");
        EXPECT_EQ(input->version(), c.id);
        EXPECT_EQ(input->getFormat(), c.format);
        EXPECT_EQ(input->getDiagBegin(), input->getDiagEnd());
    }
}

TEST_F(DiagnosticFile, ContinuesEachFormatIdInItsOwnFormatOrRefusesIt)
{
    struct Case {
        int id;
        char const* continuedBy;  // "older", "current" or null for refused
    } const cases[] = {
        {0x7700, nullptr},   {0x7800, nullptr},   {0x7900, "older"},   {0x8100, nullptr},
        {0x8200, "current"}, {0x9100, "current"}, {0x9200, "current"}, {0x9300, "current"},
        {0x9301, nullptr},   {0, nullptr},
    };
    for (M_IOFormat::Type kind : {M_IOFormat::ferrin, M_IOFormat::ferrin2}) {
        for (Case const& c : cases) {
            SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(c.id));
            xantest::writeFile(path(), header(c.id));
            M_Output::open_null();
            if (!c.continuedBy) {
                try {
                    M_Output::append(kx("a.c"), kx(dir.path()), kind);
                    ADD_FAILURE() << "appended";
                } catch (M_BadVersionForAppendException const& refused) {
                    char expected[160];
                    std::snprintf(expected, sizeof expected,
                                  "Cannot append to error file with incorrect version.  Error "
                                  "file has version: %x. Expected: 9300\n",
                                  static_cast<unsigned int>(c.id));
                    EXPECT_STREQ(refused.what(), expected);
                }
                EXPECT_EQ(M_OutputCommon::m_outputFormat, M_IOFormat::none);
                EXPECT_EQ(bytes(), header(c.id));
                continue;
            }
            M_Output::append(kx("a.c"), kx(dir.path()), kind);
            M_Output::close();
            bool const older = std::string(c.continuedBy) == "older";
            EXPECT_EQ(M_OutputCommon::m_outputFormat,
                      older ? M_IOFormat::ferrin : M_IOFormat::ferrin2);
            EXPECT_EQ(hex(bytes()), hex(header(c.id) + (older ? "" : sessionStart())));
        }
    }
}

TEST_F(DiagnosticFile, AppendingCreatesAMissingFileAndBeginsOneCutShortInItsIdAnew)
{
    M_Output::append(kx("src/a.c"), kx(dir.path()), M_IOFormat::ferrin);
    M_Output::close();
    EXPECT_EQ(hex(bytes()), hex(header(0x7900)));
    M_Output::append(kx("src/b.c"), kx(dir.path()), M_IOFormat::ferrin2);
    M_Output::close();
    EXPECT_EQ(hex(bytes("b.c.err")), hex(header(0x9300) + sessionStart()));

    // What a run killed before its first records reached the file leaves: no whole record.
    for (std::string const& content : {std::string(), std::string("\0\0", 2)}) {
        xantest::writeFile(path(), content);
        testing::internal::CaptureStderr();
        M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2);
        M_Output::close();
        std::string const said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(hex(bytes()), hex(header(0x9300) + sessionStart()));
        EXPECT_EQ(said, content.empty() ? "" : cutMessage(2));
        EXPECT_EQ(takeKept(), content.empty() ? std::nullopt : std::optional(content));
    }

    // Continued directly, a missing or empty file gets its header first.
    M_Output::append_errfile_ferrin2(kx(path("new.err")));
    M_Output::close();
    EXPECT_EQ(hex(bytes("new.err")), hex(header(0x9300) + sessionStart()));
    xantest::writeFile(path("old.err"), "");
    M_Output::append_errfile_ferrin(kx(path("old.err")));
    M_Output::close();
    EXPECT_EQ(hex(bytes("old.err")), hex(header(0x7900)));
}

TEST_F(DiagnosticFile, FilesThatCannotBeOpenedAreReportedByName)
{
    std::string const missing = dir.file("no/such/dir/x.err");
    EXPECT_THROW(M_Output::open_errfile_ferrin2(kx(missing)), M_BadFileOpenException);
    EXPECT_EQ(M_OutputCommon::m_outputFormat, M_IOFormat::ferrin2);
    EXPECT_THROW(M_Output::open_errfile_ferrin(kx(missing)), M_BadFileOpenException);
    try {
        M_Output::append_errfile_ferrin2(kx(missing));
        ADD_FAILURE() << "opened";
    } catch (M_BadFileOpenException const& failure) {
        EXPECT_EQ(std::string(failure.what()), "Cannot write error file '" + missing + "' (" +
                                                   xantest::causeText(ENOENT) + ").");
    }
    // Writing into an output whose file never opened fails instead of losing the diagnostic.
    EXPECT_THROW(M_Output::error(diagnosticAt(1, U_Location(fileA, 1, 1))), R_WritingException);
    M_Output::close();
    EXPECT_FALSE(M_InputFerrin::open(kx(missing)).isSet());
}

// Every way of appending says which file could not be had and why: the name and the cause.
TEST_F(DiagnosticFile, AFileThatCannotBeMadeIsReportedWithTheCause)
{
    long const longest = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 0);
    struct Case {
        char const* name;
        std::string directory;
        std::string source;
        int cause;
    } const cases[] = {
        {"missing directory", path("no/such/dir"), "x", ENOENT},
        {"name too long", dir.path(), std::string(static_cast<std::size_t>(longest), 'x'),
         ENAMETOOLONG},
    };
    using Opening = void (*)(std::string const& source, std::string const& directory);
    Opening const openings[] = {
        [](std::string const& source, std::string const& directory) {
            M_Output::append(kx(source), kx(directory), M_IOFormat::ferrin2);
        },
        [](std::string const& source, std::string const& directory) {
            M_Output::open_errfile_ferrin(kx(directory + "/" + source + ".err"));
        },
        [](std::string const& source, std::string const& directory) {
            M_Output::open_errfile_ferrin2(kx(directory + "/" + source + ".err"));
        },
        [](std::string const& source, std::string const& directory) {
            M_Output::append_errfile_ferrin(kx(directory + "/" + source + ".err"));
        },
        [](std::string const& source, std::string const& directory) {
            M_Output::append_errfile_ferrin2(kx(directory + "/" + source + ".err"));
        },
    };
    for (Case const& c : cases) {
        for (std::size_t opening = 0; opening < std::size(openings); ++opening) {
            SCOPED_TRACE(std::string(c.name) + ", opening " + std::to_string(opening));
            try {
                openings[opening](c.source, c.directory);
                ADD_FAILURE() << "opened";
            } catch (M_BadFileOpenException const& failure) {
                EXPECT_EQ(std::string(failure.what()), "Cannot write error file '" + c.directory +
                                                           "/" + c.source + ".err' (" +
                                                           xantest::causeText(c.cause) + ").");
            }
            M_Output::close();
        }
    }
}

// A read of the file that fails, at its first bytes, part way or where it ends, tells nothing of
// where its records end: appending would go behind a torn record, after which nothing reads. The
// run ends with the cause instead, and the file stays as it was: nothing cut, kept or appended.
TEST_F(DiagnosticFile, AFileWhoseReadFailsEndsTheAppendingAndStaysAsItWas)
{
    std::string const whole = header(0x9300) + sessionStart() + newDiagnostic2(7, "/s/a.c", 1, 1) +
                              sessionStart() + newDiagnostic2(8, "/s/h.h", 2, 1);
    struct Case {
        char const* name;
        std::string bytes;
        long long from;
    } const cases[] = {
        {"format id", whole, 0},
        {"within the format id", whole, 2},
        {"whole file, part way", whole, 30},
        {"whole file, at its end", whole, static_cast<long long>(whole.size())},
        {"torn file, part way", whole.substr(0, whole.size() - 1), 30},
        {"torn file, in its torn record", whole.substr(0, whole.size() - 1),
         static_cast<long long>(whole.size()) - 4},
        {"torn file, at its end", whole.substr(0, whole.size() - 1),
         static_cast<long long>(whole.size()) - 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        xantest::writeFile(path(), c.bytes);
        testing::internal::CaptureStderr();
        {
            xantest::DamagedFile const damaged(path(), c.from);
            xantest::expectReadFailure(
                [&] { M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2); }, path());
            M_Output::close();
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(hex(bytes()), hex(c.bytes));
        EXPECT_FALSE(takeKept());
    }
}

TEST_F(DiagnosticFile, ClosingAFileThatCannotBeWrittenFails)
{
    xantest::FullFileSystem const full;
    if (!full.unavailable().empty())
        GTEST_SKIP() << full.unavailable();
    M_Output::open_errfile_ferrin2(kx(full.file("a.c.err")));
    M_Output::error(diagnosticAt(1, U_Location(fileA, 1, 1)));
    try {
        M_Output::close();
        ADD_FAILURE() << "closed";
    } catch (R_WritingException const& failure) {
        EXPECT_EQ(std::string(failure.what()), "Problems writing binary file '" +
                                                   full.file("a.c.err") + "' (" +
                                                   xantest::causeText(ENOSPC) + ").");
    }
    EXPECT_EQ(M_OutputCommon::m_outputRep, nullptr);

    M_Output::open_errfile_ferrin(kx(full.file("b.c.err")));
    M_Output::error(diagnosticAt(1, U_Location(fileA, 1, 1)));
    EXPECT_THROW(M_Output::close(), M_BadIntWriteException);
    EXPECT_EQ(M_OutputCommon::m_outputRep, nullptr);

    // A failed flush reports the loss once: the writer goes with it.
    M_Output::open_errfile_ferrin2(kx(full.file("c.c.err")));
    EXPECT_THROW(M_Output::flush(), R_WritingException);
    EXPECT_EQ(M_OutputCommon::m_outputRep, nullptr);
    EXPECT_NO_THROW(M_Output::close());
}

// A run killed while appending may leave a record cut at any byte: the next appending cuts the
// file back to its last whole record, says so once, and what it appends reads back with every
// whole record before it.
TEST_F(DiagnosticFile, AppendingCutsATornFileBackToItsLastWholeRecord)
{
    std::vector<std::string> files;
    for (int count = 0; count <= 2; ++count) {
        M_Output::open_errfile_ferrin2(kx(path("whole.err")));
        for (int i = 0; i < count; ++i)
            M_Output::error(diagnosticAt(100 + i, U_Location(fileA, 1 + i, 1)));
        M_Output::close();
        files.push_back(bytes("whole.err"));
    }
    std::string const whole = files.back();
    std::size_t const ends[] = {header(0x9300).size(), files[0].size(), files[1].size()};
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        std::size_t complete = 0;
        for (std::size_t end : ends)
            complete = end <= cut ? end : complete;
        std::vector<int> expected;
        if (cut >= files[1].size())
            expected.push_back(100);
        expected.push_back(300);
        xantest::writeFile(path(), whole.substr(0, cut));

        testing::internal::CaptureStderr();
        M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2);
        M_Output::error(diagnosticAt(300, U_Location(fileH, 1, 1)));
        M_Output::close();
        std::string const said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, cut == complete ? "" : cutMessage(cut - complete));
        EXPECT_EQ(takeKept(), cut == complete
                                  ? std::nullopt
                                  : std::optional(whole.substr(complete, cut - complete)));
        U_BPtr<M_InputFerrin> const input = M_InputFerrin::open(kx(path()));
        ASSERT_TRUE(input.isSet());
        std::vector<int> numbers;
        for (auto at = input->getDiagBegin(); at != input->getDiagEnd(); ++at)
            numbers.push_back((*at)->m_msgNumber);
        EXPECT_EQ(numbers, expected);
    }
}

// Only data that runs out inside a record is torn. A whole record the reader refuses may be a
// newer analyser's, with other runs' sessions behind it: the file is continued with every byte.
TEST_F(DiagnosticFile, AppendingKeepsEveryByteOfAFileTheReaderRefusesBeforeItsDataRunsOut)
{
    for (NamedFile const& refused : refusedWholeFiles()) {
        SCOPED_TRACE(refused.name);
        xantest::writeFile(path(), refused.bytes);
        testing::internal::CaptureStderr();
        M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2);
        M_Output::error(diagnosticAt(300, U_Location(fileH, 1, 1)));
        M_Output::close();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        std::string const continued = bytes();
        EXPECT_GT(continued.size(), refused.bytes.size());
        EXPECT_EQ(hex(continued.substr(0, refused.bytes.size())), hex(refused.bytes));
    }
}

TEST_F(DiagnosticFile, AppendingCutsAFileWhoseDataRunsOutInsideARecord)
{
    for (NamedFile const& torn : tornFiles()) {
        SCOPED_TRACE(torn.name);
        xantest::writeFile(path(), torn.bytes);
        testing::internal::CaptureStderr();
        M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2);
        M_Output::error(diagnosticAt(300, U_Location(fileH, 1, 1)));
        M_Output::close();
        EXPECT_EQ(testing::internal::GetCapturedStderr().substr(0, 8), "Removed ");
        U_BPtr<M_InputFerrin> const input = M_InputFerrin::open(kx(path()));
        ASSERT_TRUE(input.isSet());
        ASSERT_NE(input->getDiagBegin(), input->getDiagEnd());
        EXPECT_EQ(input->getDiagEnd()[-1]->m_msgNumber, 300);
    }
}

// A bit flipped in a length further back can make a whole record pass for one cut short, and no
// rule on lengths tells that from a torn append. Whatever bit of a file of two sessions is
// flipped, appending keeps the file, goes on behind every byte of it, or cuts a tail that it keeps
// beside it: the file as it was before comes back byte for byte.
TEST_F(DiagnosticFile, AppendingToAFileWithAnyBitFlippedLosesNoByteOfIt)
{
    U_Location const include(fileA, 7, 1);
    U_BPtr<M_Diagnostic> const first = diagnosticAt(100, U_Location(include, fileH, 40, 5));
    first->addParameter(U_String("name"));
    M_Output::open_errfile_ferrin2(kx(path("made.err")));
    M_Output::error(first);
    M_Output::close();
    M_Output::append_errfile_ferrin2(kx(path("made.err")));
    M_Output::error(diagnosticAt(200, include));
    M_Output::supSuppression(include, "tag", {{"1", "3"}}, include);
    M_Output::close();
    std::string const whole = bytes("made.err");

    enum { Refused, Continued, Cut };
    int outcomes[3] = {};
    for (std::size_t bit = 0; bit < 8 * whole.size(); ++bit) {
        SCOPED_TRACE("bit " + std::to_string(bit % 8) + " of byte " + std::to_string(bit / 8));
        std::string flipped = whole;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        // A new file each time: ext4 writes a file cut short back to the disk when it is closed.
        ::unlink(path().c_str());
        xantest::writeFile(path(), flipped);
        testing::internal::CaptureStderr();
        bool refused = false;
        try {
            M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2);
        } catch (U_Exception const&) {
            refused = true;
        }
        M_Output::close();
        std::string const said = testing::internal::GetCapturedStderr();
        std::string const after = bytes();
        std::optional<std::string> const kept = takeKept();
        if (refused) {
            ++outcomes[Refused];
            EXPECT_EQ(after, flipped);
            EXPECT_FALSE(kept);
        } else if (!kept) {
            ++outcomes[Continued];
            EXPECT_EQ(said, "");
            EXPECT_GT(after.size(), flipped.size());
            EXPECT_EQ(after.substr(0, flipped.size()), flipped);
        } else {
            ++outcomes[Cut];
            ASSERT_LT(kept->size(), flipped.size());
            std::size_t const complete = flipped.size() - kept->size();
            EXPECT_EQ(said, cutMessage(kept->size()));
            EXPECT_EQ(after.substr(0, complete) + *kept, flipped);
        }
    }
    EXPECT_GT(outcomes[Refused], 0);
    EXPECT_GT(outcomes[Continued], 0);
    EXPECT_GT(outcomes[Cut], 0);
}

// The bytes cut go to a new file, never into one that is there, whatever it is.
TEST_F(DiagnosticFile, AppendingKeepsTheBytesItCutsUnderANameNotTaken)
{
    std::string const last = newDiagnostic2(8, "/s/a.c", 1, 1);
    std::string const whole =
        header(0x9300) + sessionStart() + newDiagnostic2(7, "/s/a.c", 1, 1) + sessionStart() + last;
    xantest::writeFile(path(), whole.substr(0, whole.size() - 1));
    xantest::writeFile(path("a.c.err.torn"), "earlier");
    ASSERT_EQ(::symlink(path("nowhere").c_str(), path("a.c.err.torn.2").c_str()), 0);
    testing::internal::CaptureStderr();
    M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2);
    M_Output::close();
    std::size_t const complete = whole.size() - last.size();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Removed " + std::to_string(whole.size() - 1 - complete) +
                  " bytes of an incomplete record from the end of '" + path() +
                  "'; they are kept in '" + path("a.c.err.torn.3") + "'.\n");
    EXPECT_EQ(hex(bytes("a.c.err.torn.3")),
              hex(whole.substr(complete, whole.size() - 1 - complete)));
    EXPECT_EQ(bytes("a.c.err.torn"), "earlier");
    struct stat status {};
    EXPECT_NE(::stat(path("nowhere").c_str(), &status), 0);
    EXPECT_EQ(hex(bytes().substr(0, complete)), hex(whole.substr(0, complete)));
}

// Bytes that cannot be kept are not cut: the file stays as it is, and appending fails with the
// reason rather than lose them.
TEST_F(DiagnosticFile, AppendingCutsNothingItCannotKeep)
{
    std::string const last = newDiagnostic2(8, "/s/a.c", 1, 1);
    std::string const torn = header(0x9300) + sessionStart() + last.substr(0, last.size() - 1);
    std::size_t const removed = last.size() - 1;
    xantest::writeFile(path(), torn);
    try {
        xantest::FileSizeLimit const limit(removed - 1);
        M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2);
        ADD_FAILURE() << "appended";
    } catch (U_UserException const& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Cannot keep the " + std::to_string(removed) +
                      " bytes of an incomplete record at the end of '" + path() + "' in '" +
                      path("a.c.err.torn") + "' (" + xantest::causeText(EFBIG) +
                      "); the file is kept as it is.");
    }
    M_Output::close();
    EXPECT_EQ(hex(bytes()), hex(torn));
    EXPECT_FALSE(takeKept());
}

// A file cut short in its last record, from a session of one diagnostic: the bytes that the cut
// removes are the record less its last byte.
std::string tornInItsLastRecord()
{
    std::string const last = newDiagnostic2(8, "/s/a.c", 1, 1);
    return header(0x9300) + sessionStart() + last.substr(0, last.size() - 1);
}

// The bytes of a torn record are read again when they are copied into the kept file, and read
// there for the first time when the record's length runs past the end of a file longer than the
// block the search for it reads. A read that fails there, its errno lost or not, is told as every
// other read of the file is, and the file stays as it was: nothing kept, nothing cut, nothing
// appended.
TEST_F(DiagnosticFile, AReadThatFailsWhileTheTornBytesAreKeptEndsTheAppendingAndStaysAsItWas)
{
    std::string const torn = tornInItsLastRecord();
    // The format id, then the search for the torn record.
    long long const readBeforeTheCopy = 4 + static_cast<long long>(torn.size());
    constexpr long long block = 1 << 20;
    // A session start that says it holds one byte more than the file does.
    constexpr std::size_t held = block - 10;
    std::string const longSession = header(0x9300) + sessionStart() + byte(1) +
                                    be(static_cast<int>(held) + 1) + std::string(held, 'x');
    ASSERT_GT(static_cast<long long>(longSession.size()), block + 4);
    struct Case {
        char const* name;
        std::string bytes;
        long long from;
        long long readFirst;
        int error;
    } const cases[] = {
        {"at the first read of the copy", torn, 0, readBeforeTheCopy, EIO},
        {"part way through the copy", torn, 0, readBeforeTheCopy + 2, EIO},
        {"past the block the search read", longSession, block + 4, 0, EIO},
        {"at the first read of the copy, its errno lost", torn, 0, readBeforeTheCopy, 0},
        {"part way through the copy, its errno lost", torn, 0, readBeforeTheCopy + 2, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        xantest::writeFile(path(), c.bytes);
        testing::internal::CaptureStderr();
        {
            xantest::DamagedFile const damaged(path(), c.from, c.readFirst, c.error);
            xantest::expectReadFailure(
                [&] { M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2); }, path());
            M_Output::close();
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(bytes() == c.bytes) << "the file changed";
        EXPECT_FALSE(takeKept());
    }
}

// The bytes kept from a cut are readable by no one whom the cut file keeps out, whatever the
// umask lets through.
TEST_F(DiagnosticFile, TheKeptBytesHaveNoMoreAccessThanTheFileTheyWereCutFrom)
{
    struct Case {
        mode_t file;
        mode_t umask;
        mode_t kept;
    } const cases[] = {
        {0600, 022, 0600},
        {0640, 0, 0640},
        {0604, 002, 0604},
        {0666, 077, 0600},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.file) + " under umask " + std::to_string(c.umask));
        EXPECT_EQ(cutWithMode(c.file, c.umask).st_mode & 07777, c.kept);
    }
}

// The kept bytes are of the cut file's group, whatever the runner's is: with the runner's, the cut
// file's group bits would open them to a group that the cut file keeps out.
TEST_F(DiagnosticFile, TheKeptBytesAreOfTheGroupOfTheFileTheyWereCutFrom)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root gives a file a group that the runner is not in";
    gid_t const other = ::getegid() == 100 ? 101 : 100;
    for (mode_t const file : {0640, 0660}) {
        SCOPED_TRACE(std::to_string(file));
        xantest::writeFile(path(), "");
        ASSERT_EQ(::chown(path().c_str(), 65534, other), 0);
        struct stat const kept = cutWithMode(file, 0);
        EXPECT_EQ(kept.st_gid, other);
        EXPECT_EQ(kept.st_mode & 07777, file);
    }
}

// Where the kept file cannot have the cut file's group (a runner outside it), its group gets
// nothing.
int refuseGroups(char const* call, char const*)
{
    return std::string_view(call) == "fchown" ? EPERM : 0;
}

TEST_F(DiagnosticFile, KeptBytesThatCannotHaveTheGroupOfTheFileAreShutToTheirGroup)
{
    // A member of the file's group is one of the others of the kept bytes: they give the others
    // no more than the file gives its group.
    struct Case {
        mode_t file;
        mode_t kept;
    };
    for (auto const [file, kept] : {Case{0640, 0600}, Case{0664, 0604}, Case{0604, 0600}}) {
        SCOPED_TRACE(std::to_string(file));
        xantest::hookCalls(refuseGroups);
        mode_t const mode = cutWithMode(file, 0).st_mode & 07777;
        xantest::hookCalls(nullptr);
        EXPECT_EQ(mode, kept);
    }
}

// A file system that keeps no modes (vfat, some network file systems) refuses the kept file its
// mode, and some its group too: the kept file stays as it was made, open to no more than its owner
// (here, where the refusal is the test's) or than the file system opens every file to, and the cut
// goes on.
int refuseModes(char const* call, char const*)
{
    return std::string_view(call) == "fchmod" ? EPERM : 0;
}

int refuseModesAndGroups(char const* call, char const* path)
{
    return refuseModes(call, path) != 0 ? EPERM : refuseGroups(call, path);
}

TEST_F(DiagnosticFile, KeptBytesThatCannotHaveTheModeOfTheFileStayAsTheyWereMade)
{
    struct Hooked {
        explicit Hooked(xantest::CallHook hook) { xantest::hookCalls(hook); }
        ~Hooked() { xantest::hookCalls(nullptr); }
    };
    for (xantest::CallHook const refusal : {refuseModes, refuseModesAndGroups}) {
        for (mode_t const file : {0600, 0640, 0664, 0604}) {
            SCOPED_TRACE(std::to_string(file) + (refusal == refuseModes ? "" : ", no group"));
            mode_t mode = 0;
            {
                Hooked const hooked(refusal);
                mode = cutWithMode(file, 0).st_mode & 07777;
            }
            EXPECT_EQ(mode, 0600u);
        }
    }
}

// A directory that the run may write but not read (a drop box) cannot be opened to have the new
// name stored: the kept file is stored on its own, and the cut goes on.
TEST_F(DiagnosticFile, AFileInADirectoryTheRunCannotReadIsCutAllTheSame)
{
    std::string const box = path("box");
    ASSERT_EQ(::mkdir(box.c_str(), 0700), 0);
    std::string const file = box + "/a.c.err";
    std::string const torn = tornInItsLastRecord();
    std::size_t const complete = (header(0x9300) + sessionStart()).size();
    xantest::writeFile(file, torn);
    xantest::handToUnprivileged(file);
    xantest::handToUnprivileged(box);
    ASSERT_EQ(::chmod(box.c_str(), 0300), 0);
    xantest::runUnprivileged([&] {
        testing::internal::CaptureStderr();
        M_Output::append(kx("a.c"), kx(box), M_IOFormat::ferrin2);
        M_Output::close();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Removed " + std::to_string(torn.size() - complete) +
                      " bytes of an incomplete record from the end of '" + file +
                      "'; they are kept in '" + file + ".torn'.\n");
    });
    ASSERT_EQ(::chmod(box.c_str(), 0700), 0);
    EXPECT_EQ(hex(xantest::readFile(file + ".torn")), hex(torn.substr(complete)));
    EXPECT_EQ(hex(xantest::readFile(file).substr(0, complete)), hex(torn.substr(0, complete)));
}

// What the system is asked to store, and when: the kept bytes and then the directory that names
// them reach the disk before the cut, so that a crash after the cut finds them under their name.
std::vector<std::string> callsSeen;

int seeCalls(char const* call, char const* path)
{
    callsSeen.push_back(std::string(call) + " " + path);
    return 0;
}

TEST_F(DiagnosticFile, TheKeptBytesAndTheirNameAreStoredBeforeTheCut)
{
    xantest::writeFile(path(), tornInItsLastRecord());
    std::string const where = std::filesystem::canonical(dir.path()).string();
    callsSeen.clear();
    xantest::hookCalls(seeCalls);
    testing::internal::CaptureStderr();
    M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2);
    xantest::hookCalls(nullptr);
    M_Output::close();
    testing::internal::GetCapturedStderr();
    std::vector<std::string> stores;
    for (std::string const& call : callsSeen)
        if (call.starts_with("fsync ") || call.starts_with("ftruncate "))
            stores.push_back(call);
    EXPECT_EQ(stores,
              (std::vector<std::string>{"fsync " + where + "/a.c.err.torn", "fsync " + where,
                                        "ftruncate " + where + "/a.c.err"}));
    EXPECT_TRUE(takeKept());
}

// A file whose name is near the longest that its directory allows has no room for ".torn": the
// bytes are kept under its name cut short, between two of its characters, beside it, on every cut.
TEST_F(DiagnosticFile, AFileWithALongNameKeepsItsCutBytesUnderAShorterName)
{
    long const longest = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 16);
    std::size_t const baseSize = static_cast<std::size_t>(longest) - 4;
    std::string accented = "b";
    while (accented.size() + 2 <= baseSize)
        accented += "\u00E9";
    for (std::string const& base : {std::string(baseSize, 'b'), accented}) {
        std::string const file = path(base + ".err");
        std::string const torn = tornInItsLastRecord();
        for (std::string const& suffix : {std::string(".torn"), std::string(".torn.2")}) {
            SCOPED_TRACE(base.substr(0, 2) + suffix);
            // "b" and then characters of two bytes: the name ends after a whole one.
            std::size_t room = static_cast<std::size_t>(longest) - suffix.size();
            if (base != std::string(baseSize, 'b') && room % 2 == 0)
                --room;
            std::string const kept = path((base + ".err").substr(0, room) + suffix);
            xantest::writeFile(file, torn);
            testing::internal::CaptureStderr();
            M_Output::append(kx(base), kx(dir.path()), M_IOFormat::ferrin2);
            M_Output::close();
            std::size_t const removed = torn.size() - (header(0x9300) + sessionStart()).size();
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "Removed " + std::to_string(removed) +
                          " bytes of an incomplete record from the end of '" + file +
                          "'; they are kept in '" + kept + "'.\n");
            EXPECT_EQ(hex(xantest::readFile(kept)), hex(torn.substr(torn.size() - removed)));
        }
    }
}

// A cut that fails once the bytes are kept leaves the file as it was, takes the kept copy back and
// says which file and why.
int refuseCuts(char const* call, char const*)
{
    return std::string_view(call) == "ftruncate" ? EIO : 0;
}

TEST_F(DiagnosticFile, ACutThatFailsNamesTheFileAndTheCause)
{
    std::string const torn = tornInItsLastRecord();
    std::size_t const removed = torn.size() - (header(0x9300) + sessionStart()).size();
    xantest::writeFile(path(), torn);
    xantest::hookCalls(refuseCuts);
    try {
        M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2);
        ADD_FAILURE() << "appended";
    } catch (U_UserException const& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Cannot remove the " + std::to_string(removed) +
                      " bytes of an incomplete record from the end of '" + path() + "' (" +
                      xantest::causeText(EIO) + "); the file is kept as it is.");
    }
    xantest::hookCalls(nullptr);
    M_Output::close();
    EXPECT_EQ(hex(bytes()), hex(torn));
    EXPECT_FALSE(takeKept());
}

// A file-size limit or a full disk stops an append part of the way: the writer cuts the file
// back to where it ended before, so that no later run finds a part of a record there.
TEST_F(DiagnosticFile, AnAppendThatFailsLeavesTheFileAsItWas)
{
    struct Case {
        M_IOFormat::Type kind;
        int id;
        std::size_t room;
    } const cases[] = {
        {M_IOFormat::ferrin2, 0x9300, 0},  {M_IOFormat::ferrin2, 0x9300, 2},
        {M_IOFormat::ferrin2, 0x9300, 40}, {M_IOFormat::ferrin, 0x7900, 2},
        {M_IOFormat::ferrin, 0x7900, 40},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " with room for " + std::to_string(c.room));
        std::string const before =
            header(c.id) + (c.kind == M_IOFormat::ferrin
                                ? ""
                                : sessionStart() + newDiagnostic2(7, "/s/a.c", 1, 1));
        xantest::writeFile(path(), before);
        std::string said;
        {
            xantest::FileSizeLimit const limit(before.size() + c.room);
            M_Output::append(kx("a.c"), kx(dir.path()), c.kind);
            M_Output::error(diagnosticAt(300, U_Location(fileH, 1, 1)));
            try {
                M_Output::close();
            } catch (U_UserException const& failure) {
                said = failure.what();
            }
        }
        EXPECT_EQ(said, c.kind == M_IOFormat::ferrin
                            ? "problems writing an int from error file"
                            : "Problems writing binary file '" + path() + "' (" +
                                  xantest::causeText(EFBIG) + ").");
        EXPECT_EQ(hex(bytes()), hex(before));
    }
}

TEST(DiagnosticFileExceptions, Texts)
{
    struct Case {
        M_ErrorFileException const& exception;
        char const* text;
    };
    M_BadIntReadException const intRead;
    M_BadTextReadException const textRead;
    M_BadIntWriteException const intWrite;
    M_BadTextWriteException const textWrite;
    M_BadInfoTypeException const infoType;
    M_HasListParameterException const listParameter;
    M_EOFException const eof;
    M_BadFileOpenException const open("/out/a.c.err");
    M_BadFileOpenException const openWithCause("/out/a.c.err", ENOENT);
    std::string const withCause =
        "Cannot write error file '/out/a.c.err' (" + xantest::causeText(ENOENT) + ").";
    M_BadErrorFileVersion const version(0xABCD);
    M_BadErrorFileVersion const zero(0);
    M_BadVersionForAppendException const append(0x7800);
    Case const cases[] = {
        {intRead, "problems reading an int from error file"},
        {textRead, "problems reading a text string from error file"},
        {intWrite, "problems writing an int from error file"},
        {textWrite, "problems writing a text string from error file"},
        {infoType, "unknown error record type in error file"},
        {listParameter, "error file has string list parameter"},
        {eof, "M_EOFException"},
        {open, "Cannot write error file '/out/a.c.err'."},
        {openWithCause, withCause.c_str()},
        {version, "Error file has incorrect version: abcd. Expected: 9300\n"},
        {zero, "Error file has incorrect version: 0. Expected: 9300\n"},
        {append,
         "Cannot append to error file with incorrect version.  Error file has version: "
         "7800. Expected: 9300\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        std::ostringstream out;
        c.exception.print(out);
        EXPECT_EQ(out.str(), c.text);
    }
    EXPECT_STREQ(M_ErrorFileException().what(), "UserException: don't know cause");
}

TEST_F(DiagnosticFile, RecordsWithoutTheirLocationsAreRefusedBeforeTheirFirstByte)
{
    U_Location const here(fileA, 1, 1);
    U_BPtr<M_Diagnostic> const withUnsetSub = diagnosticAt(2, here);
    withUnsetSub->addParameter(diagnosticAt(3, U_Location()));
    M_Output::open_errfile_ferrin2(kx(path()));
    EXPECT_THROW(M_Output::error(diagnosticAt(1, U_Location())), R_WritingException);
    EXPECT_THROW(M_Output::error(withUnsetSub), R_WritingException);
    EXPECT_THROW(M_Output::supLocation(U_Location(), "T", here), R_WritingException);
    M_Output::error(diagnosticAt(4, here));
    M_Output::close();
    EXPECT_EQ(hex(bytes()),
              hex(header(0x9300) + sessionStart() + newDiagnostic2(4, "/s/a.c", 1, 1)));

    M_Output::open_errfile_ferrin(kx(path()));
    EXPECT_THROW(M_Output::error(diagnosticAt(1, U_Location())), M_BadIntWriteException);
    M_Output::close();
    EXPECT_EQ(hex(bytes()), hex(header(0x7900)));
}

TEST_F(DiagnosticFile, PipesAndDirectoriesAreNotReadAsDiagnosticFiles)
{
    ASSERT_EQ(mkfifo(path().c_str(), 0600), 0);
    EXPECT_FALSE(M_InputFerrin::open(kx(path())).isSet());
    EXPECT_THROW(M_Output::append(kx("a.c"), kx(dir.path()), M_IOFormat::ferrin2),
                 M_BadFileOpenException);
    EXPECT_FALSE(M_InputFerrin::open(kx(dir.path())).isSet());
}
