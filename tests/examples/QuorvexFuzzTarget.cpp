// Entry of a coverage-guided fuzzer of a whole quorvex run: the readers, the model, the report
// data and the writer, in process, on the bundled example's result files with one of them
// replaced by the input. Built only on request (XAN_FUZZ with clang); scripts/fuzz.sh builds it,
// writes the seeds and runs it.
//
// An input is a selector byte and the content of one result file: the byte, modulo the number
// of the example's result files, picks the file (in name order) that the content replaces. The
// run reads the pair of that file's source and the cross-module pair (the first source's pair
// with the cross-module files when the cross-module file was picked): every result file read in
// a run costs several large buffers, which the address sanitizer maps and unmaps one by one.
// With XAN_FUZZ_SEEDS naming a directory, the target writes one seed per result file there,
// the file's own content, and for the cross-module files also as others may leave them, and
// ends.
//
// The program's own handlers for fatal signals are not installed, so that the sanitizers and
// the fuzzing engine see every crash. A run that ends in one of the program's failure statuses
// is no finding: only a crash, a sanitizer report, a hang or a failed consistency check is.
#include "ExampleResults.h"
#include "FuzzSupport.h"

#include "foundation/U_BPtr.h"
#include "foundation/U_Exception.h"
#include "frame/C_CmdArgs.h"
#include "frame/KX_App.h"
#include "postanalysis/ReaderClients.h"
#include "reports/standard/Setup.h"
#include "reports/standard/XanApp.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ResultFile {
    std::string name;
    std::string content;
};

std::string workDirectory;
std::vector<ResultFile> pristine;
std::string examples = XAN_SOURCE_DIR "/examples";

// The example's result files, written once by the project's own writers.
void prepare()
{
    char directory[] = "/tmp/xan-fuzz-XXXXXX";
    if (::mkdtemp(directory) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    workDirectory = directory;
    ::setenv("BRIXPPBIN", (examples + "/bin").c_str(), 1);
    ::setenv("HOME", workDirectory.c_str(), 1);
    ::setenv("LANG", "C", 1);
    // The engine reads its corpus from the working directory, so the run is told where its result
    // files are instead of being started there.
    ::setenv("BRIXPPOUTPATH", workDirectory.c_str(), 1);
    for (char const* name : {"BRIXPPRCPATH", "BRIXPPTEMPFILES"})
        ::unsetenv(name);
    {
        U_BPtr<C_CmdArgs> const args = new C_CmdArgs("brixpp", 0, nullptr);
        args->assignToGlobalOptions();
        example::writeResults(examples + "/project", workDirectory);
    }
    for (fs::directory_entry const& entry : fs::directory_iterator(workDirectory))
        pristine.push_back({entry.path().filename().string(), fuzzing::readWhole(entry.path())});
    std::sort(pristine.begin(), pristine.end(),
              [](ResultFile const& a, ResultFile const& b) { return a.name < b.name; });
}

// The seed of each result file, and the ways the cross-module files, which the run appends to,
// are left by others: cut short by a run killed while appending, ended without a line feed, or
// holding a record kind of a newer analyser before a session of their own.
void writeSeeds(std::string const& directory)
{
    fs::create_directories(directory);
    for (std::size_t i = 0; i < pristine.size(); ++i) {
        std::string const& name = pristine[i].name;
        std::string const selector(1, static_cast<char>(i));
        std::string const& content = pristine[i].content;
        fuzzing::writeWhole(directory + "/" + name, selector + content);
        if (name.rfind(example::crossModuleName, 0) != 0 || content.size() <= 8)
            continue;
        std::string const cut = content.substr(0, content.size() - 1);
        fuzzing::writeWhole(directory + "/" + name + "-cut", selector + cut);
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".err") == 0)
            fuzzing::writeWhole(directory + "/" + name + "-newer-kind",
                                selector + content + '\x07' + content.substr(8));
    }
}

// The source of a result file of the example, which is named after the source's last component.
std::string sourceOf(std::string const& resultFile)
{
    for (std::string const& source : example::sources()) {
        std::string const name = source.substr(source.rfind('/') + 1);
        if (resultFile.compare(0, name.size() + 1, name + ".") == 0)
            return source;
    }
    return example::sources().front();
}

// One quorvex run as the driver makes it, without its signal handlers. The clients the set-up
// registers and the report data of the run before are forgotten first, as a fresh process starts
// without them: kept, each run would deliver every record to every earlier run's clients too,
// list every file once more and count into the totals of all runs before. The model stays, as
// the reading layer keeps it for the process: its relations hold its symbols, so its symbol
// table cannot be cleared alone, and a run files the same names into it again.
void runQuorvex(std::string const& source)
{
    P_resetReaderClients();
    resetReportData();
    static char const banner[] = "Quorvex fuzzing run\n";
    std::vector<std::string> const words = {"-cmaf", workDirectory + "/" + example::crossModuleName,
                                            examples + "/project/" + source};
    std::vector<char const*> texts;
    for (std::string const& word : words)
        texts.push_back(word.c_str());
    U_BPtr<KX_App> const app(new XanApp(banner, setup_checks));
    try {
        U_BPtr<C_CmdArgs> const args =
            new C_CmdArgs("brixpp", static_cast<int>(texts.size()), texts.data());
        args->process(app->getOrphanHandler());
        app->setCmdArgs(args);
        app->exec();
    } catch (U_AssertException const&) {
        // A consistency check that data read from a file can fail is a fault of the reader.
        std::abort();
    } catch (U_UserException const&) {
    } catch (...) {
        // Anything else the driver would report as an internal or system failure and ask the
        // user to notify us: damaged input must never lead there.
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char const* const seeds = std::getenv("XAN_FUZZ_SEEDS");
    std::string const seedDirectory = seeds ? fs::absolute(seeds).string() : std::string();
    prepare();
    std::atexit([] { fs::remove_all(workDirectory); });
    if (seeds) {
        writeSeeds(seedDirectory);
        std::exit(0);
    }
    // The program's messages on standard output are of no use here.
    fuzzing::silenceStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::size_t const chosen = data[0] % pristine.size();
    std::string const source = sourceOf(pristine[chosen].name);
    for (std::size_t i = 0; i < pristine.size(); ++i) {
        ResultFile const& file = pristine[i];
        std::string const path = workDirectory + "/" + file.name;
        if (i == chosen)
            fuzzing::writeWhole(path, fuzzing::bytesOf(data + 1, size - 1));
        else if (sourceOf(file.name) == source || file.name.rfind(example::crossModuleName, 0) == 0)
            fuzzing::writeWhole(path, file.content);
    }
    runQuorvex(source);
    return 0;
}
