#pragma once

// The loading scene's page: the maker's logo badge (the reader's CompanyLogo), the title and a
// pulsing "LOADING..." while the configuration is fetched. The logo and the title grow in each time
// it is shown, on real time.

#include "ads/SurvivingObjects.h"
#include "platform/core/GameObject.h"

namespace game {

class LoadingPage {
 public:
  // Built inactive under the surviving canvas, into objects.loadingPage.
  static void Build(platform::GameObject* canvas, SurvivingObjects& objects);
};

}  // namespace game
