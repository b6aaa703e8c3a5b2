#pragma once

#include "foundation/U_String.h"

#include <vector>

// The metric requests of the Code Review report, made at set-up before any result file is read.
// The Files and Functions sections read "STTPP" and "STLIN" whatever the lists name.
class CodeRev_MetricRecords {
public:
    CodeRev_MetricRecords() = delete;

    // Requests every code of the list, repeats included.
    static void setup(std::vector<U_String>& metrics);
    // Requests "STLIN" and then "STTPP" unless a list given to setup held it.
    static void setupDefault();

    static bool gotSTLIN;
    static bool gotSTTPP;
};
