#pragma once

#include "reports/writer/XMLFormat.h"
#include "support/GlobalState.h"
#include "support/TestFiles.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace writertest {

inline void installProduct(char const* product)
{
    xantest::installBareProduct(product);
}

using xantest::splitLines;
using xantest::xmlProblem;

// A writer on a fresh output directory; `section` writes one section through the writer and
// returns the lines between the prologue and the closing tag, after checking that the whole
// file is well-formed XML.
class WriterTest : public testing::Test {
protected:
    void SetUp() override;

    std::vector<std::string> section(std::function<void(XMLFormat&)> const& content);
    std::string sectionBody(std::function<void(XMLFormat&)> const& content);
    std::string fileOf(std::string const& title) const;

    xantest::ScopedGlobalState m_state;
    xantest::TempDir m_dir;
    std::unique_ptr<XMLFormat> m_writer;
};

// Switches the whole process to a German locale, whose decimal separator is a comma, for the
// scope. The locale is made once with localedef in a directory of the test's own, so the cases run
// where none is installed; active() is false where none can be made.
class ScopedDecimalCommaLocale {
public:
    ScopedDecimalCommaLocale();
    ~ScopedDecimalCommaLocale();
    ScopedDecimalCommaLocale(ScopedDecimalCommaLocale const&) = delete;
    ScopedDecimalCommaLocale& operator=(ScopedDecimalCommaLocale const&) = delete;

    bool active() const { return m_active; }

private:
    std::string m_saved;
    std::optional<xantest::ScopedEnv> m_localePath;
    bool m_active;
};

// Hostile texts for every text-taking operation: quotes, mark-up characters, control bytes,
// EUC-JP text and EUC-JP text cut inside a character.
std::vector<std::string> const& hostileTexts();

}  // namespace writertest
