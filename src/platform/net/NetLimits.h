#pragma once

#include <cstddef>

namespace platform {

class Settings;

// The network's timeouts and caps, from the net.* settings (assets/settings.ini gives the defaults).
// Values out of range are clamped with a warning, so a typo cannot switch a limit off.
struct NetLimits {
  int connectTimeoutMs = 5000;          // net.connectTimeoutMs
  int totalTimeoutMs = 20000;           // net.timeoutMs: the whole request, redirects included
  std::size_t maxBodyBytes = 8u << 20;  // net.maxBodyBytes: larger bodies fail while arriving
  int maxRedirects = 5;                 // net.maxRedirects
  int maxPictureSide = 4096;            // net.maxPictureSide: pixels, width and height each
  // net.maxPicturePixels: width times height. The largest slot a picture fills is the menu house
  // ad's 640x360; 1280x720 (twice that, sharp on a 1080p phone) fits with room to spare.
  int maxPicturePixels = 1024 * 1024;
  int pictureDeadlineMs = 2000;  // net.pictureDeadlineMs: real time a picture may take to decode

  static NetLimits FromSettings(const Settings& settings);
  // The limits of Settings::Current().
  static NetLimits Current();
};

}  // namespace platform
