#include "scenes/AdScenes.h"

#include <functional>
#include <string>
#include <utility>

#include "ads/AdScript.h"
#include "ads/AdsetupDummyUI.h"
#include "content/ui/MenuKit.h"
#include "content/ui/UiKit.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

namespace {

constexpr int kStandInSortingOrder = 900;  // over every page, the pause and the loading overlay

// The test scenes run without the loading scene: they bring an orchestrator when none survives.
void EnsureOrchestrator(GameObject* canvas) {
  // An instance that is already there is left as it is and gets no DebugTxt label; only one
  // created here has the label put on the given canvas.
  if (AdScript::_instance) return;
  Ref<GameObject> object = UiKit::Object("AdScript", nullptr);
  Ref<AdScript> ads = AdScript::AddTo(*object);
  ads->debugTxt =
      UiKit::Label("DebugTxt", canvas, "", {.anchor = ui::kBottom, .offset = {0.0f, 24.0f}, .size = {1200.0f, 44.0f}},
                   {.fontSize = 30.0f, .color = Hex(0xFFD34D)});
}

// Lays the ground both test scenes share and hands the canvas object back twice: as the returned
// reference, and as the plain pointer in root, which the builders use as the parent for their
// buttons.
Ref<GameObject> Screen(platform::Engine& engine, const std::string& title, GameObject*& root) {
  Ref<GameObject> cameraObject = UiKit::Object("Main Camera", nullptr);
  auto camera = cameraObject->AddComponent<platform::Camera>();
  camera->orthographic = true;
  camera->clearFlags = platform::CameraClearFlags::SolidColor;
  camera->backgroundColor = platform::Color::FromRgb(0x141A36);
  (void)engine;
  Ref<GameObject> canvasObject = UiKit::Object("AdsCanvas", nullptr);
  canvasObject->AddComponent<platform::Canvas>()->sortingOrder = 10;
  root = canvasObject.Get();
  UiKit::Label("Title", root, title, {.anchor = ui::kTop, .offset = {0.0f, -ui::kMargin}, .size = {1100.0f, 70.0f}},
               ui::kTitleLook);
  return canvasObject;
}

}  // namespace

// The component goes on the canvas object while everything drawn goes under the page, a child.
// Switching the page off therefore hides the advertisement and leaves the component's own object
// active.
Ref<StandInAdScreen> AdScenes::BuildStandInScreen(GameObject& parent) {
  Ref<GameObject> canvasObject = UiKit::Object("StandInAdCanvas", &parent);
  canvasObject->AddComponent<platform::Canvas>()->sortingOrder = kStandInSortingOrder;
  auto screen = canvasObject->AddComponent<StandInAdScreen>();
  screen->settings = StandInSettings::FromSettings();

  Ref<platform::Image> backdrop =
      UiKit::Backdrop("StandInAd", canvasObject.Get(), {.top = Hex(0x1B1F3B), .bottom = Hex(0x3A2C6B)});
  GameObject* page = &backdrop->gameObject();
  screen->page = page;
  UiKit::Label("StandInNote", page, "DESKTOP STAND-IN ADVERTISEMENT",
               {.anchor = ui::kTop, .offset = {0.0f, -40.0f}, .size = {1000.0f, 60.0f}},
               {.fontSize = 44.0f, .color = Hex(0xFFD34D), .shadow = ui::kSoftShadow});
  Ref<platform::Image> card =
      UiKit::Panel("Card", page, {.offset = {0.0f, -20.0f}, .size = {760.0f, 420.0f}}, ui::kCard);
  GameObject* c = &card->gameObject();
  screen->title =
      UiKit::Label("Network", c, "", {.anchor = ui::kTop, .offset = {0.0f, -40.0f}, .size = {700.0f, 70.0f}},
                   {.fontSize = 56.0f, .color = Hex(0x5A47C2), .shadow = Hex(0x2B1F70, 0.25f)});
  screen->kindLabel = UiKit::Label("Kind", c, "", {.offset = {0.0f, 50.0f}, .size = {700.0f, 56.0f}},
                                   {.fontSize = 44.0f, .color = ui::kInk});
  UiKit::Label("Body", c, "No real advertisement plays on the desktop.",
               {.offset = {0.0f, -20.0f}, .size = {700.0f, 44.0f}},
               {.fontSize = 30.0f, .color = Hex(0x7A7F96), .fontStyle = platform::FontStyle::Normal});
  screen->countdown =
      UiKit::Label("Countdown", c, "", {.anchor = ui::kBottom, .offset = {0.0f, 50.0f}, .size = {700.0f, 56.0f}},
                   {.fontSize = 40.0f, .color = Hex(0xE8692C)});
  // The click and back callbacks each keep a copy of this reference and test it before the call,
  // so once it is empty they do nothing.
  Ref<StandInAdScreen> weak = screen;
  screen->closeButton = UiKit::MakeButton(
      "CloseAd", page, "CLOSE",
      {.anchor = ui::kTopRight, .offset = {-ui::kMargin, -ui::kMargin - 70.0f}, .size = {220.0f, ui::kMinButtonHeight}},
      ui::kGreyButton, [weak] {
        if (weak) weak->Close();
      });
  // Keys and pads reach the close button too: Enter presses it, Escape or B closes once allowed.
  auto focus = page->AddComponent<platform::FocusNavigator>();
  focus->firstSelected = screen->closeButton;
  focus->onBack = [weak] {
    if (weak) weak->Close();
  };
  // Hidden last, once the parts are built and wired; the navigator sits on the page too, so it is
  // active only together with it.
  page->SetActive(false);
  return screen;
}

