#pragma once

#include "frame/KX_Driver.h"
#include "reports/standard/XanApp.h"
#include "support/RunProgram.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

// The body of a test that a run test starts as its own child: quorvex's application with the
// set-up given, on the words after "--", its status the child's. savedStdout is what
// silenceStdoutInChild returned.
[[noreturn]] inline void runQuorvexChild(int savedStdout, XanApp::SetupCallback setup)
{
    restoreStdout(savedStdout);
    std::vector<std::string> const words = childArguments();
    std::vector<char const*> texts;
    for (std::string const& word : words)
        texts.push_back(word.c_str());
    int status;
    {
        U_BPtr<KX_App> app(new XanApp("banner\n", setup));
        status = KX_Driver(static_cast<int>(texts.size()), texts.data(), app);
    }
    std::cout.flush();
    std::exit(status);
}
