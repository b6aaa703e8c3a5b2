#include "frame/KX_Driver.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <iostream>
#include <new>
#include <sstream>

#include "foundation/U_Exception.h"
#include "foundation/U_FileStat.h"
#include "foundation/U_VersionRequest.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ConfigurationException.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_FatalSignalRemoval.h"
#include "options/C_Options.h"

namespace {

// Where users send problem reports; a placeholder until the product has a support address.
char const notifyAddress[] = "support@example.com";

struct SignalText {
    int signal;
    char const* text;
};

// The signals by which a user, a timer, a resource limit or a fault ends the process; each ends the
// run alike. SIGXFSZ is not one of them: see installHandlers.
SignalText const signalTexts[] = {
    {SIGUSR1, "SIGUSR1)\n"},     {SIGHUP, "SIGHUP)\n"},   {SIGINT, "SIGINT)\n"},
    {SIGQUIT, "SIGQUIT)\n"},     {SIGABRT, "SIGABRT)\n"}, {SIGILL, "SIGILL)\n"},
    {SIGFPE, "SIGFPE)\n"},       {SIGBUS, "SIGBUS)\n"},   {SIGSEGV, "SIGSEGV)\n"},
    {SIGTERM, "SIGTERM)\n"},     {SIGXCPU, "SIGXCPU)\n"}, {SIGALRM, "SIGALRM)\n"},
    {SIGVTALRM, "SIGVTALRM)\n"}, {SIGPROF, "SIGPROF)\n"}, {SIGUSR2, "SIGUSR2)\n"},
};

std::atomic<void (*)()> fatalSignalFlush{nullptr};

// Signal-safe: write() only, results ignored since nothing can be done about them here.
void writeText(char const* text)
{
    ssize_t const written = write(2, text, std::strlen(text));
    static_cast<void>(written);
}

void writeLine(char const* text)
{
    std::cerr << text << '\n' << std::flush;
}

void writeNotifyRequest()
{
    std::cerr << "Please notify Velmora <" << notifyAddress << ">\n" << std::flush;
    writeLine("attaching a code example that causes the problem, if possible.");
}

int reportAllocationFailure(std::bad_alloc const& failure, int status)
{
    std::cerr << "A system allocation exception (: " << failure.what() << ") was detected.\n"
              << std::flush;
    writeNotifyRequest();
    return status;
}

[[noreturn]] void throwConfigurationError(char const* text)
{
    throw C_ConfigurationException(U_String(text));
}

U_BPtr<C_CmdArgs> makeCommandLine(int count, char const** words)
{
    if (count <= 0)
        throwConfigurationError("ERROR: No product name specified.\n");
    U_String const product =
        U_FileStat::getBasename(U_FileStat::getNormalisedFilename(U_String(words[0])));
    U_BPtr<C_CmdArgs> args(new C_CmdArgs(product.c_str(), count - 1, words + 1));
    if (!args->isValidProduct())
        throwConfigurationError("ERROR: Invalid product name specified.\n");
    if (C_ProductConfigs::getBinDirectory(*args).empty()) {
        std::ostringstream text;
        text << "\nERROR: " << C_ProductConfigs::getBinEnvVariable(*args)
             << " environment variable not found\n";
        throw C_ConfigurationException(text.str());
    }
    return args;
}

int run(int count, char const** words, KX_App& app)
{
    installHandlers(handleFatalSignal);
    U_BPtr<C_CmdArgs> args = makeCommandLine(count, words);
    args->process(app.getOrphanHandler());
    if (C_getArgVersion(args->getOptions()))
        PrintVersion(app.getVersion());
    app.setCmdArgs(args);
    args = nullptr;
    return app.exec();
}

}  // namespace

int KX_Driver(int count, char const** words, U_BPtr<KX_App> app)
{
    VersionRequest(count, words, app->getVersion());
    try {
        return run(count, words, *app);
    } catch (C_ConfigurationException const& e) {
        std::cerr << e.what();
        int const status = e.isReturnCodeSet() ? e.getReturnCode() : app->getConfigurationError();
        std::cerr.flush();
        app->usage();
        return status;
    } catch (U_AssertException const&) {
        return app->getUtilExceptionError();
    } catch (U_StatusException const& e) {
        writeLine(e.what());
        return e.getStatus();
    } catch (U_UserException const& e) {
        writeLine(e.what());
        return app->getUtilExceptionError();
    } catch (U_Exception const& e) {
        std::cerr << "An internal exception occured: ";
        writeLine(e.what());
        return app->getUtilExceptionError();
    } catch (std::bad_alloc const& e) {
        return reportAllocationFailure(e, app->getSystemError());
    } catch (std::exception const& e) {
        std::cerr << "A system exception (" << e.what() << ") was detected.\n" << std::flush;
        writeNotifyRequest();
        return app->getExceptionError();
    } catch (...) {
        writeLine("An unrecognised exception was detected.");
        writeNotifyRequest();
        return app->getExceptionError();
    }
}

int KX_Main(int argc, char const** argv, int (*body)(int argc, char const** argv))
{
    try {
        return body(argc, argv);
    } catch (std::bad_alloc const& e) {
        return reportAllocationFailure(e, KX_App::systemError);
    }
}

sigset_t fatalSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (SignalText const& entry : signalTexts)
        sigaddset(&signals, entry.signal);
    return signals;
}

void installHandlers(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    // A second signal waits while the handler writes the open section out and removes the
    // temporary files: the handler ends the process, so it never comes.
    action.sa_mask = fatalSignals();
    for (SignalText const& entry : signalTexts)
        sigaction(entry.signal, &action, nullptr);
    // A write past the file-size limit then fails with EFBIG, and the run ends through its own
    // handling of a failed write, with a message, instead of being killed in the middle of a line.
    std::signal(SIGXFSZ, SIG_IGN);
}

void writeMsgForSignal(int signal)
{
    writeText("Caught signal: (");
    for (SignalText const& entry : signalTexts)
        if (entry.signal == signal)
            writeText(entry.text);
    writeText("Please contact Velmora.\n");
}

void installFatalSignalFlush(void (*flush)())
{
    fatalSignalFlush.store(flush);
}

void handleFatalSignal(int signal)
{
    if (void (*const flush)() = fatalSignalFlush.load())
        flush();
    KX_FatalSignalRemoval::removeAll();
    writeMsgForSignal(signal);
    _exit(19);
}
