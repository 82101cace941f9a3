/*
 * Logs each contact of the part it sits on, looks up the BikeController on the root object and, if
 * that bike is player-controlled, has the bike wrecked through DestroyBike.
 */
#include "race/AiCollisionTest.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision2D.h"
#include "race/BikeController.h"

namespace game {

void AiCollisionTest::OnCollisionEnter2D(const platform::Collision2D& collision) {
  platform::GameObject& other = collision.gameObject();
  platform::GameObject& root = gameObject().root();
  platform::Log::Info("crash sensor: " + other.tag() + " " + other.name() + " touched " + name() + " " +
                      gameObject().tag() + " of " + root.name());
  platform::Ref<BikeController> bike = root.GetComponent<BikeController>();
  // Contacts on other bikes, or under a root without a BikeController, end with the log line.
  if (!bike || bike->controltype != BikeController::controlType::PLAYER) {
    return;
  }
  if (BikeController::instance) {
    BikeController::instance->DestroyBike();
  }
}

}  // namespace game
