#include "frame/KX_SentSignalsHeld.h"

#include <pthread.h>

namespace {

// The signals the system sends to the thread at fault.
constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

}  // namespace

KX_SentSignalsHeld::KX_SentSignalsHeld() noexcept
{
    sigset_t held;
    sigfillset(&held);
    for (int signal : faultSignals)
        sigdelset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &m_before);
}

KX_SentSignalsHeld::~KX_SentSignalsHeld()
{
    ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
}