AdNetworks AdScenes::DesktopNetworks(GameObject& orchestrator) {
  return MakeDesktopAdNetworks(BuildStandInScreen(orchestrator));
}

void AdScenes::WireOrchestrator(const SurvivingObjects& objects) {
  // Without a surviving object no orchestrator comes from here; a test scene then makes its own in
  // EnsureOrchestrator.
  if (!objects.survivor) return;
  // Its wake closes the popups and shows the loading page: they are in the list already.
  AdScript::AddTo(*objects.survivor);
}

void AdScenes::Register(platform::Engine& engine, int dummyUIBuildIndex, int menuBuildIndex) {
  engine.RegisterScene(kDummyUIName, dummyUIBuildIndex, BuildDummyUI);
  engine.RegisterScene(kMenuName, menuBuildIndex, BuildMenu);
}

void AdScenes::BuildDummyUI(platform::Engine& engine) {
  GameObject* root = nullptr;
  Ref<GameObject> canvasObject = Screen(engine, "AD SET-UP: PAGE CHANGES", root);
  Ref<GameObject> holder = UiKit::Object("AdsetupDummyUI", nullptr);
  auto dummy = holder->AddComponent<AdsetupDummyUI>();

  // The placeholder pages sit on their own canvas; the buttons' canvas is the one switched off.
  Ref<GameObject> pagesObject = UiKit::Object("PagesCanvas", nullptr);
  pagesObject->AddComponent<platform::Canvas>()->sortingOrder = 5;
  // Each row ties a page field to the method behind its button, as pointers to members, so one
  // loop makes both panel and button. The two must match: a button calls its row's method,
  // whichever field the row fills.
  const struct {
    const char* name;
    const char* caption;
    Ref<GameObject> AdsetupDummyUI::*page;
    void (AdsetupDummyUI::*open)();
  } pages[] = {{"menu", "MENU", &AdsetupDummyUI::menu, &AdsetupDummyUI::OpenMenuPage},
               {"upgrade", "GARAGE", &AdsetupDummyUI::upgrade, &AdsetupDummyUI::OpenUpgradePage},
               {"levelselection", "LEVELS", &AdsetupDummyUI::levelselection, &AdsetupDummyUI::OpenLevelSelectionPage},
               {"ingame", "RACE", &AdsetupDummyUI::ingame, &AdsetupDummyUI::OpenInGame},
               {"levelcomplete", "COMPLETE", &AdsetupDummyUI::levelcomplete, &AdsetupDummyUI::ShowLevelCompletePage},
               {"levelfail", "FAILED", &AdsetupDummyUI::levelfail, &AdsetupDummyUI::ShowLevelFailPage}};
  int i = 0;
  for (const auto& page : pages) {
    Ref<platform::Image> panel = UiKit::Panel(page.name, pagesObject.Get(), {.size = {640.0f, 300.0f}}, ui::kCard);
    UiKit::Label("Caption", &panel->gameObject(), std::string(page.caption) + " PAGE", {.size = {600.0f, 80.0f}},
                 {.fontSize = 56.0f, .color = ui::kInk});
    panel->gameObject().SetActive(false);
    (*dummy).*page.page = &panel->gameObject();
    // Four buttons to a row, 300 apart: i = 3 lands at x = 450, y = 60, and i = 4 starts the
    // second row at x = -450, y = -80.
    const float x = -450.0f + 300.0f * static_cast<float>(i % 4);
    const float y = i < 4 ? 60.0f : -80.0f;
    // The click callback holds its own copy of the method pointer, since the table is a local that
    // is gone when the button is pressed.
    auto open = page.open;
    UiKit::MakeButton(page.name, root, page.caption, {.offset = {x, y}, .size = {260.0f, ui::kMinButtonHeight}},
                      ui::kBlueButton, [dummy, open] {
                        if (dummy) (dummy.Get()->*open)();
                      });
    ++i;
  }
  dummy->AdsCanvas = canvasObject->GetComponent<platform::Canvas>();
  // The debug label goes on the pages' canvas, as the buttons' canvas gets switched off and would
  // take the label with it.
  EnsureOrchestrator(pagesObject.Get());
}

