// Medals by time: what a finish wins, the time to the next one, and the one-off bonuses.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "progress/CoinWallet.h"
#include "progress/Medals.h"

namespace {

using game::Medal;
using game::Medals;
using game::MedalTimes;
using platform::PreferenceStore;

// One row: a finish, the level's times and the answers both lookups must give. shortByMs is
// compared only when a next medal exists, so the 0 in the other rows is filler.
struct TimeCase {
  int timeMs;
  MedalTimes times;
  Medal earned;
  std::optional<Medal> next;
  int shortByMs;
};

TEST(Medals, AFinishWinsBronzeAndTheTimesSilverAndGold) {
  // The gold time comes first, the silver time second.
  const MedalTimes both{40000, 46000};
  const TimeCase cases[] = {
      {39000, both, Medal::gold, std::nullopt, 0},
      {40000, both, Medal::gold, std::nullopt, 0},  // on the time wins it
      {40001, both, Medal::silver, Medal::gold, 1},
      {46000, both, Medal::silver, Medal::gold, 6000},
      {52500, both, Medal::bronze, Medal::silver, 6500},
      {52500, {40000, std::nullopt}, Medal::bronze, Medal::gold, 12500},  // no silver time: gold is next
      {41000, {std::nullopt, 46000}, Medal::silver, std::nullopt, 0},     // no gold time: nothing above
      {60000, {}, Medal::bronze, std::nullopt, 0},
  };
  for (const TimeCase& c : cases) {
    EXPECT_EQ(Medals::Earned(c.timeMs, c.times), c.earned) << c.timeMs;
    const std::optional<Medals::Next> next = Medals::ToNext(c.timeMs, c.times);
    // A mismatch ends the test here, because reading *c.next below needs both optionals to hold a
    // value.
    ASSERT_EQ(next.has_value(), c.next.has_value()) << c.timeMs;
    if (next) {
      EXPECT_EQ(next->medal, *c.next) << c.timeMs;
      // The gap runs to the next medal's own time: 52500 - 46000 = 6500 when silver is next, 52500
      // - 40000 = 12500 when gold is.
      EXPECT_EQ(next->shortByMs, c.shortByMs) << c.timeMs;
    }
  }
}

class MedalStore : public ::testing::Test {
 protected:
  // Runs before each test, so no medal or coin stored by one test reaches the next.
  void SetUp() override { PreferenceStore::OpenInMemory(); }
  void TearDown() override { PreferenceStore::CloseCurrent(); }
  PreferenceStore& Store() { return PreferenceStore::Current(); }
};

TEST_F(MedalStore, EachMedalOfALevelPaysItsBonusOnceAndTheBestIsKept) {
  const int reward = 500;
  const int bronze = Medals::Bonus(Medal::bronze, reward);
  const int silver = Medals::Bonus(Medal::silver, reward);
  const int gold = Medals::Bonus(Medal::gold, reward);
  // The three bonuses must differ, or paying one medal in place of another would go unnoticed
  // below.
  ASSERT_TRUE(bronze > 0 && bronze < silver && silver < gold);

  // A first finish at silver also pays the bronze it skipped.
  EXPECT_EQ(Medals::Submit(4, Medal::silver, reward).bonusCoins, bronze + silver) << "silver straight away";
  EXPECT_EQ(Medals::Submit(4, Medal::silver, reward).bonusCoins, 0);
  EXPECT_EQ(Medals::Submit(4, Medal::bronze, reward).bonusCoins, 0);
  EXPECT_EQ(Medals::Best(4), Medal::silver) << "a slower finish keeps the best";
  // Bronze and silver are already paid for level 4, so gold adds its own bonus alone. previousBest
  // is the medal held before this call.
  const Medals::Award award = Medals::Submit(4, Medal::gold, reward);
  EXPECT_EQ(award.bonusCoins, gold);
  EXPECT_EQ(award.previousBest, Medal::silver);
  EXPECT_EQ(Medals::Submit(4, Medal::gold, reward).bonusCoins, 0);
  EXPECT_EQ(Medals::Best(4), Medal::gold);
  EXPECT_EQ(Medals::Best(5), Medal::none) << "per level";
  EXPECT_EQ(Medals::Submit(5, Medal::gold, 100).bonusCoins,
            Medals::Bonus(Medal::bronze, 100) + Medals::Bonus(Medal::silver, 100) + Medals::Bonus(Medal::gold, 100));
  EXPECT_EQ(Medals::Submit(6, Medal::none, 100).bonusCoins, 0) << "no finish, no medal";
  // Submit credits the wallet itself, as nothing here adds coins. The total is three bonuses at
  // reward 500 for level 4 and three at 100 for level 5; the repeats and the missed medal add
  // nothing.
  EXPECT_EQ(game::CoinWallet::Balance(), bronze + silver + gold + Medals::Bonus(Medal::bronze, 100) +
                                             Medals::Bonus(Medal::silver, 100) + Medals::Bonus(Medal::gold, 100));
}

TEST_F(MedalStore, DamagedStoredMedalsReadAsNoneAndAreWrittenCleanly) {
  // Two kinds of damage: numbers outside the medal range for level 2, and text under a number's
  // key for level 3.
  Store().SetInt(Medals::KeyOfBest(2), 9);
  Store().SetInt(Medals::KeyOfPaid(2), -4);
  Store().SetString(Medals::KeyOfBest(3), "gold");
  EXPECT_EQ(Medals::Best(2), Medal::none);
  EXPECT_EQ(Medals::Best(3), Medal::none);
  // The damaged paid record counts as nothing paid, so bronze pays in full.
  EXPECT_EQ(Medals::Submit(2, Medal::bronze, 100).bonusCoins, Medals::Bonus(Medal::bronze, 100));
  // Both damaged values are replaced by 1, the stored form of bronze.
  EXPECT_EQ(Store().GetInt(Medals::KeyOfBest(2)), 1);
  EXPECT_EQ(Store().GetInt(Medals::KeyOfPaid(2)), 1);
  // A reward past what a bonus may be (a damaged file) pays a bounded bonus, never a wrapped one.
  EXPECT_GT(Medals::Bonus(Medal::gold, 2000000000), 0);
  EXPECT_LE(Medals::Bonus(Medal::gold, 2000000000), 1000000);
  EXPECT_EQ(Medals::Bonus(Medal::gold, -50), 0);
}

// Uses a plain TEST, since it needs a store on file that it can close and reopen itself.
TEST(MedalsSaved, MedalsAndPaidBonusesSurviveARestart) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("preferences.db");
  PreferenceStore::OpenFile(path);
  Medals::Submit(7, Medal::silver, 400);
  const int paid = game::CoinWallet::Balance();
  PreferenceStore::CloseCurrent();

  PreferenceStore::OpenFile(path);
  EXPECT_EQ(Medals::Best(7), Medal::silver);
  EXPECT_EQ(Medals::Submit(7, Medal::silver, 400).bonusCoins, 0) << "paid before the restart";
  // Only gold is paid, which shows that the paid record was read back from the file as well as the
  // best medal.
  EXPECT_EQ(Medals::Submit(7, Medal::gold, 400).bonusCoins, Medals::Bonus(Medal::gold, 400));
  EXPECT_EQ(game::CoinWallet::Balance(), paid + Medals::Bonus(Medal::gold, 400));
  PreferenceStore::CloseCurrent();
}

}  // namespace
