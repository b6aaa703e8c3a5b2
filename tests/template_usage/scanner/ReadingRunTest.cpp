#include "P_Driver.h"
#include "anlsrslt/postanalysis/PostAnalysisTestSupport.h"
#include "postanalysis.h"
#include "support/GlobalState.h"
#include "template_usage/scanner/Zdata.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class ScannerDriver final : public P_Driver {
public:
    explicit ScannerDriver(SetupCallback setup) : P_Driver("ScannerDriver 1.0", setup) {}
};

void collectHeaders()
{
    Zdata::initialise_ZdataEnd();
}

void setup(U_BPtr<C_CmdArgs> const&, P_DriverBase::AnalysisType const&)
{
    Zdata::initialise_ZdataSetup();
    PI_configureOnEnd(&collectHeaders);
}

Names tail(Names const& list, std::size_t from)
{
    return Names(list.begin() + static_cast<long>(from), list.end());
}

// The reader's registrations and stores last for the process, so the one run of this executable
// covers sources, the cross-module file, the preprocessed-file name and the headers together.
TEST(ScannerReadingRun, ListsTheRunsSourcesAndTheHeadersOfItsIncludeRelations)
{
    xantest::ScopedEnv const language("LANG", "ja_JP.UTF-8");
    xantest::ScopedGlobalState const state;
    postanalysistest::ProductEnvironment const environment;
    std::string const here = fs::canonical(".").string();
    // The cross-module file's name is given in the local encoding (UTF-8) and becomes EUC-JP
    // bytes inside the run, the encoding of every source name.
    std::string const crossLocal = "proj-\xe3\x81\x82";
    std::string const crossInternal = here + "/proj-\xa4\xa2";
    fs::create_directories("sys");
    auto const quoted = [&](char const* name) { return "\"" + here + "/" + name + "\""; };
    auto const include = [&](char const* includer, char const* included) {
        return "<R>I " + quoted(includer) + " " + quoted(included) + " 1 -\n";
    };
    xantest::writeFile("a.c", "");
    xantest::writeFile("b.c", "");
    xantest::writeFile("a.c.met",
                       include("a.c", "z.h") + include("a.c", "a.h") + include("a.c", "sys/io.h"));
    xantest::writeFile("b.c.met", include("b.c", "a.h") + include("b.c", "m.h") +
                                      include("a.h", "z.h") + include("b.c", "a.h"));
    std::size_t const all = Zdata::get_all_source_filenames().size();
    std::size_t const only = Zdata::get_src_filenames().size();
    std::size_t const headers = Zdata::get_hdr_filenames().size();
    {
        ScannerDriver driver(&setup);
        U_BPtr<C_CmdArgs> const args =
            postanalysistest::makeCmdArgs({"-debug", "null_metric_output", "-quiet", here + "/sys",
                                           "a.c", "b.c", "-cmaf", crossLocal});
        args->process(driver.getOrphanHandler());
        driver.setCmdArgs(args);
        testing::internal::CaptureStdout();
        EXPECT_EQ(driver.exec(), 0);
        testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(tail(Zdata::get_src_filenames(), only), (Names{here + "/a.c", here + "/b.c"}));
    // Headers follow the walk of the stored relations: by including file in the order first
    // read, then in the order of their records; each once, the quiet one left out.
    Names const included{here + "/z.h", here + "/a.h", here + "/m.h"};
    Names expected{here + "/a.c", here + "/b.c", crossInternal};
    expected.insert(expected.end(), included.begin(), included.end());
    EXPECT_EQ(tail(Zdata::get_all_source_filenames(), all), expected);
    EXPECT_EQ(tail(Zdata::get_hdr_filenames(), headers), included);
    EXPECT_EQ(Zdata::cmd_line_cfile, crossInternal);
    EXPECT_EQ(Zdata::cmd_line_pp_file, here + "/" + crossLocal + ".i");
}

}  // namespace
