/*
 * Checks how coins, owned bikes and unlocked levels are given defaults, changed, repaired on
 * reading and shown on the menu and result pages. The tests share no data of their own: what they
 * prepare and inspect lives in the current PreferenceStore, reached through Store(). A
 * MenuSceneFixture supplies that store and an engine, except in the damaged-string test, which
 * opens and closes a store itself. Values are stored before a scene loads or a page is activated,
 * because that is when the pages take them up.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "menus/PageHandler.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "progress/CoinWallet.h"
#include "progress/GameEnum.h"
#include "progress/LevelComplete.h"
#include "progress/LevelSelection.h"
#include "race/GameManager.h"
#include "scenes/MenuSceneFixture.h"

namespace {

using game::CoinWallet;
using game::GameEnum;
using platform::PreferenceStore;

// Looks the store up on each call, because the current one changes from test to test.
PreferenceStore& Store() { return PreferenceStore::Current(); }

TEST(SavedProgress, TheFirstMenuLoadWritesTheDefaultsAndLaterLoadsKeepWhatIsStored) {
  scenetest::MenuSceneFixture menu;
  menu.Load();
  EXPECT_EQ(Store().GetInt(GameEnum::totalCoins), 0);
  // A 0 from GetInt alone would not prove that the key was written.
  EXPECT_TRUE(Store().HasKey(GameEnum::totalCoins));
  // One character per bike, with '1' for owned: a new player has the first of five.
  EXPECT_EQ(Store().GetString(GameEnum::vehiclePurchased), "10000");
  EXPECT_EQ(Store().GetInt(GameEnum::levelUnlocked), 1);
  EXPECT_EQ(Store().GetString(GameEnum::isShareDone), "false");

  // Present keys are never overwritten, whatever they hold.
  Store().SetInt(GameEnum::totalCoins, 500);
  // Neither this string nor the 0 below is a valid value, yet loading must leave them alone.
  // Repair happens when CoinWallet reads, not in the store.
  Store().SetString(GameEnum::vehiclePurchased, "1x");
  Store().SetInt(GameEnum::levelUnlocked, 0);
  Store().SetString(GameEnum::isShareDone, "true");
  menu.Load();
  menu.Load();
  EXPECT_EQ(Store().GetInt(GameEnum::totalCoins), 500);
  EXPECT_EQ(Store().GetString(GameEnum::vehiclePurchased), "1x");
  EXPECT_EQ(Store().GetInt(GameEnum::levelUnlocked), 0);
  EXPECT_EQ(Store().GetString(GameEnum::isShareDone), "true");
  EXPECT_EQ(menu.Find("MenuPage", "CoinBalance/Coins")->GetComponent<platform::Text>()->text, "500");
}

TEST(CoinWallet, AddCoinsRefreshesOnlyTheLivePagesAndSaturates) {
  scenetest::MenuSceneFixture menu;
  menu.Load();
  auto label = [&menu](const std::string& page) {
    return menu.Find(page, "CoinBalance/Coins")->GetComponent<platform::Text>()->text;
  };
  CoinWallet::AddCoins(120);
  EXPECT_EQ(Store().GetInt(GameEnum::totalCoins), 120);
  EXPECT_EQ(label("MenuPage"), "120");
  // Pages not shown yet have not published themselves: their labels wait for their own showing.
  EXPECT_EQ(label("SettingsPage"), "0");
  EXPECT_EQ(label("LevelSelectionPage"), "0");
  EXPECT_TRUE(menu.log.Contains("coins: total 120"));

  CoinWallet::AddCoins(0);
  EXPECT_EQ(label("MenuPage"), "120");

  // After the scene is gone the pointers read false: only the store changes.
  menu.engine.LoadScene("InGame");
  // LoadScene only requests the change; the menu's objects go when it is applied here.
  menu.engine.ApplyPendingSceneLoad();
  CoinWallet::AddCoins(5);
  EXPECT_EQ(Store().GetInt(GameEnum::totalCoins), 125);

  // Both ends clamp instead of wrapping: INT_MAX - 10 + 100 stays at INT_MAX, and INT_MIN + 1 - 5
  // stays at INT_MIN.
  Store().SetInt(GameEnum::totalCoins, INT_MAX - 10);
  CoinWallet::AddCoins(100);
  EXPECT_EQ(Store().GetInt(GameEnum::totalCoins), INT_MAX);
  Store().SetInt(GameEnum::totalCoins, INT_MIN + 1);
  CoinWallet::AddCoins(-5);
  EXPECT_EQ(Store().GetInt(GameEnum::totalCoins), INT_MIN);
}

TEST(CoinWallet, ADamagedOwnedBikeStringReadsItsOddCharactersAsNotOwned) {
  PreferenceStore::OpenInMemory();
  struct Case {
    const char* stored;
    bool isStored;
    const char* read;
  };
  // Only '1' counts as owned, a short string is filled up with '0', a long one is cut to five, and
  // the first bike is owned whatever is stored. So "01 1A" reads as 1, 1, 0, 1, 0.
  const Case cases[] = {{"10000", true, "10000"}, {"11111", true, "11111"}, {"1", true, "10000"},
                        {"0", true, "10000"},     {"11x1", true, "11010"},  {"111111", true, "11111"},
                        {"01 1A", true, "11010"}, {"", false, "10000"}};
  for (const Case& c : cases) {
    if (c.isStored) {
      Store().SetString(GameEnum::vehiclePurchased, c.stored);
    } else {
      // The row before left a value under this key, so it has to be removed to test a missing one.
      Store().DeleteKey(GameEnum::vehiclePurchased);
    }
    EXPECT_EQ(CoinWallet::OwnedBikes(5), c.read) << "'" << c.stored << "'";
    // A missing key reads as an empty string, so this also shows that the last row did not create
    // it.
    EXPECT_EQ(Store().GetString(GameEnum::vehiclePurchased), c.stored) << "reading never rewrites it";
  }
  Store().SetInt(GameEnum::levelUnlocked, -3);
  EXPECT_EQ(CoinWallet::LevelUnlocked(), 1);
  PreferenceStore::CloseCurrent();
}

// A race controller as the result pages see it, on an object that never wakes.
struct RaceStandIn {
  explicit RaceStandIn(platform::Engine& engine, int level, std::vector<int> rewards) {
    object = engine.CreateGameObject("GameManager");
    // Must come before AddComponent, or the controller would wake and run its own start-up in
    // place of the values set here.
    object->SetActive(false);
    auto race = object->AddComponent<game::GameManager>();
    race->levelNumber = level;
    race->levelReward = std::move(rewards);
    // The result page is never handed the race, so it has to find it through this static.
    game::GameManager::_instance = race;
  }
  platform::Ref<platform::GameObject> object;
};

struct UnlockCase {
  const char* what;
  int stored;
  int won;
  int coinsBefore;
  int rewardsListed;  // the reward table's length (100 coins per level number)
  int unlockedAfter;
  int coinsAfter;
};

class UnlockRule : public ::testing::TestWithParam<UnlockCase> {};

// Every win pays, but the count rises by one only when the level won is at or above it. With 3
// stored, winning level 1 leaves 3, and winning level 3 or 5 gives 4, never 6. A stored 0 is first
// taken as 1, so winning level 1 gives 2.
TEST_P(UnlockRule, WinningPaysTheLevelsRewardAndUnlocksOnlyFromTheNewestLevel) {
  const UnlockCase& c = GetParam();
  scenetest::MenuSceneFixture menu;  // the store, statics and an engine
  menu.engine.LoadScene("InGame");
  menu.engine.ApplyPendingSceneLoad();
  Store().SetInt(GameEnum::levelUnlocked, c.stored);
  Store().SetInt(GameEnum::totalCoins, c.coinsBefore);
  std::vector<int> rewards;
  for (int n = 1; n <= c.rewardsListed; ++n) rewards.push_back(100 * n);
  RaceStandIn race(menu.engine, c.won, rewards);

  platform::Ref<platform::GameObject> page = menu.engine.CreateGameObject("LevelCompletePage");
  // Kept inactive while its texts are attached, because activation is what pays the reward and
  // fills them in.
  page->SetActive(false);
  auto complete = page->AddComponent<game::LevelComplete>();
  complete->levelRewardTxt = page->AddComponent<platform::Text>();
  platform::Ref<platform::GameObject> balance = menu.engine.CreateGameObject("Balance", page.Get());
  complete->totalCoinsText = balance->AddComponent<platform::Text>();
  page->SetActive(true);

  EXPECT_TRUE(game::LevelComplete::isLevelComplete);
  EXPECT_EQ(Store().GetInt(GameEnum::levelUnlocked), c.unlockedAfter) << c.what;
  EXPECT_EQ(Store().GetInt(GameEnum::totalCoins), c.coinsAfter) << c.what;
  EXPECT_EQ(complete->totalCoinsText->text, std::to_string(c.coinsAfter));
  // Shows the listed reward, not the coins that fitted: at INT_MAX - 1 the label still says +100
  // though the balance rises by 1. A level without a listed reward shows +0.
  EXPECT_EQ(complete->levelRewardTxt->text, "+" + std::to_string(c.won <= c.rewardsListed ? 100 * c.won : 0));
  // With two rewards listed, winning level 3 logs the error and leaves the coins at 70, but still
  // unlocks level 4.
  EXPECT_EQ(menu.log.Contains(platform::LogLevel::Error, "no reward for level"), c.won > c.rewardsListed) << c.what;
}

// Cases are named by index because test names cannot contain the spaces in the descriptions.
INSTANTIATE_TEST_SUITE_P(Wins, UnlockRule,
                         ::testing::Values(UnlockCase{"first win on a fresh install", 1, 1, 0, 10, 2, 100},
                                           UnlockCase{"an earlier level again", 3, 1, 50, 10, 3, 150},
                                           UnlockCase{"the newest level", 3, 3, 0, 10, 4, 300},
                                           UnlockCase{"a level above the stored count", 3, 5, 0, 10, 4, 500},
                                           UnlockCase{"the last level", 10, 10, 0, 10, 11, 1000},
                                           UnlockCase{"after the last level", 11, 10, 0, 10, 11, 1000},
                                           UnlockCase{"a stored count below 1", 0, 1, 0, 10, 2, 100},
                                           UnlockCase{"a reward table too short", 3, 3, 70, 2, 4, 70},
                                           UnlockCase{"a reward past the 32-bit limit", 1, 1, INT_MAX - 1, 10, 2,
                                                      INT_MAX}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LevelSelection, LocksFollowTheUnlockedCountAndOnlyAnUnlockedLevelLoadsTheRace) {
  scenetest::MenuSceneFixture menu;
  menu.Load();
  game::PageHandler::_instance->Open_LevelSelection();
  game::LevelSelection& levels = *game::LevelSelection::_instance;
  // Ends the test if cards are missing, since levels[9] is read below.
  ASSERT_EQ(levels.levels.size(), 10u);
  // 'L': the lock overlay is up and the name is drawn light over it; '?': the two disagree.
  auto locked = [](const game::LevelSelection& page) {
    std::string text;
    for (std::size_t i = 0; i < page.levels.size(); ++i) {
      const bool isLocked = page.levels[i]->gameObject().Child(1)->activeSelf();
      const float nameLight = page.names.at(i)->color.r;
      // Also requires the two name colours to differ in red; if they were equal, a locked and an
      // open name could not be told apart.
      const bool isNameLight = nameLight == page.lockedNameColor.r && nameLight != page.openNameColor.r;
      text += isLocked == isNameLight ? (isLocked ? 'L' : '-') : '?';
    }
    return text;
  };
  EXPECT_EQ(locked(levels), "-LLLLLLLLL");
  EXPECT_EQ(game::PageHandler::_instance->pageType, game::PageHandler::pageTypeEnum::levelselection);

  // The cards grow in one after another.
  menu.Frames(1);
  EXPECT_LT(levels.levels[9]->transform().localScale().x, 0.01f);
  menu.Step(1.6);
  EXPECT_FLOAT_EQ(levels.levels[9]->transform().localScale().x, 1.0f);

  // The refused level is still recorded in levelNumber, so that field alone does not mean a race
  // is starting.
  levels.SelectLevel(2);
  EXPECT_EQ(levels.levelNumber, 2);
  EXPECT_FALSE(levels.loadingPage->activeSelf());
  // Waits longer than an accepted press needs, so a load wrongly started would have shown by now.
  menu.Step(1.5);
  EXPECT_EQ(menu.engine.activeSceneName(), "MainMenu");

  levels.SelectLevel(1);
  EXPECT_TRUE(levels.loadingPage->activeSelf());
  // Brackets the delay between press and race: still the menu after 0.95 s, the race by 1.05 s.
  menu.Step(0.95);
  EXPECT_EQ(menu.engine.activeSceneName(), "MainMenu");
  menu.Step(0.1);
  EXPECT_EQ(menu.engine.activeSceneName(), "InGame");
  EXPECT_EQ(game::LevelSelection::_instance.Get()->levelNumber, 1) << "readable after its scene is gone";

  // Past the last level every card is open.
  Store().SetInt(GameEnum::levelUnlocked, 11);
  menu.Load();
  game::PageHandler::_instance->Open_LevelSelection();
  // Fetches the page again, because the reference taken earlier belongs to the scene that was
  // replaced.
  EXPECT_EQ(locked(*game::LevelSelection::_instance), "----------");
}

}  // namespace
