#pragma once

#include <signal.h>

// While it lives, this thread holds every signal sent to it or to the process (an interrupt, a
// termination, SIGUSR1): one that comes meanwhile waits until it goes, and threads started
// meanwhile hold them for good. The signals of a fault of the thread itself are never held: the
// system kills a process whose faulting thread holds one, without its handler, so that a fault
// inside the scope would leave what the handler writes out unwritten and the temporary files in
// place.
class KX_SentSignalsHeld {
public:
    KX_SentSignalsHeld() noexcept;
    ~KX_SentSignalsHeld();
    KX_SentSignalsHeld(KX_SentSignalsHeld const&) = delete;
    KX_SentSignalsHeld& operator=(KX_SentSignalsHeld const&) = delete;

private:
    sigset_t m_before;
};
