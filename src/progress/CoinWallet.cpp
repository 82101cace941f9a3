/*
 * Reads and updates the progress held in the preference store and keeps no copy, so each call
 * works from the stored value. AddCoins is the only writer here; the other methods repair what
 * they read in the returned value alone.
 */
#include "progress/CoinWallet.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "menus/Menu.h"
#include "menus/SettingsHCT.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "progress/GameEnum.h"
#include "progress/LevelComplete.h"
#include "progress/LevelFail.h"
#include "progress/LevelSelection.h"
#include "progress/Upgrade.h"

namespace game {

int CoinWallet::SaturatingAdd(int a, int b) {
  // Two ints cannot overflow a 64-bit sum, so the clamp sees the true total: 2147483647 + 1 stays
  // 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int CoinWallet::Balance() { return platform::PreferenceStore::Current().GetInt(GameEnum::totalCoins); }

std::string CoinWallet::OwnedBikes(int bikeCount) {
  const std::string stored = platform::PreferenceStore::Current().GetString(GameEnum::vehiclePurchased);
  // The result has the asked length whatever is stored: "01x" for four bikes reads as "1100". A
  // negative count becomes 0 here, as the cast would turn it into a huge length.
  std::string owned(static_cast<std::size_t>(std::max(bikeCount, 0)), '0');
  for (std::size_t i = 0; i < owned.size() && i < stored.size(); ++i) {
    if (stored[i] == '1') owned[i] = '1';
  }
  if (!owned.empty()) owned[0] = '1';
  if (stored != owned && !stored.empty()) {
    platform::Log::Warning("progress: owned-bike string '" + stored + "' read as '" + owned + "'");
  }
  return owned;
}

int CoinWallet::LevelUnlocked() {
  return std::max(platform::PreferenceStore::Current().GetInt(GameEnum::levelUnlocked), 1);
}

void CoinWallet::AddCoins(int coins) {
  auto& store = platform::PreferenceStore::Current();
  const int total = SaturatingAdd(store.GetInt(GameEnum::totalCoins), coins);
  // Stored before the refreshes below, because page labels read the balance back from the store.
  store.SetInt(GameEnum::totalCoins, total);
  platform::Log::Info("coins: total " + std::to_string(total));
  if (Menu::_instance) Menu::_instance->UpdateCoinText();
  if (LevelSelection::_instance) LevelSelection::_instance->UpdateCoinText();
  if (SettingsHCT::_instance) SettingsHCT::_instance->UpdateCoinText();
  if (Upgrade::_instance) Upgrade::_instance->UpdateCoinText();
  if (LevelComplete::_instance) LevelComplete::_instance->UpdateCoinText(coins);
  if (LevelFail::_instance) LevelFail::_instance->UpdateCoinText();
}

}  // namespace game
