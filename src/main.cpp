#include "content/bikes/BikeDesigns.h"
#include "game/Game.h"
#include "platform/app/Application.h"
#include "scenes/InGameScene.h"

int main(int argc, char** argv) {
  // --level 99 or --bike 9 is a bad command line, not a race on level 1.
  const platform::ContentCounts counts{game::InGameScene::kLevelCount, game::BikeDesigns::kCount};
  return platform::RunApplication(argc, argv, game::RegisterContent, counts);
}
