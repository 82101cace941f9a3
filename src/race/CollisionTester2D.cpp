/*
 * Rewrites the front wheel's constraints on each contact callback. The assignment replaces the
 * whole set, so a constraint put there by other code is lost at the next contact, and nothing here
 * restores it when contact ends.
 */
#include "race/CollisionTester2D.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

void CollisionTester2D::OnCollisionStay2D(const platform::Collision2D& /*collision*/) {
  if (name() != "coll_front_wheel") {
    return;
  }
  auto wheel = GetComponent<platform::Rigidbody2D>();
  if (!wheel) {
    return;
  }
  bool isGameScene = engine().activeSceneName().find("Game_") != std::string::npos;
  wheel->constraints =
      isGameScene ? platform::RigidbodyConstraints2D::FreezeRotation : platform::RigidbodyConstraints2D::None;
}

}  // namespace game
