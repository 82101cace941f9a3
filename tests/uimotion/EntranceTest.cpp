#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/iTween.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Text.h"
#include "uimotion/ButtonAnimation.h"
#include "uimotion/CrossFade.h"
#include "uimotion/MotionFixture.h"
#include "uimotion/MoveFromScript.h"
#include "uimotion/MoveMe.h"
#include "uimotion/MoveUI.h"
#include "uimotion/PingPong.h"
#include "uimotion/ScaleMe.h"
#include "uimotion/ScaleUI.h"

namespace {

using game::MoveMe;
using platform::EaseType;
using platform::GameObject;
using platform::Ref;

class Entrance : public motiontest::MotionFixture {
 protected:
  // A panel with n children placed at (10 i, 5, 0).
  std::vector<Ref<GameObject>> Children(platform::Engine& e, GameObject& panel, int n) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < n; ++i) {
      out.push_back(e.CreateGameObject("B" + std::to_string(i), &panel));
      out.back()->transform().SetLocalPosition({10.0f * static_cast<float>(i), 5.0f, 0.0f});
    }
    return out;
  }
  static float Y(const Ref<GameObject>& o) { return o->transform().localPosition().y; }
  static float X(const Ref<GameObject>& o) { return o->transform().localPosition().x; }
  static float Sx(const Ref<GameObject>& o) { return o->transform().localScale().x; }

  Ref<GameObject> panel;
  std::vector<Ref<GameObject>> items;
};

TEST_F(Entrance, MoveMeSlidesEachButtonBackInTurnAndRestartsOnEveryEnable) {
  Build([&](platform::Engine& e) {
    panel = e.CreateGameObject("Panel");
    items = Children(e, *panel, 4);
    MoveMe::SlideInY(*panel, items, -800, 0.4f, EaseType::linear);
  });
  for (auto& item : items) EXPECT_FLOAT_EQ(Y(item), -800.0f);  // at once
  // Returns start at 0.2, 0.4, 0.6, 0.8 s and take 0.4 s each.
  const struct {
    double at;
    std::vector<float> y;
  } timeline[] = {{0.2, {-800, -800, -800, -800}},
                  {0.4, {-397.5f, -800, -800, -800}},
                  {0.6, {5, -397.5f, -800, -800}},
                  {1.2, {5, 5, 5, 5}}};
  for (const auto& row : timeline) {
    RunTo(row.at);
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_NEAR(Y(items[i]), row.y[i], 1e-3) << row.at << " s, " << i;
  }
  EXPECT_FLOAT_EQ(X(items[2]), 20.0f);  // the other axis untouched
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_FLOAT_EQ(Y(items[3]), -800.0f);  // the entrance plays again
  Run(1.2);
  EXPECT_FLOAT_EQ(Y(items[3]), 5.0f);
}

TEST_F(Entrance, MoveMeGrowsWhenScalableAndItsHorizontalDisableResetsOnlyTheFirst) {
  Ref<MoveMe> move;
  Build([&](platform::Engine& e) {
    panel = e.CreateGameObject("Panel");
    items = Children(e, *panel, 2);
    move = panel->AddComponent<MoveMe>();
    move->button = items;
    move->time = 0.3f;
  });
  EXPECT_EQ(items[1]->transform().localScale(), glm::vec3(0, 0, 1));  // z keeps its value
  RunTo(0.7);
  EXPECT_EQ(items[1]->transform().localScale(), glm::vec3(1.0f));

  panel->SetActive(false);  // scalable: nothing is reset
  EXPECT_EQ(items[0]->transform().localPosition(), glm::vec3(0, 5, 0));
  move->tweenTypee = MoveMe::TweenType::movable;
  move->axis = MoveMe::MoveAxis::X;
  move->x = 900;
  move->y = 7;
  panel->SetActive(true);
  EXPECT_FLOAT_EQ(X(items[1]), 900.0f);
  Run(0.1);
  panel->SetActive(false);
  EXPECT_EQ(items[0]->transform().localPosition(), glm::vec3(0, 7, 0));
  EXPECT_FLOAT_EQ(X(items[1]), 900.0f);
}

