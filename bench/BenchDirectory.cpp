/*
 * Makes a fresh directory under the system's temporary one with mkdtemp, which replaces the six
 * X's with a unique suffix and creates the directory. The destructor removes the directory and
 * everything in it, and file builds paths inside it, creating the parent directories on the way.
 */
#include "BenchDirectory.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

BenchDirectory::BenchDirectory()
{
    std::string pattern = (fs::temp_directory_path() / "xan_bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("xan_bench: temporary directory");
        std::exit(1);
    }
    m_path = pattern;
}

BenchDirectory::~BenchDirectory()
{
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string BenchDirectory::file(std::string const& name) const
{
    fs::path const path = fs::path(m_path) / name;
    fs::create_directories(path.parent_path());
    return path.string();
}

void writeBenchFile(std::string const& path, std::string const& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) {
        std::fprintf(stderr, "xan_bench: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}
