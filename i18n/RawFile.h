#pragma once

#include <string>

class QFile;

// Opens the path through stdio, so that its bytes reach the file system unchanged whatever Qt's
// idea of file-name encoding, and hands the stream to Qt, which closes it with the file.
bool Open_Raw(QFile& file, std::string const& path, bool forWriting);
