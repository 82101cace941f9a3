#include "game/Game.h"
#include "platform/app/Application.h"

int main(int argc, char** argv) {
  // --level 99 or --bike 9 is a bad command line, not a race on level 1.
  return platform::RunApplication(argc, argv, game::RegisterContent, game::ContentCounts());
}
