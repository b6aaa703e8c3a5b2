/*
 * Checks that VersionRequest prints its banner when a word after the first starts with "-ver" in
 * any case. Shorter words such as "-ve", a second dash, or a different order of letters do not
 * trigger it, and neither does the first word alone. The banner is printed only once per process,
 * whether VersionRequest or PrintVersion asks first. That is why expectOutput runs each case in
 * its own death-test child, where the once-only state starts fresh.
 */
#include "foundation/U_VersionRequest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The banner is printed once per process, so every case runs in a child of its own and exits
// with 0 only when standard output held exactly the expected text.
void expectOutput(std::function<void()> const& run, std::string const& expected)
{
    auto const child = [&] {
        testing::internal::CaptureStdout();
        run();
        std::cout.flush();
        std::string const written = testing::internal::GetCapturedStdout();
        // The captured text is also written to standard error in brackets, so the death-test
        // report shows what the child wrote when its exit code is wrong.
        std::cerr << "[" << written << "]";
        std::exit(written == expected ? 0 : 1);
    };
    EXPECT_EXIT(child(), testing::ExitedWithCode(0), "");
}

void request(std::vector<char const*> words)
{
    VersionRequest(static_cast<int>(words.size()), words.data(), "quorvex version 1.0\n");
}

TEST(VersionRequestDeathTest, WordsBeginningWithVerInAnyCaseRequestTheBanner)
{
    for (char const* word : {"-version", "-VER", "-Verbose", "-verx"}) {
        SCOPED_TRACE(word);
        expectOutput([word] { request({"brixpp", word}); }, "quorvex version 1.0\n");
    }
}

TEST(VersionRequestDeathTest, OtherWordsAndTheProductWordDoNotRequestIt)
{
    // The lone "-version" is the first word, so it is never looked at.
    for (auto const& words : std::vector<std::vector<char const*>>{
             {"-version"}, {"brixpp", "-ve", "--version", "-ev"}}) {
        expectOutput([words] { request(words); }, "");
    }
}

TEST(VersionRequestDeathTest, BannerIsPrintedOnceHoweverOftenItIsAskedFor)
{
    expectOutput(
        [] {
            request({"brixpp", "-ver", "-version", "-VERSION"});
            PrintVersion("quorvex version 1.0\n");
            PrintVersion("again\n");
        },
        "quorvex version 1.0\n");
    expectOutput(
        [] {
            // A banner holding percent signs comes out exactly as given. The later request then
            // prints nothing, because the banner is already out.
            PrintVersion("100% %s %d\n");
            request({"brixpp", "-ver"});
        },
        "100% %s %d\n");
}

}  // namespace
