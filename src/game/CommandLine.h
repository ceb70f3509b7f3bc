#pragma once
// The program's command line: the table of flags, the rules between them, and the launch they make.

namespace hh {

// Reads the flags, then opens the game (or the bot's seeds) as they ask; the program's exit code.
// --help and --version print and end with success.
int RunCommandLine(int argc, char** argv);

}  // namespace hh
