#pragma once

namespace platform {

class Engine;
using ContentRegistration = void (*)(Engine&);

// Parses the command line, sets up the engine and its systems, registers the game's content
// and runs the frame loop. Returns the process exit status.
int RunApplication(int argc, char** argv, ContentRegistration registerContent);

}  // namespace platform
