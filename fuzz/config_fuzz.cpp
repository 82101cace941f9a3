// The configuration reader's reading of a document, on any text: the document comes from a server,
// so whatever it holds is stored or refused with a reason, and nothing else. The network is switched
// off, so no address in it is ever fetched.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#include "platform/storage/XmlDocument.h"
#include "remoteconfig/KavroXMLReader.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  platform::Log::SetEchoToStderr(false);
  platform::Settings settings = platform::Settings::Current();
  if (!settings.Override("net.reachability", "off")) __builtin_trap();
  platform::Settings::SetCurrent(settings);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::XmlDocument document;
  if (!document.LoadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml")) return 0;
  // An engine of its own each time, so that nothing one input left behind meets the next.
  platform::Engine engine;
  // Never woken: the reading runs whole, but the picture downloads it starts are refused (decoding
  // pictures is another harness's work, and would take most of the time here).
  platform::Ref<platform::GameObject> holder = engine.CreateGameObject("Reader");
  holder->SetActive(false);
  platform::Ref<game::KavroXMLReader> reader = holder->AddComponent<game::KavroXMLReader>();
  reader->ReadDocument(document);
  const game::KavroXMLReader::ReadReport& report = reader->lastRead();
  if (report.problem.empty() && report.valuesRead.size() != 23) __builtin_trap();  // complete means all
  return 0;
}
