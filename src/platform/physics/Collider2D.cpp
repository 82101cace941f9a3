#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Polygon2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

// Box2D welds polygon corners closer than half a linear slop and asserts on chain points closer
// than one; keep clear of both.
constexpr float kMinGap = 1.5f * b2_linearSlop;
constexpr float kMinArea = 1e-5f;
constexpr float kMinRadius = 1e-3f;

glm::vec2 Apply(const glm::mat4& m, glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); }
b2Vec2 ToB2(glm::vec2 v) { return b2Vec2(v.x, v.y); }

glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

// Drops points too close to the one kept before them (and, for outlines, to the first).
std::vector<glm::vec2> Spaced(const std::vector<glm::vec2>& points, bool isClosed) {
  std::vector<glm::vec2> kept;
  for (glm::vec2 p : points) {
    if (std::isfinite(p.x) && std::isfinite(p.y) && (kept.empty() || glm::length(p - kept.back()) >= kMinGap)) {
      kept.push_back(p);
    }
  }
  while (isClosed && kept.size() > 1 && glm::length(kept.front() - kept.back()) < kMinGap) {
    kept.pop_back();
  }
  return kept;
}

bool IsSolidPiece(const std::vector<glm::vec2>& piece) {
  if (piece.size() < 3 || piece.size() > b2_maxPolygonVertices) {
    return false;
  }
  for (std::size_t i = 0; i < piece.size(); ++i) {
    for (std::size_t j = i + 1; j < piece.size(); ++j) {
      if (glm::length(piece[i] - piece[j]) < kMinGap) {
        return false;
      }
    }
  }
  return std::abs(Polygon2D::SignedArea(piece)) >= kMinArea;
}

}  // namespace

Collider2D::~Collider2D() {
  if (rt->system != nullptr) {
    Detach();
    rt->system->Unregister(*this);
  }
}

Ref<Rigidbody2D> Collider2D::attachedRigidbody() const { return Ref<Rigidbody2D>(rt->attached); }

void Collider2D::OnEnable() {
  PhysicsSystem::Of(engine()).Register(*this);
  Attach();
}

void Collider2D::OnDisable() {
  if (rt->system == nullptr) {
    return;
  }
  Rigidbody2D* body = rt->attached;
  Detach();
  rt->system->Unregister(*this);
  if (body != nullptr) {
    body->ApplyMass();
  }
}

Rigidbody2D* Collider2D::FindBody() const {
  for (const GameObject* at = &gameObject(); at != nullptr; at = at->parent()) {
    for (const auto& component : at->components()) {
      auto* body = dynamic_cast<Rigidbody2D*>(component.get());
      if (body != nullptr && body->isSimulated()) {
        return body;
      }
    }
  }
  return nullptr;
}

void Collider2D::Attach() {
  if (rt->system == nullptr) {
    return;
  }
  Rigidbody2D* body = FindBody();
  if (rt->isBuilt && body == rt->attached) {
    return;
  }
  Rigidbody2D* previous = rt->attached;
  Detach();
  if (previous != nullptr) {
    previous->ApplyMass();
  }
  if (body != nullptr) {
    rt->attached = body;
    Build(*body->rt->body, PlacementOn(body));
    body->ApplyMass();
    body->WakeUp();
    return;
  }
  Pose2D pose = Pose2D::Read(transform());
  if (!std::isfinite(pose.position.x) || !std::isfinite(pose.position.y) || !std::isfinite(pose.angleRad)) {
    Log::Error("collider on '" + name() + "': its object's position is not a number; placed at the origin");
    pose = Pose2D{};
  }
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToB2(pose.position);
  def.angle = pose.angleRad;
  rt->ownBody = rt->system->world().CreateBody(&def);
  rt->recordedPose = Pose2D::Read(transform());
  rt->recordedChanges = transform().changeCount();
  Build(*rt->ownBody, PlacementOn(nullptr));
}

