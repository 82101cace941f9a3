#pragma once

namespace game {

// The menu scene's notice that progress cannot be saved now: a dark pill at the bottom centre, above
// the bottom row of buttons, on a canvas of its own over the pages and the loading scene's popups.
class SaveNoticeBuilder {
 public:
  static void Build();
};

}  // namespace game
