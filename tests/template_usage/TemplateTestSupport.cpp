#include "TemplateTestSupport.h"

#include "foundation/U_BPtr.h"
#include "frame/C_CmdArgs.h"
#include "support/TestFiles.h"
#include "template_usage/scanner/Zparse.h"

#include <cctype>

namespace tutest {

void installProduct(char const* product)
{
    static xantest::TempDir bin;
    std::string variable = product;
    for (char& c : variable)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    xantest::ScopedEnv binVariable(variable + "BIN", bin.path());
    U_BPtr<C_CmdArgs> const args(new C_CmdArgs(product));
    args->assignToGlobalOptions();
    static bool const table = (Zparse::initialise_Zparse(), true);
    (void)table;
}

}  // namespace tutest
