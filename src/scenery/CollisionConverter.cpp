#include "scenery/CollisionConverter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void CollisionConverter::Start() {
  GetAllObjects();
  ConvertCollisionTo2D();
}

void CollisionConverter::GetAllObjects() {
  // A snapshot: adding a collider does not change the children, but stay safe if one is moved.
  const std::vector<platform::GameObject*> children = gameObject().children();
  for (platform::GameObject* child : children) {
    if (!child->GetComponent<platform::MeshRenderer>()) continue;
    platform::Ref<platform::MeshCollider> mesh = child->GetComponent<platform::MeshCollider>();
    if (!mesh) mesh = child->AddComponent<platform::MeshCollider>();
    MColliders.push_back(mesh);
    if (child->children().size() != 1) continue;
    platform::Ref<platform::Collider2D> flat = child->children()[0]->GetComponent<platform::Collider2D>();
    if (flat) {
      PCollisers.push_back(flat);
    } else {
      platform::Log::Error("MISSING 2D COLLIDER -" + child->name());
    }
  }
}

void CollisionConverter::ConvertCollisionTo2D() {
  if (_in == "2D") return;
  for (auto& collider : PCollisers) {
    if (collider) collider->gameObject().SetActive(true);
  }
  for (auto& collider : MColliders) {
    if (collider) collider->SetEnabled(false);
  }
  _in = "2D";
}

void CollisionConverter::ConvertCollisionTo3D() {
  if (_in == "3D") return;
  // Components cannot be removed one by one here: a disabled body is out of the 2D world all the same.
  if (platform::Ref<platform::Rigidbody2D> body = GetComponent<platform::Rigidbody2D>()) body->SetEnabled(false);
  for (auto& collider : PCollisers) {
    if (collider) collider->gameObject().SetActive(false);
  }
  for (auto& collider : MColliders) {
    if (collider) collider->SetEnabled(true);
  }
  _in = "3D";
}

}  // namespace game
