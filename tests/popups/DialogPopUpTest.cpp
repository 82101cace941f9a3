/*
 * Runs the rate and share popups through a whole PopupWorld and checks their entrance, closing,
 * texts, focus and back key. Popups are opened through the orchestrator as in the game, then the
 * clock is stepped to chosen moments of each animation and the visible state is read. Links and
 * clipboard texts end up in the world's opened and copied lists, which show what a press did
 * beyond closing the popup. The share notice lives outside the popup, so it is followed separately
 * after the popup has gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/input/InputSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "popups/PopupWorld.h"
#include "popups/RatePopUp.h"
#include "popups/ShareApp.h"
#include "popups/SharePopUp.h"

namespace {

using game::DialogPopUp;
using game::RatePopUp;
using game::SharePopUp;
using popuptest::PopupWorld;

// The fade is a factor kept by the image apart from its colour, so this reads the progress of the
// entrance and not the backdrop's tint.
float BackdropAlpha(const DialogPopUp& popup) { return popup.Bg->GetComponent<platform::Image>()->crossFadeAlpha(); }
float DialogScale(const DialogPopUp& popup) { return popup.popup->transform().localScale().x; }

// One way of closing a dialog. The press function receives the base type and casts down, so isRate
// must agree with the type that the function expects.
struct Closing {
  const char* name;
  bool isRate;
  std::function<void(DialogPopUp&)> press;
  bool opensStorePage;
};

class DialogClosing : public ::testing::TestWithParam<Closing> {};

// Open, grow in, close by the button, then open again: the entrance starts over from nothing.
TEST_P(DialogClosing, GrowsInThenShrinksAndClosesAndTheNextOpeningGrowsAgain) {
  const Closing& c = GetParam();
  PopupWorld world;
  const platform::Ref<platform::GameObject>& object = c.isRate ? world.objects.ratePopup : world.objects.sharePopup;
  // Both branches are cast to the shared base because the conditional needs one common type.
  DialogPopUp& popup = c.isRate ? static_cast<DialogPopUp&>(world.On<RatePopUp>(object))
                                : static_cast<DialogPopUp&>(world.On<SharePopUp>(object));
  const auto open = [&] { c.isRate ? world.ads().ShowRatePopup() : world.ads().ShowSharePopup(); };

  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening + 1));
    open();
    ASSERT_TRUE(object->activeSelf());
    // No frame has run since the opening, so these values were set by the opening itself. On the
    // second pass they prove that nothing is left over from the first.
    EXPECT_EQ(BackdropAlpha(popup), 0.0f);
    EXPECT_EQ(DialogScale(popup), 0.0f);
    world.Step(0.25);
    // The backdrop fades in linearly over 0.5 s, so it is halfway at 0.25 s and full at the next
    // check.
    EXPECT_NEAR(BackdropAlpha(popup), 0.5f, 1e-4f);
    world.Step(0.25);
    EXPECT_EQ(BackdropAlpha(popup), 1.0f);
    EXPECT_GT(DialogScale(popup), 1.0f) << "easeOutBack overshoots before it settles";
    world.Step(0.5);
    EXPECT_EQ(DialogScale(popup), 1.0f);

    c.press(popup);
    // The closing has two parts. The dialog shrinks until 0.20 s (0.19 + 0.01), then the object
    // stays active at scale zero until 0.30 s (another 0.09 + 0.01). Checking one frame before
    // each end and again on it pins both durations to a single 10 ms frame.
    world.Step(0.19);
    EXPECT_GT(DialogScale(popup), 0.0f);
    world.Step(0.01);
    EXPECT_EQ(DialogScale(popup), 0.0f);
    EXPECT_TRUE(object->activeSelf());
    world.Step(0.09);
    EXPECT_TRUE(object->activeSelf());
    world.Step(0.01);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(DialogScale(popup), 1.0f) << "put back, ready for the next opening";
  }
  // The loop opens the popup twice, so a button that leads to the store page must have opened it
  // once per round; the close buttons open none.
  EXPECT_EQ(world.opened.size(), c.opensStorePage ? 2u : 0u);
  for (const std::string& url : world.opened) EXPECT_EQ(url, world.ads().gameLink);
}

// The names become part of the test names, so they must be unique and hold only characters gtest
// accepts there.
INSTANTIATE_TEST_SUITE_P(
    Popups, DialogClosing,
    ::testing::Values(Closing{"RateYes", true, [](DialogPopUp& p) { static_cast<RatePopUp&>(p).RateYes(); }, true},
                      Closing{"RateClose", true, [](DialogPopUp& p) { static_cast<RatePopUp&>(p).RateClose(); }, false},
                      Closing{"ShareClose", false, [](DialogPopUp& p) { static_cast<SharePopUp&>(p).ShareClose(); },
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SharePopUp, YesSharesAndVanishesAtOnceAndTheNoticeFadesAway) {
  PopupWorld world;
  world.ads().ShowSharePopup();
  world.Step(0.5);
  // No step follows before the check: unlike the closing buttons, this one deactivates the popup
  // without the shrink.
  world.On<SharePopUp>(world.objects.sharePopup).ShareYes();
  EXPECT_FALSE(world.objects.sharePopup->activeSelf());
  ASSERT_EQ(world.copied.size(), 1u);
  EXPECT_EQ(world.copied[0],
            "Zarnic Bike  -PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK : " + world.ads().gameLink);
  EXPECT_EQ(world.ads().gameLink, "https://play.google.com/store/apps/details?id=com.kavrogames.zarnicbike");

  game::ShareApp& share = *game::ShareApp::_instance;
  ASSERT_TRUE(share.notice);
  EXPECT_TRUE(share.notice->activeSelf());
  EXPECT_EQ(share.noticeText->text, "Link copied - paste it to share");
  // The notice keeps full alpha for 1.5 s, is partly faded at 1.75 s, and is inactive at 2.0 s.
  world.Step(1.5);
  EXPECT_EQ(share.noticeText->crossFadeAlpha(), 1.0f);
  world.Step(0.25);
  EXPECT_LT(share.noticeText->crossFadeAlpha(), 1.0f);
  EXPECT_TRUE(share.notice->activeSelf());
  world.Step(0.25);
  EXPECT_FALSE(share.notice->activeSelf());

  // The next share shows the notice in full again, saying so when the clipboard refused the text.
  platform::Clipboard::SetWriter([](const std::string&) { return false; });
  // Shared through the orchestrator with the popup closed, so the notice does not depend on the
  // popup. It was inactive and faded out, and must come back active with full alpha.
  world.ads().Share();
  EXPECT_TRUE(share.notice->activeSelf());
  EXPECT_EQ(share.noticeText->crossFadeAlpha(), 1.0f);
  EXPECT_EQ(share.noticeText->text, "The link could not be copied");
}

// The configured body text with one space after it; none configured keeps the scene's words.
TEST(DialogPopUps, TheDescriptionIsTheConfiguredTextWithOneSpace) {
  struct Case {
    const char* configured;
    bool keepsSceneText;
  };
  for (const Case& c : {Case{"Five stars, please!", false}, Case{"", true}}) {
    SCOPED_TRACE(c.configured);
    PopupWorld world;
    // Read before any popup opens, while the labels still hold the words the scene was built with.
    const std::string sceneRate = world.On<RatePopUp>(world.objects.ratePopup).rateDescription->text;
    const std::string sceneShare = world.On<SharePopUp>(world.objects.sharePopup).shareDescription->text;
    world.reader->RateDescriptionText = c.configured;
    // Something is appended here in both cases, so the share text is configured even where the
    // rate popup keeps the scene's words. That is why the share expectation below has no second
    // branch.
    world.reader->ShareDescriptionText = std::string(c.configured) + " Share it";
    world.ads().ShowRatePopup();
    world.ads().ShowSharePopup();
    world.Step(PopupWorld::kFrameS);
    EXPECT_EQ(world.On<RatePopUp>(world.objects.ratePopup).rateDescription->text,
              c.keepsSceneText ? sceneRate : std::string(c.configured) + " ");
    EXPECT_EQ(world.On<SharePopUp>(world.objects.sharePopup).shareDescription->text,
              std::string(c.configured) + " Share it ");
  }
}

// Keys reach each popup as they do the other popups: its first button is focused (a gift already
// taken is skipped) and the back key closes it the way its close button does.
TEST(Popups, KeysFocusTheFirstButtonAndTheBackKeyCloses) {
  // closedAfterS is the time still needed after the frame that handles the key: 0.3 s for the
  // dialogs' closing animation, none for the gift panel, which goes at once.
  struct Case {
    const char* name;
    std::function<void(PopupWorld&)> open;
    std::function<platform::Ref<platform::GameObject>(PopupWorld&)> popup;
    const char* focused;
    double closedAfterS;
  };
  const Case cases[] = {
      {"rate", [](PopupWorld& w) { w.ads().ShowRatePopup(); }, [](PopupWorld& w) { return w.objects.ratePopup; },
       "RateYes", 0.3},
      {"share", [](PopupWorld& w) { w.ads().ShowSharePopup(); }, [](PopupWorld& w) { return w.objects.sharePopup; },
       "ShareYes", 0.3},
      {"gift, like taken",
       [](PopupWorld& w) {
         // Must come before the opening and after the world exists, since the world's constructor
         // opens the store. With the like gift taken, focus moves on to Share.
         platform::PreferenceStore::Current().SetString("isFbLike", "true");
         w.ads().ShowFreeGiftPopUp();
       },
       [](PopupWorld& w) { return w.objects.freeGiftPopUp; }, "Share", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopupWorld world;
    c.open(world);
    world.Step(0.4);
    const platform::Ref<platform::GameObject> popup = c.popup(world);
    platform::FocusNavigator* focus = platform::FocusNavigator::Active(world.engine);
    ASSERT_NE(focus, nullptr);
    // The active navigator must be the popup's own, not one belonging to something beneath it.
    EXPECT_EQ(&focus->gameObject(), popup.Get());
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_EQ(focus->focused()->gameObject().name(), c.focused);

    platform::InputSystem& input = platform::InputSystem::Of(world.engine);
    input.InjectKeyDown(platform::KeyCode::Escape);
    // One frame runs between key down and key up, so the press is seen while the key is held.
    world.Step(PopupWorld::kFrameS);
    input.InjectKeyUp(platform::KeyCode::Escape);
    world.Step(c.closedAfterS);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(world.opened.empty()) << "the back key is LATER or close, never yes";
    EXPECT_TRUE(world.copied.empty());
  }
}

}  // namespace
