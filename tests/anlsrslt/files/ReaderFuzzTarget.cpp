// Entry of a coverage-guided fuzzer of the diagnostic-file reader, built only on request
// (XAN_FUZZ with clang; scripts/fuzz.sh builds and runs it). An input is a diagnostic file of
// either format; an accepted file is shown, rendered and written back as a report would, and
// the copy must read back whole.
//
// The mutator knows the format: besides the engine's byte-level mutations it writes whole files
// and appends records through ErrFileGenerator, valid in framing and hostile in counts,
// lengths, indexes, nesting, record kinds and versions, and puts hostile numbers into the
// fields of an input. With XAN_FUZZ_SEEDS naming a directory, the target writes its seeds there
// and ends: files of both formats written by the program's own writers, for every record kind a
// file with each field of the record empty, missing, unterminated, negative and at the integer
// limits, files of whole records that the reader refuses, and files whose data runs out inside
// a record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "ErrFileCorpus.h"
#include "ErrFileGenerator.h"
#include "files/R_Exception.h"
#include "support/TestFiles.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

xantest::TempDir const& directory()
{
    static xantest::TempDir const dir;
    return dir;
}

void writeSeeds(char const* seedDirectory)
{
    std::vector<std::string> seeds = errtest::writtenFiles(directory());
    for (std::string& seed : errtest::damagedRecordFiles())
        seeds.push_back(std::move(seed));
    for (auto const& files : {errtest::refusedWholeFiles(), errtest::tornFiles()})
        for (errtest::NamedFile const& file : files)
            seeds.push_back(file.bytes);
    for (std::size_t i = 0; i < seeds.size(); ++i)
        xantest::writeFile(std::string(seedDirectory) + "/seed-" + std::to_string(i), seeds[i]);
}

std::size_t replaceWith(std::uint8_t* data, std::string const& bytes, std::size_t maxSize)
{
    std::size_t const size = bytes.size() < maxSize ? bytes.size() : maxSize;
    std::memcpy(data, bytes.data(), size);
    return size;
}

// A hostile number over four bytes at a random place of the input.
std::size_t putNumber(std::uint8_t* data, std::size_t size, std::mt19937& random)
{
    static std::int64_t const numbers[] = {
        0, -1, 1, 255, 256, 0x7fffffff, -0x7fffffff - 1, 0x8100, 0x7700, 1 << 24};
    if (size < 4)
        return size;
    std::size_t const at = random() % (size - 3);
    auto const bits = static_cast<std::uint32_t>(numbers[random() % std::size(numbers)]);
    for (int i = 0; i < 4; ++i)
        data[at + i] = static_cast<std::uint8_t>(bits >> (24 - 8 * i));
    return size;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static diagtest::GlobalCommandLine const global;
    if (char const* const seeds = std::getenv("XAN_FUZZ_SEEDS")) {
        std::filesystem::create_directories(seeds);
        writeSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed)
{
    std::mt19937 random(seed);
    errtest::ErrFileGenerator generator(seed, 10);
    switch (random() % 8) {
        case 0:
            return replaceWith(data, generator.file(maxSize), maxSize);
        case 1: {
            std::string const file(reinterpret_cast<char const*>(data), size);
            return replaceWith(data, file + generator.records(file, maxSize - size), maxSize);
        }
        case 2:
            return putNumber(data, size, random);
        default:
            return LLVMFuzzerMutate(data, size, maxSize);
    }
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const bytes(reinterpret_cast<char const*>(data), size);
    U_BPtr<M_InputFerrin> const input = errtest::readBytes(directory(), bytes, "/s/a.c");
    if (input.isSet() && !errtest::rewritesWhole(input, directory()))
        std::abort();
    // Appending cuts a file only where its data runs out (a file too short for its format id
    // reads as empty, and is cut to nothing), and what it keeps reads whole.
    long long complete = -1;
    try {
        complete = M_InputFerrin::completeLength(directory().file("in.c.err"));
    } catch (R_ReadingCorruptException const&) {
        // Damaged, not torn: nothing is cut.
    }
    if (complete < 0)
        return 0;
    if (input.isSet() && size >= 4)
        std::abort();
    std::string const kept = bytes.substr(0, static_cast<std::size_t>(complete));
    if (!errtest::readBytes(directory(), kept, "/s/a.c").isSet())
        std::abort();
    return 0;
}
