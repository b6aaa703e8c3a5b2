#pragma once

#include <string>
#include <vector>

// One run of a program as a child process: no standard input, both outputs captured.
struct RunRequest {
    std::string program;                   // run from runUnprivileged's copy if it made one
    std::vector<std::string> arguments;    // after the program name
    std::vector<std::string> environment;  // the whole environment, "NAME=value" each
    std::string directory;                 // working directory; empty: the current one
    // Then the child is killed and the run fails: far above a run of ours on a slow, shared
    // machine, and below CTest's time-out of a test, so that the failure shows the child's output.
    int timeoutSeconds = 240;
    // Sent to the child once it has written to standard error (nobody reads that before), so
    // that it is past installing its own handlers; 0: none.
    int signalOnFirstError = 0;
    // The child's address space in bytes (RLIMIT_AS), as `ulimit -v` sets it; 0: unlimited.
    unsigned long long addressSpaceLimit = 0;
    // The largest file the child may write in bytes (RLIMIT_FSIZE), as `ulimit -f` sets it in
    // blocks; 0: unlimited.
    unsigned long long fileSizeLimit = 0;
    // The child's file systems make no unnamed files (refuseUnnamedFiles).
    bool unnamedFilesRefused = false;
    // The child's getrandom fails with this errno (refuseRandomBytes); 0: it works.
    int randomBytesRefused = 0;
};

struct RunResult {
    bool exited = false;    // ended through exit; otherwise killed by signal
    int status = -1;        // exit status when exited
    int signal = 0;         // the signal that ended it otherwise
    bool timedOut = false;  // killed after the request's timeout
    std::string out;
    std::string err;
};

// Sanitizer settings are added to the child's environment unless it names them itself, so that
// a program's own handlers for fatal signals run in a sanitizer build as they do in a plain one.
RunResult runProgram(RunRequest const& request);

// The path of the running executable, so that a test can run itself as the child.
std::string currentExecutable();

// A test executable that runs itself as a child (with childVariable in the child's environment)
// keeps the test framework's own output off the child's standard output: called during static
// initialisation, this sends it to /dev/null and returns the real one's descriptor for
// restoreStdout before the code under test runs; -1 outside the child.
int silenceStdoutInChild(char const* childVariable);
void restoreStdout(int saved);

// The words after "--" on this process's command line: what a test that runs itself as the child
// hands on to the code under test.
std::vector<std::string> childArguments();