void Collider2D::Detach() {
  if (rt->body != nullptr) {
    for (b2Fixture* fixture : rt->fixtures) {
      rt->body->DestroyFixture(fixture);
    }
  }
  rt->fixtures.clear();
  if (rt->ownBody != nullptr) {
    rt->system->world().DestroyBody(rt->ownBody);
    rt->ownBody = nullptr;
  }
  rt->body = nullptr;
  rt->attached = nullptr;
  rt->isBuilt = false;
}

glm::mat4 Collider2D::PlacementOn(const Rigidbody2D* body) const {
  // From this object's local space into the body's frame, built from local values only (the
  // transforms between here and the body's object, under that object's scale), so the body's own
  // motion never reads as an edit. A frame turned about x or y (a wreck flipped about y) mirrors
  // the shape as it is drawn.
  const GameObject* frameObject = body != nullptr ? &body->gameObject() : &gameObject();
  glm::mat4 chain(1.0f);
  for (const GameObject* at = &gameObject(); at != nullptr && at != frameObject; at = at->parent()) {
    chain = LocalMatrix(at->transform()) * chain;
  }
  glm::mat4 placement = glm::scale(glm::mat4(1.0f), frameObject->transform().lossyScale()) * chain;
  glm::vec3 euler = frameObject->transform().eulerAngles();
  if (euler.x != 0.0f || euler.y != 0.0f) {
    float turn = glm::radians(euler.z);
    glm::quat tilt = glm::angleAxis(-turn, glm::vec3(0, 0, 1)) * frameObject->transform().rotation();
    placement = glm::mat4_cast(tilt) * placement;
  }
  return placement;
}

TransformStamp Collider2D::StampOn(const Rigidbody2D* body) const {
  return TransformStamp::Of(transform(), body != nullptr ? &body->transform() : nullptr);
}

namespace {

// Whether the frame's world rotation turns about z only. When every rotation up the chain already
// does (the usual case), so does their product, exactly, and it need not be derived.
bool TurnsOnlyAboutZ(const Transform& frame) {
  for (const Transform* at = &frame; at != nullptr; at = at->parent()) {
    glm::quat q = at->localRotation();
    if (!(q.x == 0.0f && q.y == 0.0f && std::isfinite(q.z) && std::isfinite(q.w))) {
      glm::quat turn = frame.rotation();
      return turn.x == 0.0f && turn.y == 0.0f;
    }
  }
  return true;
}

}  // namespace

bool Collider2D::MayHaveMovedWithin(const Rigidbody2D* body) const {
  // Cheap checks first; the placement itself is computed only when one of them fails.
  if (body == nullptr) {
    return false;
  }
  const Transform& frame = body->transform();
  return !TurnsOnlyAboutZ(frame) || frame.lossyScale() != rt->builtFrameScale;
}

