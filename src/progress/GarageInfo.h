#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

// The garage's card about the bike on show: its name, style and stat bars, and the price tag's
// state (owned; enough coins; "NEED n MORE" with the buy button greyed). Follows Upgrade::_instance
// every frame and changes the labels only when what they show changes.
class GarageInfo : public platform::Component {
 public:
  struct Bike {
    std::string name;
    std::string style;
    float speed = 0;  // 0..1 of the garage's best
    float grip = 0;
    float weight = 0;
  };
  std::vector<Bike> bikes;  // garage order

  platform::Ref<platform::Text> nameText;
  platform::Ref<platform::Text> styleText;
  platform::Ref<platform::Image> speedFill;
  platform::Ref<platform::Image> gripFill;
  platform::Ref<platform::Image> weightFill;
  float barWidth = 100.0f;                        // canvas units of a full bar
  platform::Ref<platform::Text> priceNote;        // under the price: "OWNED", "NEED 50 MORE", ""
  platform::Ref<platform::GameObject> priceLine;  // coin and price, hidden for an owned bike
  platform::Ref<platform::Button> buyButton;
  float noteY = 30.0f;       // the note's place under the price
  float ownedNoteY = 55.0f;  // and alone in the middle of the tag

  // What the note under the price says.
  static std::string PriceNote(bool isOwned, int price, int coins);

 protected:
  void Update() override;

 private:
  int shownIndex = -1;
  std::string shownNote = "?";
};

}  // namespace game
