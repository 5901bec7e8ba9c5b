#include "engine/app/TerminationSignals.h"

#include <csignal>
#include <initializer_list>

namespace eng {

namespace {

// Written only by the handler: the one state a signal handler may safely touch.
volatile std::sig_atomic_t pendingSignal = 0;
bool installed = false;

extern "C" void OnTerminationSignal(int signal) {
    pendingSignal = signal;
}

}  // namespace

void TerminationSignals::Install() {
    if (installed) {
        return;
    }
    installed = true;
    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // The handler runs once; a second signal takes the default action.
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

int TerminationSignals::Pending() {
    return pendingSignal;
}

const char* TerminationSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace eng
