#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/UIInputHandler.h"
#include "popups/PopupWorld.h"
#include "popups/ShareApp.h"

namespace {

using game::ShareApp;
using popuptest::PopupWorld;

// The Android port runs these steps in order; the subject carries the link, the text the name too.
TEST(ShareApp, TheIntentIsAPlainTextSendWithTheLinkAsSubject) {
  const std::string link = "https://play.google.com/store/apps/details?id=com.kavrogames.zarnicbike";
  const std::string text = "Zarnic Bike  -PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK : " + link;
  const std::vector<ShareApp::IntentCall> expected = {
      {"intent", "<init>", {"android.content.Intent"}},
      {"intent", "setAction", {"Intent.ACTION_SEND"}},
      {"intent", "setType", {"text/plain"}},
      {"intent", "putExtra", {"Intent.EXTRA_SUBJECT", link}},
      {"intent", "putExtra", {"Intent.EXTRA_TEXT", text}},
      {"activity", "startActivity", {"intent"}},
  };
  EXPECT_EQ(ShareApp::IntentCalls("Zarnic Bike", link), expected);

  // With a bridge installed the intent goes there and the clipboard is left alone.
  PopupWorld world;
  std::vector<std::vector<ShareApp::IntentCall>> sent;
  ShareApp::sendIntent = [&sent](const std::vector<ShareApp::IntentCall>& calls) { sent.push_back(calls); };
  world.ads().Share();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], ShareApp::IntentCalls(world.ads().gameName, world.ads().gameLink));
  EXPECT_TRUE(world.copied.empty());
  EXPECT_FALSE(ShareApp::_instance->notice->activeSelf());
}

// The menu's Rate and MoreGames rows reach the orchestrator; without one they only warn.
TEST(MenuButtons, RateAndMoreGamesGoThroughTheOrchestrator) {
  {
    PopupWorld world;
    game::UIInputHandler::Dispatch("Rate");
    EXPECT_EQ(world.opened, std::vector<std::string>{world.ads().gameLink});
    game::UIInputHandler::Dispatch("MoreGames");
    EXPECT_FALSE(world.objects.moreGamesPopup->activeSelf()) << "MenuAdActive is 0 without a document";
    world.reader->MenuAdActive = 1;
    game::UIInputHandler::Dispatch("MoreGames");
    EXPECT_TRUE(world.objects.moreGamesPopup->activeSelf());
  }
  platform::Log::SetEchoToStderr(false);
  platform::LogCapture log;
  for (const char* name : {"Rate", "MoreGames", "FreeGift"}) {
    game::UIInputHandler::Dispatch(name);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             std::string("buttons: ") + name + " pressed but there is no advertising orchestrator"));
  }
  platform::Log::SetEchoToStderr(true);
}

}  // namespace
