/*
 * Entry point of quorvex: main hands run to KX_Main. run reserves heap and handles the -trace and
 * -ver words. It then drives a XanApp built with setup_checks through KX_Driver, and returns the
 * driver's status passed through U_endRun.
 */
#include "foundation/U_BPtr.h"
#include "foundation/U_Heap.h"
#include "frame/KX_App.h"
#include "frame/KX_Driver.h"
#include "reports/standard/Setup.h"
#include "reports/standard/Trace.h"
#include "reports/standard/XanApp.h"

#include <cstddef>

namespace {

char const banner[] =
    "Quorvex 1.3 Nov  9 2012 for Unix\n"
    "Standard report generator for the analyser's result files\n";

int run(int argc, char const** argv)
{
    // The model of a large result set takes hundreds of megabytes: room for a gigabyte of it.
    U_prepareHeap(std::size_t(1) << 30);
    if (Trace::readMainWords(argc, argv, "1.3"))
        return 0;
    Trace& trace = do_trace();
    int status;
    {
        // The inner scope releases the second handle as soon as the driver returns. The
        // application itself goes only when this outer scope ends, after "Finished" is traced.
        U_BPtr<KX_App> app(new XanApp(banner, setup_checks));
        {
            U_BPtr<KX_App> const driven = app;
            // argc - 1 and argv + 1 leave out the program name, so the driver sees only the
            // arguments.
            status = KX_Driver(argc - 1, argv + 1, driven);
        }
        trace.writeln("Finished");
        trace.set_trace_off();
    }
    return U_endRun(status);
}

}  // namespace

int main(int argc, char const** argv)
{
    return KX_Main(argc, argv, run);
}
