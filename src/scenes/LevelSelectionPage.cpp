/*
 * Builds the level menu page: a grid of cards made in one loop, a refusal message and a PLAY
 * button. The LevelSelection component on the page is the shared state: the loop hands it each
 * card's image, name and best time label, and a card's click goes back to it with the level
 * number. PLAY has a component of its own, LatestLevelButton. The page is switched off before its
 * entrance motions are attached, and those need the finished buttons and cards.
 */
#include "scenes/LevelSelectionPage.h"

#include <optional>

#include "content/bikes/BikeDesigns.h"
#include "content/levels/LevelFile.h"
#include "content/ui/MenuKit.h"
#include "platform/ui/FocusNavigator.h"
#include "progress/LatestLevelButton.h"
#include "progress/LevelSelection.h"
#include "scenes/InGameScene.h"
#include "scenes/PageMotion.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

Ref<GameObject> LevelSelectionPage::Build(GameObject* canvas, const DispatchWire& wire) {
  Ref<GameObject> page = UiKit::Object("LevelSelectionPage", canvas);
  GameObject* p = page.Get();
  auto selection = p->AddComponent<game::LevelSelection>();
  MenuKit::PageBackdrop(p, Hex(0x2B3A78), Hex(0x141A36));
  Ref<platform::Button> back = MenuKit::BackButton(p, dispatch::kBackBtn.text, wire(dispatch::kBackBtn));
  Ref<platform::Text> title = MenuKit::Title(p, "LEVELS");
  selection->totalCoinText = MenuKit::CoinBalance(p);
  auto focus = p->AddComponent<platform::FocusNavigator>();
  // Escape is wired to the same dispatch entry as the back button, so both leave the page in the
  // same way.
  focus->onBack = wire(dispatch::kBackBtn);

  constexpr int kColumns = 5;
  constexpr glm::vec2 kCard{164.0f, 176.0f};
  constexpr float kGap = 16.0f;
  // Centre of the first column, so that the grid is centred on x = 0. Five cards of 164 and four
  // gaps of 16 make 884; half of that to the left is -442, plus half a card gives -360. Columns
  // then step by 180, up to 360.
  const float left = -(kColumns * kCard.x + (kColumns - 1) * kGap) * 0.5f + kCard.x * 0.5f;
  ui::ButtonLook look{.top = Hex(0xFFF8EC),
                      .bottom = Hex(0xF0DFC2),
                      .edge = ui::kInk,
                      .cornerRadius = 26.0f,
                      .fontSize = 64.0f,
                      .captionColor = Hex(0xE8692C),
                      .captionShadow = Hex(0x7A2E0E, 0.25f)};
  for (int n = 1; n <= InGameScene::kLevelCount; ++n) {
    // Levels count from 1 and the grid from 0. Level 7 gives column 1, row 1, which lands at x =
    // -360 + 180 = -180 and y = 80 - 192 = -112.
    const int column = (n - 1) % kColumns;
    const int row = (n - 1) / kColumns;
    const glm::vec2 at{left + static_cast<float>(column) * (kCard.x + kGap),
                       80.0f - static_cast<float>(row) * (kCard.y + kGap)};
    const std::string path = LevelFile::PathOf(n);
    // A level file that does not load still gets a card, named "Level 3" for instance, so the card
    // count and the positions in the lists stay the same.
    std::optional<LevelDefinition> level = LevelFile::Load(path);
    const std::string name = level ? level->name : "Level " + std::to_string(n);
    // The click captures n by value, because the loop variable has changed and gone by the time a
    // card is pressed.
    auto card = UiKit::MakeButton("Level" + std::to_string(n), p, std::to_string(n), {.offset = at, .size = kCard},
                                  look, [selection, n] {
                                    if (selection) selection->SelectLevel(n);
                                  });
    GameObject* c = &card->gameObject();
    // Child 0, the number, in the upper half.
    auto number = c->GetComponentInChildren<platform::Text>();
    // The number hangs from the top edge: 6 down and 80 tall, it ends 86 below the top of a 176
    // high card, just above the middle. That leaves the lower half to the best time and the name.
    number->SetAnchor(ui::kTop);
    number->pivot = ui::kTop;
    number->size = {kCard.x, 80.0f};
    number->SetAnchoredPosition({0.0f, -6.0f});
    // Child 1, the lock overlay: the card's face dimmed under a padlock. Opaque, so a two-digit
    // number does not show round the padlock.
    Ref<platform::Image> lock = UiKit::Panel("Lock", c, {.size = kCard},
                                             {.top = Hex(0x565869),
                                              .bottom = Hex(0x52515D),
                                              .cornerRadius = 26.0f,
                                              .outlineWidth = 4.0f,
                                              .outlineColor = ui::kInk});
    // The overlay covers the whole card, so it must let presses through: a locked card still has
    // to reach SelectLevel for the refusal to be shown.
    lock->raycastTarget = false;
    MenuKit::Padlock(&lock->gameObject(), {.offset = {0.0f, 34.0f}, .size = {84.0f, 84.0f}});
    // Names, best times and card images each gain one entry per pass, so level n is at index n - 1
    // in all three lists. Skipping one push would shift the later levels.
    selection->names.push_back(
        UiKit::Label("Name", c, name, {.anchor = ui::kBottom, .offset = {0.0f, 6.0f}, .size = {kCard.x - 16.0f, 52.0f}},
                     {.fontSize = 28.0f, .color = ui::kInk, .bestFit = true}));
    selection->openNameColor = ui::kInk;
    selection->lockedNameColor = Hex(0xE4E7F2);
    // The best time, between the number and the name; empty until the level is won.
    selection->bikeCount = BikeDesigns::kCount;
    selection->bestTimes.push_back(UiKit::Label("BestTime", c, "",
                                                {.offset = {0.0f, -13.0f}, .size = {kCard.x - 12.0f, 28.0f}},
                                                {.fontSize = 22.0f, .color = Hex(0x2E7D3A), .bestFit = true}));
    selection->levels.push_back(platform::Ref<platform::Image>(c->GetComponent<platform::Image>()));
  }
  // Why a locked card did not open, shown for a moment beside the primary button.
  Ref<platform::Image> refusal = UiKit::Panel(
      "Refusal", p, {.anchor = ui::kBottom, .offset = {-190.0f, ui::kMargin + 16.0f}, .size = {480.0f, 80.0f}},
      {.top = Hex(0x1E2233, 0.92f),
       .cornerRadius = 40.0f,
       .outlineWidth = 3.0f,
       .outlineColor = Hex(0xFFD54A),
       .isRaycastTarget = false});
  selection->refusal = Ref<GameObject>(&refusal->gameObject());
  selection->refusalText = UiKit::Label("Text", &refusal->gameObject(), "", {.size = {460.0f, 72.0f}},
                                        {.fontSize = 34.0f, .color = Hex(0xFFD54A), .bestFit = true});
  selection->refusal->SetActive(false);
  // The primary button: the newest open level, the one a player most often wants.
  ui::ButtonLook play = ui::kPrimaryButton;
  play.fontSize = 48.0f;
  // Made without a click action, since the action needs the LatestLevelButton component, which can
  // be added only once the button's object exists. The listener is attached below.
  Ref<platform::Button> latest = UiKit::MakeButton("PlayLatest", p, "PLAY", ui::kPrimaryPlace, play, {});
  auto latestLevel = latest->gameObject().AddComponent<LatestLevelButton>();
  latestLevel->caption = latest->gameObject().GetComponentInChildren<platform::Text>();
  focus->firstSelected = latest;
  latest->AddListener([latestLevel] {
    if (latestLevel) latestLevel->Click();
  });
  page->SetActive(false);

  // The entrance, on the inactive page; the level cards grow in by the level selection's own rule,
  // 0.1 s apart.
  PageMotion::TopCorners(*p, PageMotion::Of(*back), Ref<GameObject>(selection->totalCoinText->gameObject().parent()),
                         PageMotion::Of(*title));
  PageMotion::Grow(*p, {PageMotion::Of(*latest)}, 0.3f, 0.1f, 0.35f);
  PageMotion::Objects pressed = {PageMotion::Of(*back), PageMotion::Of(*latest)};
  // Adds the level cards to the buttons that get the press motion, so this has to follow the loop
  // that fills the list.
  for (const Ref<platform::Image>& card : selection->levels) pressed.push_back(PageMotion::Of(*card));
  PageMotion::Press(pressed);
  return page;
}

}  // namespace game
