// A diagnostic file read ahead is decoded from its bytes: whatever the file holds, whole, torn or
// hostile, the reader from bytes gives what the reader from the file gives, with the same message
// on standard error.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ErrFileCorpus.h"
#include "ErrFileGenerator.h"
#include "M_formatMessage.h"

using namespace errtest;

namespace {

// A reading as the reports see it: refused or not, each record as a line, and what was said.
struct Reading {
    bool read = false;
    std::vector<std::string> records;
    std::string said;
};

Reading described(U_BPtr<M_InputFerrin> const& input, std::string said)
{
    Reading reading;
    reading.said = std::move(said);
    reading.read = input.isSet();
    if (!reading.read)
        return reading;
    for (auto d = input->getDiagBegin(); d != input->getDiagEnd(); ++d)
        reading.records.push_back(M_formatMessage("%f:%l:%c %n %t", *d, 0));
    for (auto s = input->getSuppBegin(); s != input->getSuppEnd(); ++s)
        reading.records.push_back((*s)->getTag());
    return reading;
}

Reading fromFile(xantest::TempDir const& dir, std::string const& bytes)
{
    testing::internal::CaptureStderr();
    U_BPtr<M_InputFerrin> const input = readBytes(dir, bytes, "/s/a.c");
    return described(input, testing::internal::GetCapturedStderr());
}

Reading fromBytes(xantest::TempDir const& dir, std::string const& bytes)
{
    testing::internal::CaptureStderr();
    U_BPtr<M_InputFerrin> const input =
        M_InputFerrin::openBytes(kx("/s/a.c"), kx(dir.file("in.c.err")), std::string_view(bytes));
    return described(input, testing::internal::GetCapturedStderr());
}

void expectSameReading(xantest::TempDir const& dir, std::string const& bytes)
{
    Reading const file = fromFile(dir, bytes);
    Reading const memory = fromBytes(dir, bytes);
    EXPECT_EQ(file.read, memory.read) << hex(bytes);
    EXPECT_EQ(file.records, memory.records) << hex(bytes);
    EXPECT_EQ(file.said, memory.said) << hex(bytes);
}

}  // namespace

TEST(BytesReading, WholeAndTornFilesReadAsFromTheFile)
{
    diagtest::GlobalCommandLine global;
    xantest::TempDir dir;
    for (std::string const& file : writtenFiles(dir)) {
        ASSERT_TRUE(fromBytes(dir, file).read);
        // Cut at every length, as a run killed while writing leaves the file.
        for (std::size_t length = 0; length <= file.size(); ++length)
            expectSameReading(dir, file.substr(0, length));
    }
}

TEST(BytesReading, DamagedAndHostileRecordsReadAsFromTheFile)
{
    diagtest::GlobalCommandLine global;
    xantest::TempDir dir;
    std::vector<std::string> files = damagedRecordFiles();
    for (unsigned int seed = 1; seed <= 50; ++seed)
        files.push_back(ErrFileGenerator(seed, 10).file(1 << 14));
    for (std::string const& file : files)
        expectSameReading(dir, file);
}