TEST_F(Entrance, MoveUIStartsEveryGroupAfterOneSecondAndFadesThePanelInOverTwo) {
  Ref<game::MoveUI> move;
  Build([&](platform::Engine& e) {
    panel = e.CreateGameObject("Panel");
    items = Children(e, *panel, 3);
    move = game::MoveUI::AddTo(*panel, {.bottom = {items[0], items[1]}, .left = {items[2]}});
  });
  ASSERT_TRUE(move->panelAlphaGroup());
  EXPECT_LT(move->panelAlphaGroup()->alpha, 0.02f);  // nearly transparent from the first frame
  EXPECT_FLOAT_EQ(Y(items[0]), -3000.0f);
  EXPECT_FLOAT_EQ(X(items[2]), -3000.0f);
  RunTo(1.0);
  EXPECT_FLOAT_EQ(Y(items[0]), -3000.0f);
  EXPECT_FLOAT_EQ(X(items[2]), -3000.0f);
  EXPECT_NEAR(move->panelAlphaGroup()->alpha, 0.5f, 0.006f);
  RunTo(1.01);
  EXPECT_GT(Y(items[0]), -3000.0f);
  EXPECT_GT(X(items[2]), -3000.0f);
  RunTo(1.2);
  EXPECT_FLOAT_EQ(Y(items[1]), -3000.0f);  // the second of its group starts 0.2 s later
  RunTo(1.5);
  EXPECT_FLOAT_EQ(Y(items[0]), 5.0f);
  EXPECT_FLOAT_EQ(X(items[2]), 20.0f);
  EXPECT_LT(Y(items[1]), 5.0f);
  RunTo(1.7);
  EXPECT_FLOAT_EQ(Y(items[1]), 5.0f);
  RunTo(2.0);
  EXPECT_FLOAT_EQ(move->panelAlphaGroup()->alpha, 1.0f);

  // A pause holds the fade; a disable leaves it where it was, an enable starts it from 0 again.
  panel->SetActive(false);
  panel->SetActive(true);
  Run(0.5);
  const float alpha = move->panelAlphaGroup()->alpha;
  platform::Time::SetTimeScale(0.0f);
  Run(0.5);
  EXPECT_FLOAT_EQ(move->panelAlphaGroup()->alpha, alpha);
  EXPECT_FLOAT_EQ(Y(items[0]), -3000.0f);
  platform::Time::SetTimeScale(1.0f);
  panel->SetActive(false);
  EXPECT_FLOAT_EQ(move->panelAlphaGroup()->alpha, alpha);
}

// ScaleMe and ScaleUI send the same staggered growth; only ScaleMe restores full scale on disable.
TEST_F(Entrance, ScaleMeAndScaleUIGrowInTurn) {
  std::vector<Ref<GameObject>> viaMe;
  std::vector<Ref<GameObject>> viaUI;
  Ref<GameObject> pageMe;
  Ref<GameObject> pageUI;
  Build([&](platform::Engine& e) {
    pageMe = e.CreateGameObject("PageMe");
    viaMe = Children(e, *pageMe, 3);
    game::ScaleMe::AddTo(*pageMe, viaMe);
    pageUI = e.CreateGameObject("PageUI");
    viaUI = Children(e, *pageUI, 3);
    game::ScaleUI::AddTo(*pageUI, viaUI);
  });
  // Growth starts at 0.2, 0.4 and 0.6 s (easeOutBack overshoots, so only start and end are exact).
  const struct {
    double at;
    int growing;  // buttons past their start
  } timeline[] = {{0.0, 0}, {0.2, 0}, {0.21, 1}, {0.4, 1}, {0.41, 2}, {0.61, 3}};
  for (const auto& row : timeline) {
    RunTo(row.at);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Sx(viaMe[i]) != 0.0f, i < row.growing) << row.at << " s, ScaleMe " << i;
      EXPECT_EQ(Sx(viaUI[i]) != 0.0f, i < row.growing) << row.at << " s, ScaleUI " << i;
    }
  }
  RunTo(1.1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(viaUI[i]->transform().localScale(), glm::vec3(1.0f));

  pageMe->SetActive(false);
  pageUI->SetActive(false);
  pageMe->SetActive(true);
  pageUI->SetActive(true);
  RunTo(1.4);  // 0.3 s into the second entrance
  pageMe->SetActive(false);
  pageUI->SetActive(false);
  for (auto& b : viaMe) EXPECT_EQ(b->transform().localScale(), glm::vec3(1.0f));
  EXPECT_LT(Sx(viaUI[0]), 1.0f);  // ScaleUI leaves them where the disable caught them
  EXPECT_FLOAT_EQ(Sx(viaUI[2]), 0.0f);
}

