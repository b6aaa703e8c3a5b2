#pragma once

#include "P_Driver.h"

namespace tessamor {

// The application of tessamor: the reading layer's driver with the template usage report's
// set-up, help and usage synopsis.
class XanApp : public P_Driver {
public:
    XanApp(U_String banner, SetupCallback setup);
    ~XanApp() override;

    int exec() override;
    void usage() const override;
    void help() const;
    void initRes();
};

// Parses the report options and registers the report's callbacks with the reading layer.
void setup_checks(U_BPtr<C_CmdArgs> const& args, P_DriverBase::AnalysisType const& type);

}  // namespace tessamor
