#pragma once

#include <iosfwd>
#include <string>

// Byte-for-byte copies shared by both converter sets. A destination that cannot be created, or
// that does not receive every byte, clears destinationOpened.
bool Copy_File_Bytes(std::string const& source, std::string const& destination, bool& sourceOpened,
                     bool& destinationOpened);

// Appends every byte of the file, named or read through a descriptor from its start, to the
// stream; false when the file cannot be read or the stream fails. An empty file appends nothing
// and leaves the stream as it was.
bool Append_File_Bytes(std::string const& source, std::ostream& out);
bool Append_File_Bytes(int source, std::ostream& out);
