#pragma once

namespace eng {

// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into a quit request
// that the frame loop takes at its next frame, so that the game ends through its normal quit
// (and its quit save) rather than being cut off. A second signal of the same kind while the
// quit runs ends the program at once, as it would without the handler.
class TerminationSignals {
  public:
    TerminationSignals() = delete;

    // Installs the handlers; calling it again does nothing.
    static void Install();
    // The signal received since the handlers were installed, else 0.
    static int Pending();
    // "SIGTERM", "SIGINT", "SIGHUP", else the number.
    static const char* Name(int signal);
};

}  // namespace eng
