#pragma once

#include "foundation/U_BPtr.h"
#include "frame/KX_App.h"

// Runs the application for the product named by the first word and returns the exit status:
// the application's exec() value, or the status of the failure that ended the run.
int KX_Driver(int count, char const** words, U_BPtr<KX_App> app);

// The fatal signals end the process with status 19 after a message on descriptor 2.
void installHandlers(void (*handler)(int));
// What the fatal-signal handler does first, so that what the run has written reaches the disk
// (the report writer's open section). It runs inside the handler: async-signal-safe code only.
void installFatalSignalFlush(void (*flush)());
void writeMsgForSignal(int signal);
[[noreturn]] void handleFatalSignal(int signal);
