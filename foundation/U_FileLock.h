#pragma once

// The exclusive advisory lock (flock) of an open file, held until the descriptor is closed.
// Parallel runs that append to one file (build jobs sharing a cross-module base name) take turns
// this way instead of cutting or interleaving each other's records, and a run tells its own
// temporary files from those a killed run left.
//
// The descriptor must be open for writing: a file system that keeps flock as a per-process POSIX
// lock (NFS) refuses an exclusive lock on a descriptor opened for reading only. A file system
// without locks leaves the file unlocked without a word; a lock refused for any other reason is
// said on standard error, naming the file, and the caller goes on without it.

enum class U_FileLockState {
    taken,
    // Another open file, of this process or another, holds the lock.
    heldElsewhere,
    unlocked,
};

// Takes the lock if nobody holds it, without waiting.
U_FileLockState U_tryFileLock(int descriptor, char const* path);

// Takes the lock, waiting for whoever holds it; one line on standard error says that this run
// waits for the named file.
void U_waitForFileLock(int descriptor, char const* path);
