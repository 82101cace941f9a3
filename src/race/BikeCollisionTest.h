#pragma once

// On the parts of the player's bike (next to its body collider, and on the tyres): touching a
// hazard tagged "Path", as a solid body or as a trigger zone, fails the level; trigger zones
// tagged "FarView" or "CloseUpView" switch the follow camera's view for 4 s, except while the bike
// is wrecked (the camera follows the wreck then).
//
// Only parts of a live bike obey these rules: the object or an ancestor carries the
// BikeController. The wreck's flying copies are roots of their own and fail nothing. A zone acts
// once per entry of the bike, however many of its parts enter it: an entry is a part entering
// while no other part of the same bike is in the zone.

#include <vector>

#include "platform/core/Component.h"

namespace game {

class BikeController;

class BikeCollisionTest : public platform::Component {
 public:
  // Delayed call: back to the default view. Every zone entry schedules its own.
  void DefaultCamView();

  static constexpr double kViewSeconds = 4.0;

  void OnCollisionEnter2D(const platform::Collision2D& collision) override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;

 protected:
  // A part switched off hears no exits: it no longer counts as in any zone.
  void OnDisable() override { zonesInside.clear(); }

 private:
  platform::Ref<BikeController> OwnBike() const;
  bool IsInside(const platform::Collider2D& zone) const;
  static bool IsBikeInside(const BikeController& bike, const platform::Collider2D& zone);

  // Zones this part is in, by the last entry or exit its colliders reported. A part whose body
  // carries several colliders (the body and the rider) leaves a zone with the first exit: a
  // collider hidden inside a zone (the rider during a wreck) never reports one.
  std::vector<platform::Ref<platform::Collider2D>> zonesInside;
};

}  // namespace game
