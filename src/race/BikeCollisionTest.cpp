#include "race/BikeCollisionTest.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "race/GameManager.h"
#include "race/SmoothFollow.h"

namespace game {

using platform::Log;

namespace {

void FailLevel(const std::string& what) {
  Log::Info("bike touched the hazard " + what);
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

void BikeCollisionTest::OnCollisionEnter2D(const platform::Collision2D& collision) {
  platform::GameObject& other = collision.gameObject();
  Log::Info("bike hit " + other.name());
  if (other.CompareTag("Path")) {
    FailLevel(other.name());
  }
}

void BikeCollisionTest::OnTriggerEnter2D(platform::Collider2D& other) {
  platform::GameObject& zone = other.gameObject();
  Log::Info("bike entered zone " + zone.name());
  if (zone.CompareTag("FarView")) {
    SetView(CamViews::farView);
    Invoke("DefaultCamView", &BikeCollisionTest::DefaultCamView, kViewSeconds);
  }
  if (zone.CompareTag("CloseUpView")) {
    SetView(CamViews::closeUpView);
    Invoke("DefaultCamView", &BikeCollisionTest::DefaultCamView, kViewSeconds);
  }
  if (zone.CompareTag("Path")) {
    FailLevel(zone.name());
  }
}

void BikeCollisionTest::DefaultCamView() { SetView(CamViews::defaultView); }

}  // namespace game
