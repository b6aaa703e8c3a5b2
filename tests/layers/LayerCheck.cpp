/*
 * Scans a source tree for quoted includes that cross the layering in Layers.def, where each layer
 * is a folder with the folders it may include. findLayerViolations walks each top-level layer
 * folder, and checkFile takes the quoted include from each source line. resolve finds the header
 * on disk as the compiler would, and allows judges it by the deepest layer that holds it. Headers
 * not found on disk are skipped.
 */
#include "LayerCheck.h"

#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Layer {
    std::string folder;
    std::vector<std::string> mayInclude;
};

std::vector<std::string> words(std::string const& text)
{
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

std::vector<Layer> const& layers()
{
    // Each LAYER entry in Layers.def expands to one Layer, its may-include text split on
    // whitespace; the static table is built on the first call.
    static std::vector<Layer> const table = {
#define LAYER(folder, mayInclude) {folder, words(mayInclude)},
#include "Layers.def"
    };
    return table;
}

bool isUnder(std::string const& path, std::string const& folder)
{
    // Requires a '/' right after the prefix: "frame/x" is under "frame", but "framework/x" and
    // "frame" itself are not.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

Layer const* layerOf(std::string const& path)
{
    Layer const* best = nullptr;
    for (Layer const& layer : layers())
        if (isUnder(path, layer.folder) && (!best || layer.folder.size() > best->folder.size()))
            best = &layer;
    return best;
}

// The folders the compiler searches for a quoted include, after the including file's own one.
std::vector<std::string> const searchRoots = {"", "anlsrslt/include/", "anlsrslt/", "tests/"};

std::string resolve(fs::path const& root, std::string const& from, std::string const& header)
{
    // The including file's own folder is tried first, then each search root in order; the first
    // regular file found gives the normalized path relative to root.
    fs::path const beside = fs::path(from).parent_path() / header;
    if (fs::is_regular_file(root / beside))
        return beside.lexically_normal().generic_string();
    for (std::string const& searched : searchRoots)
        if (fs::is_regular_file(root / (searched + header)))
            return fs::path(searched + header).lexically_normal().generic_string();
    // An empty result means no file was found, and checkFile passes over the include.
    return {};
}

bool allows(Layer const& layer, std::string const& target)
{
    Layer const* targetLayer = layerOf(target);
    // A target that lies in no layer is never allowed, so including it is reported.
    if (!targetLayer)
        return false;
    for (std::string const& folder : layer.mayInclude)
        if (targetLayer->folder == folder || isUnder(targetLayer->folder, folder))
            return true;
    return false;
}

std::string quotedInclude(std::string const& line)
{
    // Spaces or tabs may precede '#' and separate it from "include", so a line such as '  #
    // include "x"' yields x. Lines without a pair of double quotes after the keyword yield an
    // empty name.
    std::string::size_type const hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 1, "#") != 0)
        return {};
    std::string::size_type const keyword = line.find_first_not_of(" \t", hash + 1);
    if (keyword == std::string::npos || line.compare(keyword, 7, "include") != 0)
        return {};
    std::string::size_type const open = line.find('"', keyword + 7);
    std::string::size_type const close =
        open == std::string::npos ? open : line.find('"', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

void checkFile(fs::path const& root, std::string const& file, Layer const& layer,
               std::vector<std::string>& violations)
{
    std::ifstream in(root / file);
    for (std::string line; std::getline(in, line);) {
        std::string const header = quotedInclude(line);
        if (header.empty())
            continue;
        std::string const target = resolve(root, file, header);
        if (target.empty() || allows(layer, target))
            continue;
        Layer const* targetLayer = layerOf(target);
        violations.push_back(file + ": #include \"" + header + "\" (" + layer.folder + " -> " +
                             (targetLayer ? targetLayer->folder : target) + ")");
    }
}

bool isSource(fs::path const& path)
{
    std::string const extension = path.extension().string();
    return extension == ".cpp" || extension == ".h" || extension == ".def";
}

}  // namespace

std::vector<std::string> findLayerViolations(fs::path const& root)
{
    std::vector<std::string> violations;
    for (Layer const& top : layers()) {
        // Only folders without '/' are walked, since their recursive walk already covers the
        // nested layers; folders missing from the tree are skipped.
        if (top.folder.find('/') != std::string::npos || !fs::is_directory(root / top.folder))
            continue;
        for (fs::directory_entry const& entry :
             fs::recursive_directory_iterator(root / top.folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path()))
                continue;
            std::string const file = entry.path().lexically_relative(root).generic_string();
            // layerOf cannot be null here: the file lies under top's folder, which is itself a
            // layer.
            checkFile(root, file, *layerOf(file), violations);
        }
    }
    return violations;
}
