#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace game {

// Two lists of the garage's slot pictures, published when it wakes; nothing reads them yet.
class SlotsHolder : public platform::Component {
 public:
  inline static platform::Ref<SlotsHolder> _instance;

  std::vector<platform::Ref<platform::Image>> slotsHolder;
  std::vector<platform::Ref<platform::Image>> slotIcons;

 protected:
  void Awake() override { _instance = this; }
};

}  // namespace game
