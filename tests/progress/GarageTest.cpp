/*
 * Drives the garage page of the real menu scene: stepping through bikes, buying them, and the
 * labels and buttons that follow. A fixture writes the balance and owned bikes to the preference
 * store, loads the menu and opens the page. Tests then either press buttons, which act after a
 * delay and need time stepped, or call the garage's methods directly. Results are read both from
 * the page and from the store. Ownership is a string with one digit per bike, where 1 means owned.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/bikes/BikeDesigns.h"
#include "menus/PageHandler.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GameEnum.h"
#include "progress/GarageInfo.h"
#include "progress/Upgrade.h"
#include "scenes/MenuSceneFixture.h"

namespace {

using game::GameEnum;
using game::Upgrade;
using platform::PreferenceStore;

// Fetched anew on each call, so no reference to an earlier store is kept between tests.
PreferenceStore& Store() { return PreferenceStore::Current(); }

// The garage open with the given balance and owned bikes.
struct GarageFixture {
  // The order matters: balance and ownership are stored before the scene loads, so the page opens
  // on them. The menu member is already constructed when this body runs.
  GarageFixture(int coins, const std::string& owned) {
    Store().SetInt(GameEnum::totalCoins, coins);
    Store().SetString(GameEnum::vehiclePurchased, owned);
    menu.Load();
    game::PageHandler::_instance->Open_Upgrade();
    menu.Frames(1);
  }
  Upgrade& garage() const { return *Upgrade::_instance; }
  std::string balanceLabel() const { return garage().totalCoinsText->text; }
  void Press(const std::string& button) { menu.Press("UpgradePage", button); }
  scenetest::MenuSceneFixture menu;
};

TEST(Garage, OpensOnTheFirstBikeOwnedAndStepsToTheNextWithItsPrice) {
  GarageFixture g(0, "10000");
  EXPECT_TRUE(g.menu.engine.Find("UpgradeEnvironment") != nullptr) << "the stage shows with the garage";
  EXPECT_EQ(g.garage().bikeIndex, 0);
  EXPECT_FALSE(g.garage().previousBtn->activeSelf());
  EXPECT_TRUE(g.garage().selectBtn->activeSelf());
  EXPECT_FALSE(g.garage().buyBtn->activeSelf());
  EXPECT_TRUE(g.garage().myCars[0]->activeSelf());

  g.Press("NextCar");
  // Covers the 0.4 s before the press acts and the 0.5 s before the bikes swap, with time left for
  // the slide back.
  g.menu.Step(1.2);
  EXPECT_EQ(g.garage().bikeIndex, 1);
  EXPECT_TRUE(g.garage().myCars[1]->activeSelf());
  EXPECT_FALSE(g.garage().myCars[0]->activeSelf());
  EXPECT_EQ(g.garage().priceText->text, std::to_string(g.garage().vehicleCostArray[1]));
  EXPECT_TRUE(g.garage().buyBtn->activeSelf());
  EXPECT_FALSE(g.garage().selectBtn->activeSelf());
  EXPECT_TRUE(g.garage().previousBtn->activeSelf());
  auto info = g.garage().gameObject().GetComponent<game::GarageInfo>();
  EXPECT_EQ(info->nameText->text, "Hornet");
  // The balance is 0, so the shortfall is the full price.
  EXPECT_EQ(info->priceNote->text, "NEED " + std::to_string(game::BikeDesigns::Get(1).price) + " MORE");
}

TEST(Garage, TheSlideGoesOutAndBackWhileTheStepButtonsWait) {
  GarageFixture g(0, "10000");
  platform::GameObject& parent = *g.garage().bikesParent;
  auto next = g.garage().nextBtn->GetComponent<platform::Button>();
  g.Press("NextCar");
  g.menu.Step(0.4);  // the dispatcher acts 0.4 s after the press
  EXPECT_FALSE(next->interactable);
  g.menu.Step(0.2);
  // 0.6 s after the press, 0.2 s into the slide, the bikes are fully out while the old one is
  // still selected.
  EXPECT_NEAR(parent.transform().position().x, Upgrade::kSlideOutX, 1e-4);
  EXPECT_EQ(g.garage().bikeIndex, 0) << "the swap waits 0.5 s";
  g.menu.Step(0.35);
  EXPECT_EQ(g.garage().bikeIndex, 1);
  EXPECT_TRUE(next->interactable);
  g.menu.Step(0.25);
  // At 1.2 s after the press, 0.8 s into the slide, the parent is back at the centre.
  EXPECT_NEAR(parent.transform().position().x, 0.0f, 1e-4);

  // Two quick presses at the fourth bike end on the fifth, never beyond.
  Upgrade& garage = g.garage();
  // These calls change the bike at once, without the slide: index 1 goes to 3.
  garage.ChangeNextCar();
  garage.ChangeNextCar();
  EXPECT_EQ(garage.bikeIndex, 3);
  garage.NextClick();
  garage.NextClick();
  // Enough for the 0.5 s swap. The second click falls while the first is still waiting, and the
  // index must stop at 4, the last bike.
  g.menu.Step(0.6);
  EXPECT_EQ(garage.bikeIndex, 4);
  EXPECT_FALSE(garage.nextBtn->activeSelf());
  garage.PreviousClick();
  g.menu.Step(0.6);
  EXPECT_EQ(garage.bikeIndex, 3);
  EXPECT_TRUE(garage.nextBtn->activeSelf());
}

struct BuyCase {
  int coins;
  bool isBought;
  int coinsAfter;
};

class GarageBuy : public ::testing::TestWithParam<BuyCase> {};

const int kHornetPrice = game::BikeDesigns::Get(1).price;

TEST_P(GarageBuy, SellsTheBikeOnShowOnlyWhenTheBalanceCoversItsPrice) {
  const BuyCase& c = GetParam();
  GarageFixture g(c.coins, "10000");
  g.garage().ChangeNextCar();  // bike 2
  ASSERT_EQ(g.garage().vehicleCost, game::BikeDesigns::Get(1).price);
  // A double tap: each press runs its own purchase attempt, and the second finds it owned.
  g.Press("CarBuy");
  g.menu.Frames(3);
  g.Press("CarBuy");
  g.menu.Step(0.5);
  // Bike 2 is the second digit, so a sale turns 10000 into 11000 and a refusal leaves the string
  // alone.
  EXPECT_EQ(Store().GetString(GameEnum::vehiclePurchased), c.isBought ? "11000" : "10000");
  // The double tap must charge once: with the price plus 400 in hand, 400 remain.
  EXPECT_EQ(Store().GetInt(GameEnum::totalCoins), c.coinsAfter);
  EXPECT_EQ(g.balanceLabel(), std::to_string(c.coinsAfter));
  EXPECT_EQ(g.garage().selectBtn->activeSelf(), c.isBought);
  EXPECT_EQ(g.garage().buyBtn->activeSelf(), !c.isBought);
  EXPECT_EQ(g.menu.log.Count("garage: owned bikes"), 2);
}

// One coin short, the exact price, and a surplus. Test names come from the balance, so each case
// needs a different one.
INSTANTIATE_TEST_SUITE_P(Balances, GarageBuy,
                         ::testing::Values(BuyCase{kHornetPrice - 1, false, kHornetPrice - 1},
                                           BuyCase{kHornetPrice, true, 0}, BuyCase{kHornetPrice + 400, true, 400}),
                         [](const auto& info) { return "coins" + std::to_string(info.param.coins); });

TEST(Garage, APurchaseWritesACleanStringAndTheLastSaleHidesBuy) {
  // Pays for the two bikes missing below, numbers 2 and 5, and leaves 100.
  const int coins = game::BikeDesigns::Get(1).price + game::BikeDesigns::Get(4).price + 100;
  GarageFixture g(coins, "1x11");  // damaged: bikes 3 and 4 owned, 2 not
  // Anything but a 1 reads as not owned, and the missing fifth digit becomes 0: 1x11 turns into
  // 10110.
  EXPECT_EQ(g.garage().ownedBikes(), "10110");
  g.garage().ChangeNextCar();
  g.Press("CarBuy");
  g.menu.Step(0.5);
  EXPECT_EQ(Store().GetString(GameEnum::vehiclePurchased), "11110");
  // Three steps lead from index 1 to 4, the only bike still for sale.
  g.garage().ChangeNextCar();
  g.garage().ChangeNextCar();
  g.garage().ChangeNextCar();
  g.Press("CarBuy");
  g.menu.Step(0.5);
  EXPECT_EQ(Store().GetString(GameEnum::vehiclePurchased), "11111");
  EXPECT_EQ(Store().GetInt(GameEnum::totalCoins), 100);
  g.garage().ChangePreviousCar();
  EXPECT_TRUE(g.garage().selectBtn->activeSelf());
  game::PageHandler::_instance->Open_Menu();
  game::PageHandler::_instance->Open_Upgrade();
  // With every bike owned, reopening the page must not bring the buy button back.
  EXPECT_FALSE(g.garage().buyBtn->activeSelf());
}

TEST(GarageInfo, ThePriceNoteSaysWhatStandsBetweenThePlayerAndTheBike) {
  EXPECT_EQ(game::GarageInfo::PriceNote(true, 300, 0), "OWNED");
  EXPECT_EQ(game::GarageInfo::PriceNote(false, 300, 300), "");
  EXPECT_EQ(game::GarageInfo::PriceNote(false, 300, 120), "NEED 180 MORE");
  // A debt counts as an empty purse: the note asks for 300, not 350.
  EXPECT_EQ(game::GarageInfo::PriceNote(false, 300, -50), "NEED 300 MORE");
}

}  // namespace
