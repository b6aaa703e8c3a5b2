/*
 * Installs a bare product on every call, but builds the scanner's table only once per process
 * through a function-local static.
 */
#include "TemplateTestSupport.h"

#include "support/GlobalState.h"
#include "template_usage/scanner/Zparse.h"

namespace tutest {

void installProduct(char const* product)
{
    xantest::installBareProduct(product);
    static bool const table = (Zparse::initialise_Zparse(), true);
    (void)table;
}

}  // namespace tutest