TEST_F(Entrance, OnlyScaleUIGrowsWhilePaused) {
  Ref<GameObject> pageMe;
  Ref<GameObject> pageUI;
  std::vector<Ref<GameObject>> viaMe;
  std::vector<Ref<GameObject>> viaUI;
  Build([&](platform::Engine& e) {
    pageMe = e.CreateGameObject("PageMe");
    viaMe = Children(e, *pageMe, 2);
    game::ScaleMe::AddTo(*pageMe, viaMe);
    pageUI = e.CreateGameObject("PauseMenu");
    viaUI = Children(e, *pageUI, 2);
    game::ScaleUI::AddTo(*pageUI, viaUI);
  });
  platform::Time::SetTimeScale(0.0f);
  RunTo(0.9);
  for (auto& b : viaUI) EXPECT_EQ(b->transform().localScale(), glm::vec3(1.0f));
  for (auto& b : viaMe) EXPECT_FLOAT_EQ(Sx(b), 0.0f);
  platform::Time::SetTimeScale(1.0f);
  Run(0.9);
  for (auto& b : viaMe) EXPECT_EQ(b->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(Entrance, PingPongWaitsThenPulsesForEver) {
  Build([&](platform::Engine& e) {
    panel = e.CreateGameObject("Pulse");
    panel->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    auto pulse = panel->AddComponent<game::PingPong>();
    pulse->enableAfter = 0.5f;
    pulse->effectType = EaseType::linear;
  });
  const auto scale = [&] { return panel->transform().localScale(); };
  // The start comes with the first frame; the pulse 0.5 s after it, 0.3 s each way.
  const struct {
    double at;
    glm::vec2 xy;
  } timeline[] = {
      {0.5, {2.0f, 1.0f}}, {0.81, {2.6f, 1.3f}}, {1.11, {2.0f, 1.0f}}, {1.41, {2.6f, 1.3f}}, {10.71, {2.0f, 1.0f}}};
  for (const auto& row : timeline) {
    RunTo(row.at);
    EXPECT_NEAR(scale().x, row.xy.x, 1e-4) << row.at;
    EXPECT_NEAR(scale().y, row.xy.y, 1e-4) << row.at;
  }
  EXPECT_FLOAT_EQ(scale().z, 1.0f);
  EXPECT_EQ(platform::iTween::Count(*panel), 1);
}

TEST_F(Entrance, CrossFadeFadesInOnceOrBlinks) {
  Ref<platform::Text> once;
  Ref<platform::Image> blink;
  Build([&](platform::Engine& e) {
    once = e.CreateGameObject("Label")->AddComponent<platform::Text>();
    once->gameObject().AddComponent<game::CrossFade>();
    blink = e.CreateGameObject("Picture")->AddComponent<platform::Image>();
    blink->gameObject().AddComponent<game::CrossFade>()->loop = true;
  });
  // Once: invisible for 0.5 s, fully visible at 1 s, and it stays. Blinking: one blink every
  // 1.5 s (fade-outs start at 1.5, 3.0 ...; fade-ins at 0.5, 2.0, 3.5 ...).
  const struct {
    double at;
    float once, blink;
  } timeline[] = {{0.0, 0, 0},  {0.5, 0, 0},     {0.75, 0.5f, 0.5f}, {1.01, 1, 1}, {1.75, 1, 0.5f}, {2.0, 1, 0},
                  {2.51, 1, 1}, {3.25, 1, 0.5f}, {3.5, 1, 0},        {4.01, 1, 1}, {9.0, 1, 1}};
  for (const auto& row : timeline) {
    RunTo(row.at);
    EXPECT_NEAR(once->crossFadeAlpha(), row.once, 0.021f) << row.at;
    EXPECT_NEAR(blink->crossFadeAlpha(), row.blink, 0.021f) << row.at;
  }
  // The fade-out begun at 9 s runs on real time while paused; the next fade-in waits on game time.
  platform::Time::SetTimeScale(0.0f);
  Run(0.25);
  EXPECT_NEAR(blink->crossFadeAlpha(), 0.5f, 0.021f);
  Run(3.0);
  EXPECT_FLOAT_EQ(blink->crossFadeAlpha(), 0.0f);
  platform::Time::SetTimeScale(1.0f);
  Run(0.5);  // the fade-in comes 0.5 s of game time after the fade-out began, and takes 0.5 s
  EXPECT_FLOAT_EQ(blink->crossFadeAlpha(), 0.0f);
  Run(0.51);
  EXPECT_FLOAT_EQ(blink->crossFadeAlpha(), 1.0f);
}

TEST_F(Entrance, MoveFromScriptThrowsInFromTheLeftOnlyOnX) {
  Ref<game::MoveFromScript> onX;
  Ref<game::MoveFromScript> onY;
  Build([&](platform::Engine& e) {
    auto a = e.CreateGameObject("A");
    a->transform().SetLocalPosition({50.0f, 12.0f, 3.0f});
    onX = a->AddComponent<game::MoveFromScript>();
    auto b = e.CreateGameObject("B");
    b->transform().SetLocalPosition({50.0f, 12.0f, 3.0f});
    onY = b->AddComponent<game::MoveFromScript>();
    onY->moveAxis = game::MoveFromScript::moveFromAxis::Y;
  });
  EXPECT_EQ(onX->transform().localPosition(), glm::vec3(-1000, 12, 0));
  RunTo(0.1);
  EXPECT_FLOAT_EQ(onX->transform().localPosition().x, -1000.0f);
  RunTo(0.2);
  EXPECT_LT(onX->transform().localPosition().x, -1000.0f);  // the curve's pull-back
  RunTo(0.59);
  EXPECT_GT(onX->transform().localPosition().x, -100.0f);
  RunTo(0.6);
  EXPECT_EQ(onX->transform().localPosition(), glm::vec3(0, 12, 0));
  EXPECT_EQ(onY->transform().localPosition(), glm::vec3(-1000, 12, 0));  // and it stays there
}

TEST_F(Entrance, ButtonAnimationShrinksWhileHeldAlsoWhenPaused) {
  Ref<game::ButtonAnimation> press;
  Build([&](platform::Engine& e) {
    press = e.CreateGameObject("Button")->AddComponent<game::ButtonAnimation>();
    press->effectType = EaseType::linear;
  });
  const auto scale = [&] { return press->transform().localScale(); };
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    platform::Time::SetTimeScale(timeScale);
    press->OnPointerDown({});
    engine.StepFrames(6, kFrameS);  // asked on the first frame, halfway 0.05 s later
    EXPECT_NEAR(scale().x, 0.95f, 1e-4);
    engine.StepFrames(5, kFrameS);
    EXPECT_EQ(scale(), glm::vec3(0.9f, 0.9f, 1.0f));
    engine.StepFrames(50, kFrameS);
    EXPECT_EQ(scale(), glm::vec3(0.9f, 0.9f, 1.0f));  // held: stays shrunk
    press->OnPointerUp({});
    engine.Step(kFrameS);
    EXPECT_EQ(scale(), glm::vec3(1.0f));  // snaps back at once
    // Hidden while held (its click closed the page): shown again, it is back at full size.
    press->OnPointerDown({});
    engine.StepFrames(20, kFrameS);
    press->gameObject().SetActive(false);
    press->gameObject().SetActive(true);
    engine.Step(kFrameS);
    EXPECT_EQ(scale(), glm::vec3(1.0f));
  }
  platform::Time::SetTimeScale(1.0f);
}

}  // namespace
