// Haul Home: the command line opens the game.

#include "game/CommandLine.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
    // First of all, so that a SIGINT, SIGTERM or SIGHUP during start-up also ends the program cleanly (the
    // frame loop sees it before its first frame).
    hh::InstallTerminationHandlers();
    return hh::RunCommandLine(argc, argv);
}
