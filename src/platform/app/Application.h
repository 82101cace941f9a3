#pragma once

#include "platform/app/AppOptions.h"

namespace platform {

class Engine;
using ContentRegistration = void (*)(Engine&);

// Parses the command line, sets up the engine and its systems, registers the game's content
// and runs the frame loop. Returns the process exit status (2 for a bad command line, --level
// and --bike checked against counts, or a windowed start with no display).
int RunApplication(int argc, char** argv, ContentRegistration registerContent, ContentCounts counts = {});

}  // namespace platform
