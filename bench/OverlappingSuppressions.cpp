/*
 * Writes the result files of one source, a.c, into a new temporary directory: an empty metric file
 * and a diagnostic file of suppression records and diagnostics laid out as the cover says. It then
 * runs the quorvex executable's Suppression report on them in a child process and measures that
 * process's processor time and peak memory. The check figure is the total size of the .tamf.xml
 * sections the report leaves in the directory, and the directory is removed afterwards.
 */
#include "OverlappingSuppressions.h"

#include "M_Diagnostic.h"
#include "M_Metric.h"
#include "M_Output.h"
#include "foundation/U_BPtr.h"
#include "foundation/U_Location.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void writeText(fs::path const& path, std::string const& text)
{
    // The temporary stream is written and closed by the end of the statement.
    std::ofstream(path) << text;
}

U_Location at(fs::path const& file, int line)
{
    // Column 0 throughout, so locations differ only by file and line.
    return U_Location(KX_Filename::create(KX_String::create(U_String(file.string()))), line, 0);
}

// The records and diagnostics of the include chain, into the open diagnostic file.
void writeIncludeChain(fs::path const& source, fs::path const& header, int diagnostics)
{
    writeText(header, "int h;\n");
    M_Output::supSuppression(1, at(source, 1), "", {{"3000", "3999"}}, at(source, 1), U_Location());
    U_Filename const headerName = at(header, 1).getFilename();
    U_Location location = at(source, 1);
    for (int i = 1; i <= diagnostics; ++i) {
        location = U_Location(location, headerName, i, 0);
        // 3000 + i % 1000 stays within the covered 3000 to 3999, for example i = 1000 gives 3000
        // and i = 1999 gives 3999.
        M_Output::error(U_BPtr<M_Diagnostic>(new M_Diagnostic(3000 + i % 1000, location)));
    }
}

// The result files of one source a.c: an empty metric file, so that the pair is read, and the
// diagnostic file of the case.
void writeResults(fs::path const& directory, SuppressionCover cover, int records)
{
    fs::path const source = directory / "a.c";
    writeText(source, "int a;\n");
    // Closed straight after append with nothing written, so the metric file exists but is empty.
    M_Metric::append(KX_String("a.c"), KX_String(U_String(directory.string())),
                     M_Metric::brixFormat);
    M_Metric::close();
    M_Output::open_errfile_ferrin2(KX_String(U_String((directory / "a.c.err").string())));
    if (cover == SuppressionCover::IncludeChain) {
        writeIncludeChain(source, directory / "h.h", records);
        M_Output::close();
        return;
    }
    for (int i = 1; i <= records; ++i) {
        if (cover == SuppressionCover::OneLineEach)
            M_Output::supSuppression(1, at(source, i), "", {{"3000", "3999"}}, at(source, i),
                                     U_Location());
        else
            M_Output::supSuppression(1, at(source, 1),
                                     cover == SuppressionCover::WholeFile ? "" : std::to_string(i),
                                     {{"3000", "3999"}}, at(source, 1), at(source, 100000));
    }
    // Diagnostic i is on line i, so in OneLineEach it falls under record i alone.
    for (int i = 1; i <= records; ++i)
        M_Output::error(U_BPtr<M_Diagnostic>(new M_Diagnostic(3000 + i % 1000, at(source, i))));
    M_Output::close();
}

// quorvex's Suppression report over a.c in the directory, with the cross-module name proj; prints
// its processor time (steadier than the wall time on a busy machine) and its peak memory.
bool runSuppressionReport(fs::path const& directory)
{
    fs::path const bin = directory / "bin";
    fs::create_directory(bin);
    // The message file defines one group, grp at level 3, and message 3000 only.
    writeText(bin / "brixpp.cfg", "");
    writeText(bin / "brixpp.msg", "#define grp 3 Group\n3000 grp message\n");
    pid_t const child = fork();
    if (child == 0) {
        if (chdir(directory.c_str()) != 0)
            _exit(127);
        setenv("BRIXPPBIN", bin.c_str(), 1);
        // The report's stdout goes to /dev/null, so only its files and its exit status reach the
        // parent.
        std::freopen("/dev/null", "w", stdout);
        execl(XAN_QUORVEX, "quorvex", "brixpp", "-cmaf", "proj", "-po",
              "wend::report_type=Suppression Report", "a.c", static_cast<char*>(nullptr));
        // _exit is used after a failed chdir or execl so that the child neither flushes the stdio
        // buffers copied from the parent nor runs its exit handlers. Status 127 then reads as a
        // failure.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 also gives the child's resource usage. A failed fork or wait returns false without
    // printing.
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return false;
    // Example: 1 s 500,000 µs of user time plus 0 s 250,000 µs of system time gives 1.75 s.
    double const processor = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("  quorvex: %.3f s of processor time, peak resident memory %.1f MB\n", processor,
                usage.ru_maxrss / 1024.0);
    // Only a normal exit with status 0 counts as a run.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::size_t sectionBytes(fs::path const& directory)
{
    std::size_t bytes = 0;
    // Only the top level of the directory is searched.
    for (fs::directory_entry const& entry : fs::directory_iterator(directory))
        if (entry.path().string().ends_with(".tamf.xml"))
            bytes += entry.file_size();
    return bytes;
}

}  // namespace

std::size_t runOverlappingSuppressions(SuppressionCover cover, int records)
{
    std::string pattern = (fs::temp_directory_path() / "xan_bench_supp.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("xan_bench: temporary directory");
        std::exit(1);
    }
    fs::path const directory = pattern;
    writeResults(directory, cover, records);
    bool const ran = runSuppressionReport(directory);
    // A failed run gives a check figure of 0 together with the message on stderr.
    std::size_t const bytes = ran ? sectionBytes(directory) : 0;
    if (!ran)
        std::fputs("  quorvex failed\n", stderr);
    fs::remove_all(directory);
    return bytes;
}
