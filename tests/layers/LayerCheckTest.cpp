/*
 * Runs the layer check on the real source tree, adding one failure per reported include. It also
 * checks a small tree built in a temporary directory, whose expected result pins down path
 * resolution and layer matching.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "LayerCheck.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

void write(fs::path const& path, std::string const& text)
{
    // Parent folders are created first because each fake file sits inside nested layer folders.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

}  // namespace

TEST(LayerCheck, TheTreeKeepsItsLayers)
{
    std::vector<std::string> const violations = findLayerViolations(XAN_SOURCE_DIR);
    for (std::string const& violation : violations)
        ADD_FAILURE() << violation;
}

TEST(LayerCheck, FindsIncludesThatCrossLayers)
{
    xantest::TempDir dir;
    fs::path const root = dir.path();
    write(root / "foundation/U_A.h", "#pragma once\n");
    write(root / "frame/C_B.h", "#include \"foundation/U_A.h\"\n");
    write(root / "anlsrslt/include/M_C.h", "#include \"frame/C_B.h\"\n");
    write(root / "anlsrslt/files/R_D.h", "#include \"M_C.h\"\n");
    write(root / "foundation/U_E.cpp", "#include \"frame/C_B.h\"\n");
    // Of X.cpp's three includes, "M_C.h" resolves through anlsrslt/include/ and the indented
    // "R_D.h" matches no file, so only "files/R_D.h", found under anlsrslt/, is reported.
    write(root / "reports/writer/X.cpp",
          "#include \"M_C.h\"\n#include \"files/R_D.h\"\n  #  include \"R_D.h\"\n");
    std::vector<std::string> const expected = {
        "foundation/U_E.cpp: #include \"frame/C_B.h\" (foundation -> frame)",
        "reports/writer/X.cpp: #include \"files/R_D.h\" (reports -> anlsrslt)",
    };
    std::vector<std::string> found = findLayerViolations(root);
    // Sorted because the order of directory iteration is unspecified.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}
