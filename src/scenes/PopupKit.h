#pragma once

// The surviving popups' shared pieces, in the UI kit's look: a picture that is also a button, the
// close buttons at a card's top right, the heading colours, and the dialog card the rate and share
// popups have in common.

#include <functional>
#include <string>

#include "content/ui/UiKit.h"

namespace game {

class PopupKit {
 public:
  static constexpr platform::Color kHeading = ui::Hex(0xE8692C);
  static constexpr platform::Color kHeadingShadow = ui::Hex(0x7A2E0E, 0.3f);

  // A picture that is also a button: an empty white frame until its picture arrives (white, since a
  // picture is drawn tinted by its image's colour).
  static platform::Ref<platform::Image> PictureButton(const std::string& name, platform::GameObject* parent,
                                                      const ui::Place& place, std::function<void()> onClick);
  // The house-ad popups' round close button "CloseBtn", inside the card's corner.
  static platform::Ref<platform::Button> AdCloseButton(platform::GameObject* card, std::function<void()> onClick);
  // The gift panel's, the same size, which shrinks while held.
  static platform::Ref<platform::Button> CloseButton(platform::GameObject* card, std::function<void()> onClick);
  // A UiKit button that shrinks while held.
  static platform::Ref<platform::Button> PressButton(const std::string& name, platform::GameObject* parent,
                                                     const std::string& caption, const ui::Place& place,
                                                     const ui::ButtonLook& look, std::function<void()> onClick);

  // The rate and share popups' layout: a root with a dimmed backdrop "Bg" and a card "Popup" that
  // DialogPopUp grows in, a badge, the title and the configured description.
  struct Dialog {
    platform::Ref<platform::GameObject> root;
    platform::Ref<platform::GameObject> card;
    platform::Ref<platform::Text> description;
  };
  static Dialog DialogCard(const std::string& name, platform::GameObject* canvas, const std::string& badge,
                           platform::Color badgeColor, const std::string& title, const std::string& description);
  // LATER on the left and the yes button on the right (focused first); Escape is LATER.
  static void DialogButtons(Dialog& dialog, const std::string& yesName, const std::string& yesCaption,
                            std::function<void()> yes, std::function<void()> close);
};

}  // namespace game
