#pragma once

// The opponent lobby: plays out finding a rider online, though no other rider takes part and no
// network is used. From its start: a spinner turns and the label runs "CONNECTING" dots for a
// whole number of seconds drawn from 3 to 14; then a random picture of "aiicons" and a random
// name from the names resource appear, and after the dots' next full cycle the label reads
// "CONNECTED." in green. Everything runs on game time and stands still while the game is paused.
// Runs once per start; deactivating the panel ends it.
//
// The drawn opponent rides: in a race it is handed to RaceRecords with one of the level's bundled
// recorded runs (RivalRuns, the skill from the name), and rivalTxt says "rival run" under the name.
//
// A retry of the level (GameManager::isRetry, which skips the intro flight) is a rematch: the same
// opponent, connected at once, so the short countdown still brings the rival onto the track. The
// race controller sets up before the lobby starts (it is built first).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Texture.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class OnlinePlayerDetails : public platform::Component {
 public:
  static constexpr int kMinDelayS = 3;
  static constexpr int kMaxDelayS = 15;  // exclusive
  static constexpr float kSpinDegreesPerS = 500.0f;
  static constexpr const char* kPictureSet = "aiicons";

  std::string name;
  platform::Ref<platform::Image> profilePic;
  platform::Ref<platform::GameObject> loadingImg;
  platform::Ref<platform::Text> connectingTxt;
  platform::Ref<platform::Text> nameTxt;
  platform::Ref<platform::Text> rivalTxt;  // shown once the opponent rides a recorded run
  bool rotate = false;
  std::vector<platform::TexturePtr> profilePicArray;
  std::vector<platform::TexturePtr> profilePicList;
  std::vector<std::string> opponentNamesList;
  std::string opponentNames;  // the names resource's text, as loaded
  // Names resource
  std::string resourcesNameTxtFile = "ainames";
  bool isConnected = false;

  // A whole number of seconds from 3 to 14, from the engine's random source.
  static int DrawConnectDelay();

  void LoadAllInitially();
  platform::Routine LoadLoadingImg(float delay);
  platform::Routine ConnectingEffect();
  void GenerateRandomProfilePics();
  void GenerateRandomProfileNames();
  // Puts the drawn opponent on the track as a ghost (no race or no run: nothing happens).
  void RideOpponent();
  int opponentIndex() const { return nameIndex; }
  bool isRematch() const { return rematch; }

  // The last opponent drawn in a race: its level, name and picture (-1: none).
  inline static int lastLevel = 0;
  inline static int lastName = -1;
  inline static int lastPicture = -1;

  // The lines of a text as a line reader gives them: "\n" or "\r\n" ends a line, a final line
  // break opens no further line, an empty line is an empty entry.
  static std::vector<std::string> Lines(const std::string& text);

 protected:
  void Start() override { LoadAllInitially(); }
  void Update() override;

 private:
  void SetLabel(const std::string& text) const;

  // A double: 0.3f is a hair over 0.3 s and would land each dot a frame late.
  double delayToDots = 0.3;
  int nameIndex = -1;
  bool rematch = false;
};

}  // namespace game
