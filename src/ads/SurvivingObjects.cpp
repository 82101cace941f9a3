/*
 * Holds the run's one list in a function-local static, built on the first call.
 */
#include "ads/SurvivingObjects.h"

namespace game {

SurvivingObjects& SurvivingObjects::Current() {
  static SurvivingObjects objects;
  return objects;
}

}  // namespace game
