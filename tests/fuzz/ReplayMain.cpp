// Runs a fuzz target once over each input it is given, as the fuzzing engine's pass over a
// corpus does, so that a build without the engine replays the seeds and the kept inputs under
// its own sanitizers. Arguments are files or directories (their regular files, recursively, in
// name order); an argument that names nothing, or no input at all, fails the run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size);

// The engine lends this to custom mutators; a replay mutates nothing and never calls one.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t*, std::size_t size, std::size_t)
{
    return size;
}

namespace {

std::vector<fs::path> inputsOf(fs::path const& argument)
{
    if (!fs::is_directory(argument))
        return {argument};
    std::vector<fs::path> files;
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(argument)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> bytesOf(fs::path const& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    std::size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        if (!fs::exists(argv[i])) {
            std::cerr << "replay: no such input: " << argv[i] << '\n';
            return 2;
        }
        for (fs::path const& file : inputsOf(argv[i])) {
            std::vector<std::uint8_t> const bytes = bytesOf(file);
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++count;
        }
    }
    std::cerr << "replay: " << count << " inputs\n";
    return count == 0 ? 2 : 0;
}
