#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/Clipboard.h"
#include "platform/core/Log.h"

namespace {

using platform::Clipboard;

// SDL's own clipboard: kept by SDL under the dummy driver while video is up; without video one
// warning and false, never a crash.
TEST(Clipboard, CopiesWithVideoUpAndWarnsWithout) {
  platform::Log::SetEchoToStderr(false);
  platform::LogCapture log;
  const bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!wasUp) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  if (Clipboard::SetText("Zarnic Bike link")) {
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "Zarnic Bike link");
    SDL_free(text);
  } else {
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "clipboard"));
  }
  if (!wasUp) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    log.Clear();
    EXPECT_FALSE(Clipboard::SetText("nothing"));
    EXPECT_EQ(log.Count("clipboard"), 1);
  }
  platform::Log::SetEchoToStderr(true);
}

}  // namespace
