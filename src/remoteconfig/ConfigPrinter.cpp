/*
 * Prints the outcome of a configuration read to standard output once, then quits with a status a
 * script can test. Update polls the KavroXMLReader on the same object until it is done and no
 * picture is pending. IsAllRead decides both the closing line of the report and the exit status,
 * so the two agree.
 */
#include "remoteconfig/ConfigPrinter.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "remoteconfig/KavroXMLReader.h"

namespace game {

std::string ConfigPrinter::Describe(const KavroXMLReader& reader) {
  const KavroXMLReader::ReadReport& report = reader.lastRead();
  std::string out = "configuration: " + reader.XMLLink + "\n";
  for (const std::string& line : report.valuesRead) out += "  " + line + "\n";
  if (!report.problem.empty()) out += "FAILED: " + report.problem + "\n";
  for (const std::string& line : report.pictures) out += "  picture " + line + "\n";
  // With 12 values and 4 pictures read this ends in "all 12 values and 4 pictures read"; one
  // failed picture turns it into the "incomplete" line.
  out += IsAllRead(reader) ? "all " + std::to_string(report.valuesRead.size()) + " values and " +
                                 std::to_string(report.pictures.size()) + " pictures read\n"
                           : "incomplete: " + std::to_string(report.valuesRead.size()) + " values read, " +
                                 std::to_string(report.picturesFailed) + " pictures failed\n";
  return out;
}

bool ConfigPrinter::IsAllRead(const KavroXMLReader& reader) {
  const KavroXMLReader::ReadReport& report = reader.lastRead();
  return report.isComplete && report.picturesFailed == 0 && report.picturesPending == 0;
}

void ConfigPrinter::Update() {
  platform::Ref<KavroXMLReader> reader = gameObject().GetComponent<KavroXMLReader>();
  // Keeps the report to a single print, should another update follow the call to Quit.
  if (hasPrinted) return;
  if (!reader) {
    std::fputs("configuration: no reader\n", stdout);
    hasPrinted = true;
    engine().Quit(1);
    return;
  }
  if (!reader->isReadingDone() || reader->lastRead().picturesPending > 0) return;
  std::fputs(Describe(*reader).c_str(), stdout);
  std::fflush(stdout);
  hasPrinted = true;
  engine().Quit(IsAllRead(*reader) ? 0 : 1);
}

}  // namespace game
