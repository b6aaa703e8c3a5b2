#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One include that crosses the layering, as "file: #include "header" (layer -> layer)".
std::vector<std::string> findLayerViolations(std::filesystem::path const& root);
