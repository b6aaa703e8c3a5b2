#pragma once

#include <string>

// A fresh directory under the system's temporary one, removed with all it holds at the end.
class BenchDirectory {
public:
    BenchDirectory();
    BenchDirectory(BenchDirectory const&) = delete;
    BenchDirectory& operator=(BenchDirectory const&) = delete;
    ~BenchDirectory();

    std::string const& path() const { return m_path; }
    // The path of a file or directory in it; directories on the way are made.
    std::string file(std::string const& name) const;

private:
    std::string m_path;
};

// Writes the text to the file, ending the benchmark when it cannot.
void writeBenchFile(std::string const& path, std::string const& text);