void Collider2D::Build(b2Body& body, const glm::mat4& placement) {
  std::vector<ShapeGeometry> local;
  Describe(local);
  std::vector<ShapeGeometry> placed;
  float radiusScale = std::max(glm::length(glm::vec2(placement[0])), glm::length(glm::vec2(placement[1])));

  b2FixtureDef def;
  def.friction = std::max(0.0f, friction);
  def.restitution = std::max(0.0f, bounciness);
  def.density = isTrigger ? 0.0f : 1.0f;
  def.isSensor = isTrigger;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  auto addPolygon = [&](const std::vector<glm::vec2>& piece) {
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < piece.size(); ++i) {
      vertices[i] = ToB2(piece[i]);
    }
    b2PolygonShape shape;
    shape.Set(vertices, static_cast<int32>(piece.size()));
    def.shape = &shape;
    rt->fixtures.push_back(body.CreateFixture(&def));
  };
  auto addChain = [&](const std::vector<glm::vec2>& points) {
    std::vector<b2Vec2> vertices;
    for (glm::vec2 p : points) {
      vertices.push_back(ToB2(p));
    }
    std::size_t n = vertices.size();
    b2Vec2 before = vertices[0] + (vertices[0] - vertices[1]);
    b2Vec2 after = vertices[n - 1] + (vertices[n - 1] - vertices[n - 2]);
    b2ChainShape shape;
    shape.CreateChain(vertices.data(), static_cast<int32>(n), before, after);
    def.shape = &shape;
    rt->fixtures.push_back(body.CreateFixture(&def));
  };

  std::string problem;
  for (const ShapeGeometry& shape : local) {
    ShapeGeometry out;
    out.kind = shape.kind;
    if (shape.kind == ShapeGeometry::Kind::Circle) {
      out.center = Apply(placement, shape.center);
      out.radius = shape.radius * radiusScale;
      if (!(out.radius >= kMinRadius) || !std::isfinite(out.radius) || !std::isfinite(out.center.x) ||
          !std::isfinite(out.center.y)) {
        problem = "a circle needs a radius of at least 0.001";
        continue;
      }
      b2CircleShape circle;
      circle.m_p = ToB2(out.center);
      circle.m_radius = out.radius;
      def.shape = &circle;
      rt->fixtures.push_back(body.CreateFixture(&def));
      placed.push_back(out);
      continue;
    }
    std::vector<glm::vec2> points;
    for (glm::vec2 p : shape.points) {
      points.push_back(Apply(placement, p));
    }
    if (shape.kind == ShapeGeometry::Kind::Chain) {
      out.points = Spaced(points, false);
      if (out.points.size() < 2) {
        problem = "an edge needs at least two points at least 7.5 mm apart";
        continue;
      }
      // Box2D's chains collide only from their right-hand side: the chain and its reverse
      // together are solid from both sides, each smooth along its length.
      addChain(out.points);
      std::vector<glm::vec2> reversed(out.points.rbegin(), out.points.rend());
      addChain(reversed);
      placed.push_back(out);
      continue;
    }
    out.points = Spaced(points, true);
    if (out.points.size() >= 3 && out.points.size() <= b2_maxPolygonVertices && Polygon2D::IsConvex(out.points) &&
        IsSolidPiece(out.points)) {
      addPolygon(out.points);
    } else {
      std::size_t before = rt->fixtures.size();
      for (const Polygon2D::Triangle& triangle : Polygon2D::Triangulate(out.points)) {
        std::vector<glm::vec2> piece(triangle.begin(), triangle.end());
        if (IsSolidPiece(piece)) {
          addPolygon(piece);
        }
      }
      if (rt->fixtures.size() == before) {
        problem = "a polygon needs three or more points enclosing an area";
        continue;
      }
    }
    placed.push_back(out);
  }
  rt->problem = problem;
  if (problem.empty()) {
    rt->hasWarned = false;
  }

  rt->body = &body;
  rt->isBuilt = true;
  rt->isFresh = true;
  rt->builtPlacement = placement;
  rt->isBuiltPlacementNaN = placement != placement;
  rt->builtStamp = StampOn(rt->attached);
  rt->builtFrameScale = rt->attached != nullptr ? rt->attached->transform().lossyScale() : glm::vec3(1.0f);
  rt->builtFriction = friction;
  rt->builtBounciness = bounciness;
  rt->builtTrigger = isTrigger;
  rt->builtOffset = offset;
  rt->builtLayer = gameObject().layer();
  RememberShape();
  ShapeBuilt(placed);
}

void Collider2D::SyncMaterial() {
  for (b2Fixture* fixture : rt->fixtures) {
    fixture->SetFriction(std::max(0.0f, friction));
    fixture->SetRestitution(std::max(0.0f, bounciness));
  }
  // Contacts mix the two colliders' values when they start; refresh the running ones.
  for (b2ContactEdge* edge = rt->body->GetContactList(); edge != nullptr; edge = edge->next) {
    edge->contact->ResetFriction();
    edge->contact->ResetRestitution();
  }
  rt->builtFriction = friction;
  rt->builtBounciness = bounciness;
}

