#pragma once

#include "foundation/U_BPtr.h"
#include "frame/KX_App.h"

#include <signal.h>

// Runs the application for the product named by the first word and returns the exit status:
// the application's exec() value, or the status of the failure that ended the run.
int KX_Driver(int count, char const** words, U_BPtr<KX_App> app);

// Runs body, a program's main, whose work around KX_Driver (setting the heap up, the trace, making
// the application) can run out of memory as well, first of all in a small address space: such a run
// ends as one that runs out inside the driver, with the driver's message and status.
int KX_Main(int argc, char const** argv, int (*body)(int argc, char const** argv));

// The signals whose handler installHandlers installs: the fatal ones.
sigset_t fatalSignals();
// The fatal signals end the process with status 19 after a message on descriptor 2; SIGXFSZ is
// ignored.
void installHandlers(void (*handler)(int));
// What the fatal-signal handler does first, so that what the run has written reaches the disk
// (the report writer's open section). It runs inside the handler: async-signal-safe code only.
void installFatalSignalFlush(void (*flush)());
void writeMsgForSignal(int signal);
// Writes out what installFatalSignalFlush named, removes the run's temporary files
// (KX_FatalSignalRemoval), gives the message and ends the process with status 19.
[[noreturn]] void handleFatalSignal(int signal);
