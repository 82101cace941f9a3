/*
 * Checks the free gift panel: what each gift pays, which link it opens, how taken gifts look, and
 * how the panel slides in. Most tests call the handler's Gifts method with a button name and then
 * compare the preference flag, the coin balance and the captured links. The flags and coins live
 * in the preference store, so reopening the same file in a second PopupWorld stands for a restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/storage/TempFolder.h"
#include "menus/UIInputHandler.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "popups/GiftHandler.h"
#include "popups/PopupWorld.h"
#include "progress/CoinWallet.h"

namespace {

using game::CoinWallet;
using game::GiftHandler;
using platform::PreferenceStore;
using popuptest::PopupWorld;

// The pages that the like and subscribe gifts open when a test overrides no setting.
constexpr const char* kPage = "https://www.facebook.com/kavrogames.example";
constexpr const char* kChannel = "https://www.youtube.com/@kavrogames.example";

// 0.3 s is the length of the slide, so the returned handler's panel has arrived. The reference is
// valid only as long as the world lives.
GiftHandler& OpenGifts(PopupWorld& world) {
  world.ads().ShowFreeGiftPopUp();
  world.Step(0.3);
  return world.On<GiftHandler>(world.objects.freeGiftPopUp);
}

bool IsGreyedOut(const platform::Ref<platform::GameObject>& gift) {
  return !gift->GetComponent<platform::Button>()->interactable && gift->Child(0)->activeSelf();
}
// Not simply the opposite of IsGreyedOut: a gift with only one of the two signs changed fails both
// checks, so a half-updated button is noticed.
bool IsAvailable(const platform::Ref<platform::GameObject>& gift) {
  return gift->GetComponent<platform::Button>()->interactable && !gift->Child(0)->activeSelf();
}

// The button is a pointer to member, so one table row can find the same gift in the handler of the
// first world and in that of the restarted one.
struct Gift {
  const char* name;
  const char* flag;
  const char* link;  // nullptr: none opens
  platform::Ref<platform::GameObject> GiftHandler::*button;
};

class TakingAGift : public ::testing::TestWithParam<Gift> {};

// A gift taken pays its 1000 coins once, greys out alone, and stays taken after a restart.
TEST_P(TakingAGift, PaysOnceGreysOutAndStaysTakenAfterARestart) {
  const Gift& g = GetParam();
  // Declared before both worlds, so the folder is removed only after each has closed its store.
  testing_support::TempFolder folder;
  const std::string store = folder.File("preferences.db");
  {
    // The inner block ends this world, which closes the store before the second one opens the same
    // file.
    PopupWorld world(store);
    GiftHandler& gifts = OpenGifts(world);
    EXPECT_EQ(PreferenceStore::Current().GetString(g.flag), "false") << "written at start-up";
    gifts.Gifts(g.name);
    EXPECT_EQ(PreferenceStore::Current().GetString(g.flag), "true");
    EXPECT_EQ(CoinWallet::Balance(), 1000);
    EXPECT_EQ(world.opened, g.link != nullptr ? std::vector<std::string>{g.link} : std::vector<std::string>{});
    // The other two gifts are checked as well, since taking one must leave them available.
    for (auto button : {&GiftHandler::fbLike, &GiftHandler::share, &GiftHandler::Subscribe}) {
      EXPECT_EQ(IsGreyedOut(gifts.*button), button == g.button) << (gifts.*button)->name();
      EXPECT_EQ(IsAvailable(gifts.*button), button != g.button) << (gifts.*button)->name();
    }
    gifts.Gifts(g.name);  // a second press (a greyed button is not pressable, but a call is)
    EXPECT_EQ(CoinWallet::Balance(), 1000);
  }
  // Nothing but the file carries over: the game's statics are reset when the first world ends and
  // again when this one starts.
  PopupWorld restarted(store);
  GiftHandler& gifts = OpenGifts(restarted);
  for (auto button : {&GiftHandler::fbLike, &GiftHandler::share, &GiftHandler::Subscribe}) {
    EXPECT_EQ(IsGreyedOut(gifts.*button), button == g.button) << (gifts.*button)->name();
  }
  // The stored flag, not the button's state, must refuse this: the call bypasses the button and
  // the balance stays at 1000.
  gifts.Gifts(g.name);
  EXPECT_EQ(CoinWallet::Balance(), 1000) << "paid once, whatever the run";
}

INSTANTIATE_TEST_SUITE_P(Gifts, TakingAGift,
                         ::testing::Values(Gift{"Like", "isFbLike", kPage, &GiftHandler::fbLike},
                                           Gift{"Share", "isShare", nullptr, &GiftHandler::share},
                                           Gift{"Subscribe", "isSubscribe", kChannel, &GiftHandler::Subscribe}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GiftHandler, CaptionsShowTheCoinsWithTheDefaults) {
  PopupWorld world;
  GiftHandler& gifts = OpenGifts(world);
  EXPECT_EQ(gifts.likeText->text, "Like and Earn 1000 Coins.");
  EXPECT_EQ(gifts.shareText->text, "Share and Earn 1000 Coins.");
  EXPECT_EQ(gifts.subscribeText->text, "Subscribe and Earn 1000 Coins.");
  EXPECT_EQ(gifts.videoText->text, "Watch and Earn 500 Coins.");
}

// Only the exact names act: another letter case, a name with a space, or an unknown one changes
// nothing at all.
TEST(GiftHandler, ANameThatDiffersInLetterCaseDoesNothing) {
  PopupWorld world;
  GiftHandler& gifts = OpenGifts(world);
  // Drops what start-up and the opening logged, so the last check sees only lines written by these
  // calls.
  world.log.Clear();
  for (const char* name : {"like", "LIKE", "share", "subscribe", "closebtn", "CLOSEBTN", "sharemenu", "watchvideo",
                           "freegiftbtn", "Like ", ""}) {
    gifts.Gifts(name);
  }
  // Gives an effect that runs later, such as a slide or a closing, time to show before the checks.
  world.Step(0.5);
  for (const char* flag : {"isFbLike", "isShare", "isSubscribe"})
    EXPECT_EQ(PreferenceStore::Current().GetString(flag), "false");
  EXPECT_EQ(CoinWallet::Balance(), 0);
  EXPECT_TRUE(world.opened.empty());
  EXPECT_TRUE(world.copied.empty());
  EXPECT_TRUE(world.objects.freeGiftPopUp->activeSelf());
  EXPECT_FALSE(world.log.Contains("gifts:"));
}

// A link that cannot open is one warning; the gift counts and pays all the same.
TEST(GiftHandler, AnEmptyOrRefusedLinkWarnsOnceAndTheGiftStillCounts) {
  for (const char* link : {"", "javascript:alert(1)", "https://"}) {
    SCOPED_TRACE(link);
    // A new world per link gives an in-memory store without the flag, so the gift can be taken
    // afresh each time.
    PopupWorld world("", {{"social.page", link}});
    GiftHandler& gifts = OpenGifts(world);
    world.log.Clear();
    gifts.Gifts("Like");
    EXPECT_TRUE(world.opened.empty());
    int warnings = 0;
    for (const platform::LogLine& line : world.log.lines()) {
      // Errors are counted too, so a second complaint at the higher level would also break the
      // count of one.
      if (line.level == platform::LogLevel::Warning || line.level == platform::LogLevel::Error) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(world.log.Contains(platform::LogLevel::Warning, "social.page"));
    EXPECT_EQ(PreferenceStore::Current().GetString("isFbLike"), "true");
    EXPECT_EQ(CoinWallet::Balance(), 1000);
  }
}

// The menu's FREE GIFT slides the panel up from below the screen, on the first and every later
// opening; the close button takes it away.
TEST(GiftHandler, ThePanelSlidesInOnEveryOpening) {
  PopupWorld world;
  GiftHandler& gifts = world.On<GiftHandler>(world.objects.freeGiftPopUp);
  // Taken before the first opening, this is the height each slide must start from.
  const float below = gifts.popup->transform().localPosition().y;
  ASSERT_LT(below, -600.0f) << "starts off the 720-high screen";
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening + 1));
    game::UIInputHandler::Dispatch("FreeGift");
    ASSERT_TRUE(world.objects.freeGiftPopUp->activeSelf());
    // Checked before any frame runs. On the second pass the panel had been left at 0, so the
    // opening itself must have put it back below.
    EXPECT_EQ(gifts.popup->transform().localPosition().y, below);
    world.Step(0.15);
    // Half of the 0.3 s slide, so half of the way up.
    EXPECT_NEAR(gifts.popup->transform().localPosition().y, below / 2.0f, 1.0f) << "linear";
    world.Step(0.15);
    EXPECT_EQ(gifts.popup->transform().localPosition().y, 0.0f);
    gifts.Gifts("FreeGiftBtn");  // already in: stays where it is
    world.Step(0.3);
    EXPECT_EQ(gifts.popup->transform().localPosition().y, 0.0f);
    gifts.Gifts("CloseBtn");
    EXPECT_FALSE(world.objects.freeGiftPopUp->activeSelf());
  }
}

}  // namespace
