/*
 * Applies the hazard and camera zone rules for one part of the bike. Contacts and zone entries
 * first look for the BikeController above the part, and without one they only log. Each part keeps
 * its own list of zones, and a zone entry asks the lists of the bike's other parts too, so that
 * one pass through a zone acts once. Hazards go to GameManager, while camera zones set the follow
 * camera's view and schedule the return to the default.
 */
#include "race/BikeCollisionTest.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "race/BikeController.h"
#include "race/GameManager.h"
#include "race/SmoothFollow.h"

namespace game {

using platform::Log;

namespace {

void FailLevel(BikeController& bike, const std::string& what) {
  Log::Info("bike touched the hazard " + what);
  bike.NoteHazard(what);
  if (GameManager::_instance) {
    GameManager::_instance->ShowLevelFail();
  }
}

void SetView(CamViews view) {
  if (SmoothFollow::instance) {
    SmoothFollow::instance->cameraViews = view;
  }
}

}  // namespace

// Looked up at each event and not kept, so a part that is no longer under a bike stops obeying the
// rules.
platform::Ref<BikeController> BikeCollisionTest::OwnBike() const {
  return gameObject().GetComponentInParent<BikeController>();
}

bool BikeCollisionTest::IsInside(const platform::Collider2D& zone) const {
  return std::any_of(zonesInside.begin(), zonesInside.end(),
                     [&](const platform::Ref<platform::Collider2D>& in) { return in && in.Get() == &zone; });
}

// Skips parts that are switched off, so a hidden part cannot make a new entry look like a repeat.
bool BikeCollisionTest::IsBikeInside(const BikeController& bike, const platform::Collider2D& zone) {
  for (const auto& part : bike.gameObject().GetComponentsInChildren<BikeCollisionTest>()) {
    if (part->isActiveAndEnabled() && part->IsInside(zone)) {
      return true;
    }
  }
  return false;
}

void BikeCollisionTest::OnCollisionEnter2D(const platform::Collision2D& collision) {
  platform::GameObject& other = collision.gameObject();
  platform::Ref<BikeController> bike = OwnBike();
  if (!bike) {
    Log::Info("loose part " + name() + " hit " + other.name() + ": no bike, no rules");
    return;
  }
  Log::Info("bike hit " + other.name());
  // Solid hits do not use zonesInside: each collision reported against a hazard runs the fail rule
  // again.
  if (other.CompareTag("Path")) {
    FailLevel(*bike, other.name());
  }
}

void BikeCollisionTest::OnTriggerEnter2D(platform::Collider2D& other) {
  platform::GameObject& zone = other.gameObject();
  platform::Ref<BikeController> bike = OwnBike();
  if (!bike) {
    Log::Info("loose part " + name() + " entered zone " + zone.name() + ": no bike, no rules");
    return;
  }
  Log::Info("bike entered zone " + zone.name());
  // Must be asked before this part's own entry is recorded below; otherwise the part would find
  // itself and no entry would count as new.
  bool isSameEntry = IsBikeInside(*bike, other);
  // Recorded even when another part was first. If the body enters, then a tyre, and the body
  // leaves, the tyre still holds the zone, so the body's return is no new entry.
  if (!IsInside(other)) {
    zonesInside.emplace_back(&other);
  }
  if (isSameEntry) {
    return;  // another part of the bike is in the zone already
  }
  // The camera follows the wreck meanwhile: camera zones the hidden bike passes leave it alone.
  const bool isCameraFree = !bike->isWrecked();
  if (!isCameraFree && (zone.CompareTag("FarView") || zone.CompareTag("CloseUpView"))) {
    Log::Info("bike is wrecked: zone " + zone.name() + " ignored");
  }
  if (zone.CompareTag("FarView") && isCameraFree) {
    SetView(CamViews::farView);
    Invoke("DefaultCamView", &BikeCollisionTest::DefaultCamView, kViewSeconds);
  }
  if (zone.CompareTag("CloseUpView") && isCameraFree) {
    SetView(CamViews::closeUpView);
    Invoke("DefaultCamView", &BikeCollisionTest::DefaultCamView, kViewSeconds);
  }
  // Does not look at isCameraFree: a wrecked bike still fails the level on entering a hazard zone.
  if (zone.CompareTag("Path")) {
    FailLevel(*bike, zone.name());
  }
}

void BikeCollisionTest::OnTriggerExit2D(platform::Collider2D& other) {
  // Also drops references to colliders that no longer exist, which would get no exit of their own.
  std::erase_if(zonesInside, [&](const platform::Ref<platform::Collider2D>& in) { return !in || in.Get() == &other; });
}

void BikeCollisionTest::DefaultCamView() { SetView(CamViews::defaultView); }

}  // namespace game
