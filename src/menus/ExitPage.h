#pragma once

#include "platform/core/Component.h"

namespace game {

// The exit confirmation page. While it is up game time stands still (time scale 0), so its
// buttons act directly, never through the dispatcher's delayed calls.
class ExitPage : public platform::Component {
 public:
  inline static platform::Ref<ExitPage> _instance;

  void Yes();
  void No();
  void RateUs();
  void MoreGamesLink();
  void ExitGameLink();

 protected:
  void Start() override { _instance = this; }
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
