#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

// --print-config: once the reader on the same object has read the document and its pictures have
// arrived (or failed), prints every value read and what failed to standard output, then quits
// with 0 when everything was read and 1 otherwise.
class ConfigPrinter : public platform::Component {
 public:
  // The text printed, for the reader as it stands.
  static std::string Describe(const class KavroXMLReader& reader);
  static bool IsAllRead(const KavroXMLReader& reader);

 protected:
  void Update() override;

 private:
  bool hasPrinted = false;
};

}  // namespace game
