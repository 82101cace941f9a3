#include "game/Game.h"
#include "platform/app/Application.h"

int main(int argc, char** argv) { return platform::RunApplication(argc, argv, game::RegisterContent); }
