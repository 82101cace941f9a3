/*
 * Turns a finish time into a medal and pays the level's one-off medal bonuses into the wallet.
 * Earned and ToNext work from the times alone, while Submit reads and writes two stored numbers
 * per level: the best medal and a bit mask of the bonuses paid. Payment goes by the mask and not
 * by the best medal, so a repeated medal adds no coins once its bit is set.
 */
#include "progress/Medals.h"

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "progress/CoinWallet.h"

namespace game {
namespace {

// The one-off bonuses, as a share of the level's reward for a win.
constexpr int kBonusPercent[] = {0, 20, 40, 80};
constexpr int kAllPaid = 0b111;

// Bronze, 1, gives bit 0 and gold, 3, gives bit 2. The medal must not be none, which would shift
// by -1; Submit returns before its loop in that case.
int Bit(Medal medal) { return 1 << (static_cast<int>(medal) - 1); }

}  // namespace

Medal Medals::Earned(int timeMs, const MedalTimes& times) {
  if (times.goldMs && timeMs <= *times.goldMs) return Medal::gold;
  if (times.silverMs && timeMs <= *times.silverMs) return Medal::silver;
  return Medal::bronze;
}

std::optional<Medals::Next> Medals::ToNext(int timeMs, const MedalTimes& times) {
  const Medal won = Earned(timeMs, times);
  if (won == Medal::gold) return std::nullopt;
  // From bronze, silver is next when the level has a silver time; a level without one goes
  // straight for gold.
  if (won == Medal::bronze && times.silverMs) return Next{Medal::silver, timeMs - *times.silverMs};
  // Reached from silver, or from bronze on a level without a silver time. The gap is above zero
  // here, since Earned gives gold to an equal time: 61500 ms against 60000 leaves 1500.
  if (times.goldMs) return Next{Medal::gold, timeMs - *times.goldMs};
  return std::nullopt;
}

// Multiplies in long long so that a large reward cannot overflow before the division, which drops
// fractions: silver on a reward of 333 is 333 * 40 / 100 = 133. A negative reward counts as 0, and
// the result stops at 1000000.
int Medals::Bonus(Medal medal, int levelReward) {
  const long long coins =
      static_cast<long long>(levelReward < 0 ? 0 : levelReward) * kBonusPercent[static_cast<int>(medal)] / 100;
  return coins > 1000000 ? 1000000 : static_cast<int>(coins);
}

std::string Medals::KeyOfBest(int level) { return "medalBest_L" + std::to_string(level); }

std::string Medals::KeyOfPaid(int level) { return "medalPaid_L" + std::to_string(level); }

Medal Medals::Best(int level) {
  const int value = platform::PreferenceStore::Current().GetInt(KeyOfBest(level), 0);
  return value >= 1 && value <= 3 ? static_cast<Medal>(value) : Medal::none;
}

Medals::Award Medals::Submit(int level, Medal medal, int levelReward) {
  auto& store = platform::PreferenceStore::Current();
  Award award;
  award.medal = medal;
  award.previousBest = Best(level);
  if (medal == Medal::none) return award;
  if (medal > award.previousBest) store.SetInt(KeyOfBest(level), static_cast<int>(medal));

  const int stored = store.GetInt(KeyOfPaid(level), 0);
  int paid = stored >= 0 && stored <= kAllPaid ? stored : 0;
  // Walks up from bronze so that skipped medals are paid too. Gold with only bronze paid (mask 1)
  // and a reward of 500 adds 200 for silver and 400 for gold, and leaves the mask at 7.
  for (int m = static_cast<int>(Medal::bronze); m <= static_cast<int>(medal); ++m) {
    if ((paid & Bit(static_cast<Medal>(m))) != 0) continue;
    paid |= Bit(static_cast<Medal>(m));
    award.bonusCoins = CoinWallet::SaturatingAdd(award.bonusCoins, Bonus(static_cast<Medal>(m), levelReward));
  }
  // The paid marks first: a crash between the two writes loses a bonus, never pays one twice.
  if (paid != stored) store.SetInt(KeyOfPaid(level), paid);
  if (award.bonusCoins > 0) {
    CoinWallet::AddCoins(award.bonusCoins);
    platform::Log::Info("medal: " + std::string(Name(medal)) + " on level " + std::to_string(level) + " pays " +
                        std::to_string(award.bonusCoins));
  }
  return award;
}

const char* Medals::Name(Medal medal) {
  switch (medal) {
    case Medal::gold: return "GOLD";
    case Medal::silver: return "SILVER";
    case Medal::bronze: return "BRONZE";
    case Medal::none: break;
  }
  return "";
}

}  // namespace game