void AdScenes::BuildMenu(platform::Engine& engine) {
  GameObject* root = nullptr;
  Screen(engine, "AD SET-UP: NETWORK OPERATIONS", root);
  Ref<GameObject> holder = UiKit::Object("AdsetupMenu", nullptr);
  auto menu = holder->AddComponent<AdsetupMenu>();
  const std::pair<const char*, void (AdsetupMenu::*)()> buttons[] = {
      {"REQUEST PRIMARY", &AdsetupMenu::RequestPrimaryInterstial},
      {"SHOW PRIMARY", &AdsetupMenu::ShowPrimaryInterstial},
      {"INIT MEDIATION", &AdsetupMenu::InitializeMediationIds},
      {"VALIDATE MEDIATION", &AdsetupMenu::ValidateMediationAd},
      {"LOAD MEDIATION", &AdsetupMenu::LoadMediation},
      {"SHOW MEDIATION", &AdsetupMenu::ShowMediation},
      {"MEDIATION VIDEO", &AdsetupMenu::ShowMediationRewardedVideo},
      {"SHOW SECONDARY", &AdsetupMenu::ShowSecondaryAd},
      {"SECONDARY VIDEO", &AdsetupMenu::ShowSecondaryRewardedAd}};
  int i = 0;
  for (const auto& [caption, operation] : buttons) {
    // Three columns 400 apart and rows 130 apart: i = 5 gives column 2 and row 1, so x = 400 and y
    // = 20. The middle column, where i % 3 is 1, is the orange one.
    const float x = -400.0f + 400.0f * static_cast<float>(i % 3);
    const int row = i / 3;
    const float y = 150.0f - 130.0f * static_cast<float>(row);
    auto op = operation;
    UiKit::MakeButton(caption, root, caption, {.offset = {x, y}, .size = {360.0f, ui::kMinButtonHeight}},
                      i % 3 == 1 ? ui::kOrangeButton : ui::kBlueButton, [menu, op] {
                        if (menu) (menu.Get()->*op)();
                      });
    ++i;
  }
  // This scene has a single canvas of its own, so the debug label shares it with the buttons.
  EnsureOrchestrator(root);
}

}  // namespace game
