#pragma once

#include <cerrno>
#include <string>

namespace xantest {

// A file of which this process cannot read the bytes from an offset on (hookReads), as on a disk
// damaged there: a read that reaches the offset takes the bytes before it, one that begins there
// fails with the error (EIO, or 0 for a C library that loses it), the read that finds the end of
// the file there included. The damage shows once readFirst bytes have been read from the file, as
// on a disk that fails under the run (0: from the start); there it fails the first read after them
// that has bytes to take, since a read at the end of the file takes none from the disk. A
// directory stands for every file in it, those without a name included. For the object's scope.
class DamagedFile {
public:
    DamagedFile(std::string const& path, long long from, long long readFirst = 0, int error = EIO);
    ~DamagedFile();
    DamagedFile(DamagedFile const&) = delete;
    DamagedFile& operator=(DamagedFile const&) = delete;
};

// The environment entry that has a child run of this test executable take the file as damaged
// as DamagedFile does, once the child calls damageAsTheEnvironmentSays.
std::string damagedFileEntry(std::string const& path, long long from, long long readFirst = 0);

// In a child run: the file that the environment names is damaged for the rest of the process;
// nothing when it names none.
void damageAsTheEnvironmentSays();

}  // namespace xantest
