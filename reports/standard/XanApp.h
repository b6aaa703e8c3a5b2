#pragma once

#include "P_Driver.h"

// The application of quorvex: the reading layer's driver with the report set-up, the help and
// the usage synopsis.
class XanApp : public P_Driver {
public:
    XanApp(U_String banner, SetupCallback setup);
    ~XanApp() override;

    int exec() override;
    void usage() const override;
};
