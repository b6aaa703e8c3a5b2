#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "ErrFilesTestSupport.h"
#include "M_Output.h"
#include "M_formatMessage.h"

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

// Valid files of both formats, written by the program's own writers, with every kind of record,
// parameter and location history.
std::vector<std::string> corpus(xantest::TempDir const& dir)
{
    U_Filename const a = xantest::makeFilename("/s/a.c");
    U_Filename const h = xantest::makeFilename("/s/h.h");
    U_Location const main(a, 3, 1);
    U_Location const inHeader(
        main, h, 40, 5,
        new U_MacroHistory(U_Location(a, 7, 1), U_getIdentifier("M"),
                           new U_MacroHistory(U_Location(a, 8, 2), U_getIdentifier("N"), nullptr)));
    U_Location const rich = inHeader.addHashLine(xantest::makeFilename("/s/g.y"), 9)
                                .instantiateLocation(main, U_getObjectDisplayName("T<int>"))
                                .addCalledFromLocation(U_Location(a, 11, 0));
    std::vector<U_BPtr<M_Diagnostic>> diagnostics;
    for (U_Location const& location : {main, inHeader, rich}) {
        U_BPtr<M_Diagnostic> const d = new M_Diagnostic(1000 + int(diagnostics.size()), location);
        d->addParameter(U_String("text"));
        d->addParameter(std::vector<U_String>{"x", "y"});
        U_BPtr<M_Diagnostic> const sub = new M_Diagnostic(1599, main);
        sub->addParameter(U_BPtr<M_Diagnostic>(new M_Diagnostic(1598, inHeader)));
        d->addParameter(sub);
        d->m_hardError = diagnostics.size() == 1;
        diagnostics.push_back(d);
    }
    std::vector<std::string> files;
    for (M_IOFormat::Type kind : {M_IOFormat::ferrin2, M_IOFormat::ferrin}) {
        std::string const path = dir.file("corpus.err");
        M_Output::open_errfile(kx(path), kind);
        for (int session = 0; session < 2; ++session) {
            if (session == 1) {
                M_Output::close();
                M_Output::append(kx("corpus"), kx(dir.path()), kind);
            }
            for (U_BPtr<M_Diagnostic> const& d : diagnostics) {
                M_outputDiagnostic(d);
            }
            M_Output::supSuppression(main, "tag", {{"1", "5"}, {"7", ""}}, inHeader);
            M_Output::supLocation(rich, "loc", main, rich);
        }
        M_Output::close();
        files.push_back(xantest::readFile(path));
    }
    files.push_back(header(0x7800) + be(1) + str2("/s/h.h") + be(0) + be(4) + be(12) + be(6) +
                    be(22) + str2("t") + be(2) + be(5) + be(-1) + be(0) + be(23) + be(3) +
                    str2(""));
    return files;
}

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

// What a report does with an accepted file: shows, renders and writes back every record. The
// copy must read back with as many records.
void useAccepted(U_BPtr<M_InputFerrin> const& input, xantest::TempDir const& dir)
{
    std::remove(dir.file("copy.err").c_str());
    M_Output::open_errfile_ferrin2(kx(dir.file("copy.err")));
    for (auto d = input->getDiagBegin(); d != input->getDiagEnd(); ++d) {
        (*d)->getRepresentation();
        M_formatMessage("%f:%l:%c %n %t", *d, 0);
        M_Output::error(*d);
    }
    for (auto s = input->getSuppBegin(); s != input->getSuppEnd(); ++s) {
        if ((*s)->getTagLocation().isSet() && (*s)->getStartLocation().isSet()) {
            M_Output::supSuppression(static_cast<int>((*s)->getKind()), (*s)->getTagLocation(),
                                     (*s)->getTag(), (*s)->getMessages(), (*s)->getStartLocation(),
                                     (*s)->getEndLocation());
        }
    }
    M_Output::close();
    U_BPtr<M_InputFerrin> const copy = M_InputFerrin::open(kx(dir.file("copy.err")));
    ASSERT_TRUE(copy.isSet());
    EXPECT_EQ(copy->getDiagEnd() - copy->getDiagBegin(),
              input->getDiagEnd() - input->getDiagBegin());
}

}  // namespace

// Mutants of valid files are read for a fixed time (XAN_FUZZ_SECONDS, default 3) from a fixed
// seed (XAN_FUZZ_SEED to explore others): every one must be refused or read whole, without a crash,
// a hang or a sanitizer report.
TEST(ReaderFuzz, MutatedFilesAreReadOrRefusedInOrder)
{
    diagtest::GlobalCommandLine global;
    xantest::TempDir dir;
    std::vector<std::string> const files = corpus(dir);
    for (std::string const& file : files) {
        ASSERT_TRUE(readBytes(dir, file, "/s/a.c").isSet());
    }
    char const* const seconds = std::getenv("XAN_FUZZ_SECONDS");
    auto const budget = std::chrono::seconds(seconds ? std::atoi(seconds) : 3);
    auto const start = std::chrono::steady_clock::now();
    char const* const seed = std::getenv("XAN_FUZZ_SEED");
    Mutator mutator(files, seed ? static_cast<unsigned int>(std::atoi(seed)) : 20261213u);
    int runs = 0;
    int accepted = 0;
    QuietStderr const quiet;
    while (std::chrono::steady_clock::now() - start < budget) {
        std::string const mutant = mutator.next();
        U_BPtr<M_InputFerrin> const input = readBytes(dir, mutant, "/s/a.c");
        ++runs;
        if (input.isSet()) {
            ++accepted;
            useAccepted(input, dir);
            if (::testing::Test::HasFailure()) {
                xantest::writeFile(dir.file("failing.err"), mutant);
                FAIL() << "mutant " << runs << ": " << hex(mutant);
            }
        }
    }
    EXPECT_GT(runs, 0);
    RecordProperty("runs", runs);
    RecordProperty("accepted", accepted);
}
