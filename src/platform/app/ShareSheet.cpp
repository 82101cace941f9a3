#include "platform/app/ShareSheet.h"

namespace platform {

bool ShareSheet::Offer(const std::string& /*title*/, const std::string& /*text*/, const std::string& /*url*/) {
  return false;
}

}  // namespace platform
