#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace {
using namespace platform;

constexpr float kTerrainLength = 2000.0f;
constexpr double kStepS = 0.02;

// Drives the bike like the game does each physics step: two ground probes, a push along the
// bike's axis while the back wheel is down, the spin set directly to keep it level.
class Rider : public Component {
 public:
  Ref<Rigidbody2D> body;
  Ref<Rigidbody2D> front;
  Ref<Rigidbody2D> back;
  int grounded = 0;

 protected:
  void FixedUpdate() override {
    float angle = glm::radians(body->rotation());
    glm::vec2 up(-std::sin(angle), std::cos(angle));
    const float reach = 0.36f;
    bool frontDown = static_cast<bool>(Physics2D::Raycast(front->position() - up * reach, -up, reach));
    bool backDown = static_cast<bool>(Physics2D::Raycast(back->position() - up * reach, -up, reach));
    grounded += backDown ? 1 : 0;
    glm::vec2 axis = glm::normalize(front->position() - back->position());
    if (backDown && body->velocity().x < 12.0f) {
      body->AddForce(axis * 1500.0f);
    }
    if (!frontDown || !backDown) {
      body->SetAngularVelocity(-body->rotation() * 3.0f);
    }
    if (body->position().x > kTerrainLength - 20.0f) {
      // Back to the start: moving the root object carries the wheels along.
      body->transform().SetPosition(glm::vec3(10.0f, 3.0f, 0.0f));
      body->transform().SetRotation(glm::quat(1, 0, 0, 0));
    }
  }
};

void BuildCourse(Engine& engine, Ref<Rider>& rider) {
  std::vector<glm::vec2> hills;
  for (float x = 0.0f; x <= kTerrainLength; x += 1.0f) {
    hills.emplace_back(x, 1.5f * std::sin(x * 0.05f) + 0.6f * std::sin(x * 0.23f) + 0.15f * std::sin(x * 1.1f));
  }
  Ref<GameObject> ground = engine.CreateGameObject("ground");
  ground->AddComponent<EdgeCollider2D>()->points = hills;

  Ref<GameObject> bike = engine.CreateGameObject("bike");
  bike->transform().SetPosition(glm::vec3(10.0f, 3.0f, 0.0f));
  Ref<Rigidbody2D> body = bike->AddComponent<Rigidbody2D>();
  bike->AddComponent<BoxCollider2D>()->size = glm::vec2(1.6f, 0.4f);
  body->SetMass(100.0f);
  body->SetCenterOfMass(glm::vec2(0.0f, -0.1f));
  rider = bike->AddComponent<Rider>();
  rider->body = body;
  const float xs[2] = {0.75f, -0.75f};
  const float angles[2] = {90.0f, 105.0f};
  for (int i = 0; i < 2; ++i) {
    Ref<GameObject> wheel = engine.CreateGameObject(i == 0 ? "front" : "back", bike.Get());
    wheel->transform().SetLocalPosition(glm::vec3(xs[i], -0.55f, 0.0f));
    Ref<Rigidbody2D> wheelBody = wheel->AddComponent<Rigidbody2D>();
    wheel->AddComponent<CircleCollider2D>()->radius = 0.35f;
    wheelBody->SetMass(8.0f);
    Ref<WheelJoint2D> joint = bike->AddComponent<WheelJoint2D>();
    joint->connectedBody = wheelBody;
    joint->anchor = glm::vec2(xs[i], -0.55f);
    joint->SetSuspension(JointSuspension2D{0.7f, 4.0f, angles[i]});
    (i == 0 ? rider->front : rider->back) = wheelBody;
  }
}

// A two-wheeled bike on wheel joints driven over a 2 km hilly chain, one physics step per frame
// (frame loop and all); the figure is simulated seconds per CPU second.
void BM_BikeOnHillyChain(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Engine engine;
  Ref<Rider> rider;
  BuildCourse(engine, rider);
  engine.StepFrames(50, kStepS);  // settle on the wheels
  for (auto _ : state) {
    engine.Step(kStepS);
  }
  state.counters["sim_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStepS, benchmark::Counter::kIsRate);
  state.counters["grounded_share"] =
      static_cast<double>(rider->grounded) / static_cast<double>(state.iterations() + 50);
  benchmark::DoNotOptimize(rider->body->position());
}
BENCHMARK(BM_BikeOnHillyChain);

// 200 loose crates settling into a pile and resting there: the per-body cost of the layer.
void BM_CratePile(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Engine engine;
  Ref<GameObject> ground = engine.CreateGameObject("ground");
  ground->AddComponent<EdgeCollider2D>()->points = {{-30.0f, 0.0f}, {30.0f, 0.0f}};
  for (int i = 0; i < 200; ++i) {
    Ref<GameObject> crate = engine.CreateGameObject("crate");
    crate->transform().SetPosition(glm::vec3(static_cast<float>(i % 20) * 0.6f - 6.0f, 1.0f + (i / 20) * 0.7f, 0.0f));
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>()->size = glm::vec2(0.5f, 0.5f);
  }
  for (auto _ : state) {
    engine.Step(kStepS);
  }
  state.counters["sim_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStepS, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CratePile);

}  // namespace
