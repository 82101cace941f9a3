/*
 * Keeps the garage card in step with Upgrade::_instance by polling it each frame. Update has two
 * separate guards: a new bike index rewrites the name, style and bars, while a new PriceNote
 * string rewrites the price tag, that string standing for the tag's whole state.
 */
#include "progress/GarageInfo.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "progress/Upgrade.h"

namespace game {

std::string GarageInfo::PriceNote(bool isOwned, int price, int coins) {
  if (isOwned) return "OWNED";
  if (coins >= price) return "";
  // With a price of 500 and 450 coins this gives "NEED 50 MORE". A negative balance counts as 0,
  // so the shortfall never exceeds the price.
  return "NEED " + std::to_string(price - std::max(coins, 0)) + " MORE";
}

void GarageInfo::Update() {
  const Upgrade* garage = Upgrade::_instance ? Upgrade::_instance.Get() : nullptr;
  if (garage == nullptr) return;
  const int index = garage->bikeIndex;
  // An index outside the list leaves the last bike's details on the card.
  if (index != shownIndex && index >= 0 && index < static_cast<int>(bikes.size())) {
    shownIndex = index;
    const Bike& bike = bikes[static_cast<std::size_t>(index)];
    if (nameText) nameText->text = bike.name;
    if (styleText) styleText->text = bike.style;
    const std::pair<platform::Ref<platform::Image>*, float> bars[] = {
        {&speedFill, bike.speed}, {&gripFill, bike.grip}, {&weightFill, bike.weight}};
    for (const auto& [fill, value] : bars) {
      // Even a value near zero keeps a visible stub: at barWidth 100, 0.02 draws 5 units and 1.3
      // draws 100.
      if (*fill) (*fill)->size.x = barWidth * std::clamp(value, 0.05f, 1.0f);
    }
  }
  const bool isOwned = garage->IsOwned(index);
  const std::string note = PriceNote(isOwned, garage->vehicleCost, garage->totalCoins);
  // shownNote starts as "?", which PriceNote never returns, so the first pass always fills the
  // tag.
  if (note != shownNote) {
    shownNote = note;
    if (priceNote) priceNote->text = note;
    if (priceLine) priceLine->SetActive(!isOwned);
    // Alone on the tag for an owned bike, under the price otherwise.
    if (priceNote) priceNote->SetAnchoredPosition({0.0f, isOwned ? ownedNoteY : noteY});
    if (priceNote) priceNote->fontSize = isOwned ? 40.0f : 28.0f;
    if (priceNote)
      priceNote->color =
          note.starts_with("NEED") ? platform::Color::FromRgb(0xD8392B) : platform::Color::FromRgb(0x2E9B45);
    // Still pressable: a press without the coins only clicks, as the garage says.
    if (buyButton) {
      // Only a bike that is not owned and can be paid for has an empty note; "OWNED" dims the
      // button too.
      const bool canAfford = note.empty();
      buyButton->normalColor = canAfford ? platform::Color{1, 1, 1, 1} : platform::Color{0.55f, 0.55f, 0.6f, 1.0f};
    }
  }
}

}  // namespace game
