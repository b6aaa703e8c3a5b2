#include <fcntl.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "ErrFileCorpus.h"
#include "ErrFileGenerator.h"

using namespace errtest;

namespace {

// Standard error goes nowhere while mutants are read: the reader reports every refused file.
class QuietStderr {
public:
    QuietStderr() : m_saved(dup(2))
    {
        int const null = ::open("/dev/null", O_WRONLY);
        dup2(null, 2);
        ::close(null);
    }
    ~QuietStderr()
    {
        dup2(m_saved, 2);
        ::close(m_saved);
    }

private:
    int m_saved;
};

class Mutator {
public:
    Mutator(std::vector<std::string> const& corpus, unsigned int seed)
        : m_corpus(corpus), m_random(seed)
    {
    }

    std::string next()
    {
        std::string bytes = pick(m_corpus);
        int const steps = 1 + static_cast<int>(m_random() % 4);
        for (int i = 0; i < steps; ++i) {
            mutate(bytes);
        }
        return bytes;
    }

private:
    template <class T>
    T const& pick(std::vector<T> const& from)
    {
        return from[m_random() % from.size()];
    }

    std::size_t position(std::string const& bytes)
    {
        return bytes.empty() ? 0 : m_random() % bytes.size();
    }

    void mutate(std::string& bytes)
    {
        static std::vector<std::int64_t> const interesting = {
            0, 1, 2, 3, 4, 8, 255, 256, 257, 0x7900, 0x9300, -1, -2, INT_MAX, INT_MIN, 1 << 20};
        std::size_t const at = position(bytes);
        switch (m_random() % 8) {
            case 0:
                if (!bytes.empty()) {
                    bytes[at] = static_cast<char>(bytes[at] ^ (1 << (m_random() % 8)));
                }
                break;
            case 1:
                if (!bytes.empty()) {
                    bytes[at] = static_cast<char>(pick(interesting));
                }
                break;
            case 2:
                if (bytes.size() >= 4) {
                    bytes.replace(at - at % 4 + 4 <= bytes.size() ? at - at % 4 : 0, 4,
                                  be(pick(interesting)));
                }
                break;
            case 3:
                bytes.resize(at);
                break;
            case 4:
                bytes.erase(at, m_random() % 16);
                break;
            case 5:
                bytes.insert(at, bytes.substr(position(bytes), m_random() % 32));
                break;
            case 6:
                bytes.insert(at, 1, static_cast<char>(m_random()));
                break;
            default: {
                std::string const& other = pick(m_corpus);
                bytes = bytes.substr(0, at) + other.substr(position(other));
                break;
            }
        }
    }

    std::vector<std::string> const& m_corpus;
    std::mt19937 m_random;
};

}  // namespace

// A fixed number of mutants of valid files (XAN_FUZZ_RUNS, default 3000) from a fixed seed
// (XAN_FUZZ_SEED to explore others) are read: every one must be refused or read whole, without a
// crash, a hang or a sanitizer report.
TEST(ReaderFuzz, MutatedFilesAreReadOrRefusedInOrder)
{
    diagtest::GlobalCommandLine global;
    xantest::TempDir dir;
    std::vector<std::string> const files = writtenFiles(dir);
    for (std::string const& file : files) {
        ASSERT_TRUE(readBytes(dir, file, "/s/a.c").isSet());
    }
    char const* const runs = std::getenv("XAN_FUZZ_RUNS");
    int const count = runs ? std::atoi(runs) : 3000;
    char const* const seed = std::getenv("XAN_FUZZ_SEED");
    Mutator mutator(files, seed ? static_cast<unsigned int>(std::atoi(seed)) : 20261213u);
    int accepted = 0;
    QuietStderr const quiet;
    for (int run = 1; run <= count; ++run) {
        std::string const mutant = mutator.next();
        U_BPtr<M_InputFerrin> const input = readBytes(dir, mutant, "/s/a.c");
        if (input.isSet()) {
            ++accepted;
            if (!rewritesWhole(input, dir)) {
                xantest::writeFile(dir.file("failing.err"), mutant);
                FAIL() << "mutant " << run << ": " << hex(mutant);
            }
        }
    }
    RecordProperty("accepted", accepted);
}

// Every record kind of both formats with each field damaged in each way, and files of records
// that are framed as the reader expects but hold hostile counts, lengths, indexes, nesting,
// kinds and versions (a fixed number from fixed seeds): each is refused or read whole.
TEST(ReaderFuzz, DamagedAndHostileRecordsAreReadOrRefused)
{
    diagtest::GlobalCommandLine global;
    xantest::TempDir dir;
    std::vector<std::string> files = damagedRecordFiles();
    for (unsigned int seed = 1; seed <= 300; ++seed) {
        files.push_back(ErrFileGenerator(seed, 10).file(1 << 16));
    }
    QuietStderr const quiet;
    for (std::string const& file : files) {
        U_BPtr<M_InputFerrin> const input = readBytes(dir, file, "/s/a.c");
        if (input.isSet() && !rewritesWhole(input, dir)) {
            FAIL() << hex(file);
        }
    }
}