void Collider2D::Sync(bool isStep, bool checkMoves) {
  if (rt->system == nullptr || rt->body == nullptr) {
    return;
  }
  // The chain up to the body as it was at the build: still under that body, so only the
  // placement checks below remain.
  const bool isSameChain =
      checkMoves && rt->builtStamp.Matches(transform(), rt->attached != nullptr ? &rt->attached->transform() : nullptr);
  if (rt->attached != nullptr && checkMoves && !isSameChain) {
    // Still under its body? (The object may have been moved under another parent.)
    bool isUnderBody = false;
    for (const GameObject* at = &gameObject(); at != nullptr; at = at->parent()) {
      if (at == &rt->attached->gameObject()) {
        isUnderBody = true;
        break;
      }
    }
    if (!isUnderBody) {
      Attach();
      return;
    }
  }
  bool mayHaveMoved = checkMoves && (!isSameChain || MayHaveMovedWithin(rt->attached));
  // Unmoved, the placement is the built one: no copy to compare (a built one holding a NaN
  // differs even from itself, so it is rebuilt as before).
  glm::mat4 placement(1.0f);
  bool isPlacementChanged = rt->isBuiltPlacementNaN;
  if (mayHaveMoved) {
    placement = PlacementOn(rt->attached);
    isPlacementChanged = placement != rt->builtPlacement;
  }
  bool withPointLists = isStep || rt->isFresh;
  if (isStep) {
    rt->isFresh = false;
  }
  if (isPlacementChanged || offset != rt->builtOffset || isTrigger != rt->builtTrigger ||
      ShapeChanged(withPointLists)) {
    if (!mayHaveMoved) {
      placement = rt->builtPlacement;
    }
    b2Body& body = *rt->body;
    for (b2Fixture* fixture : rt->fixtures) {
      body.DestroyFixture(fixture);
    }
    rt->fixtures.clear();
    Build(body, placement);
    if (rt->attached != nullptr) {
      rt->attached->ApplyMass();
      rt->attached->WakeUp();
    }
  } else {
    if (mayHaveMoved && rt->attached != nullptr) {
      rt->builtStamp = StampOn(rt->attached);  // looked again: the same place
      rt->builtFrameScale = rt->attached->transform().lossyScale();
    }
    if (friction != rt->builtFriction || bounciness != rt->builtBounciness) {
      SyncMaterial();
    }
  }
  if (gameObject().layer() != rt->builtLayer) {
    for (b2Fixture* fixture : rt->fixtures) {
      fixture->Refilter();
    }
    rt->builtLayer = gameObject().layer();
  }
  if (rt->ownBody != nullptr && mayHaveMoved) {
    rt->builtStamp = StampOn(nullptr);
    if (transform().changeCount() != rt->recordedChanges) {
      rt->recordedChanges = transform().changeCount();
      if (FindBody() != nullptr) {
        Attach();  // moved under a body
        return;
      }
    }
    Pose2D now = Pose2D::Read(transform());
    if (!(now == rt->recordedPose)) {
      if (std::isfinite(now.position.x) && std::isfinite(now.position.y) && std::isfinite(now.angleRad)) {
        rt->ownBody->SetTransform(ToB2(now.position), now.angleRad);
        // Bodies resting on a moved static collider should feel it.
        for (b2ContactEdge* edge = rt->ownBody->GetContactList(); edge != nullptr; edge = edge->next) {
          edge->other->SetAwake(true);
        }
      }
      rt->recordedPose = now;
    }
  }
  if (!rt->problem.empty() && !rt->hasWarned) {
    Log::Warning("collider on '" + name() + "': " + rt->problem + "; that shape is left out");
    rt->hasWarned = true;
  }
}

bool Collider2D::OverlapPoint(glm::vec2 worldPoint) const {
  b2Vec2 p = ToB2(worldPoint);
  for (b2Fixture* fixture : rt->fixtures) {
    if (fixture->TestPoint(p)) {
      return true;
    }
  }
  return false;
}

glm::vec2 Collider2D::WorldToBody(glm::vec2 world) const {
  if (rt->body == nullptr) {
    return world;
  }
  b2Vec2 local = rt->body->GetLocalPoint(ToB2(world));
  return glm::vec2(local.x, local.y);
}

}  // namespace platform
