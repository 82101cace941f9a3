#include "content/bikes/BikeDesigns.h"

namespace game {
namespace {

using platform::Color;

std::array<BikeDesign, BikeDesigns::kCount> MakeDesigns() {
  std::array<BikeDesign, BikeDesigns::kCount> bikes;

  BikeDesign& scout = bikes[0];
  scout.name = "Scout";
  scout.blurb = "A forgiving trail bike: soft springs and a low seat.";
  scout.style = BikeStyle::trail;
  scout.paint = Color::FromRgb(0xE8692C);
  scout.trim = Color::FromRgb(0x2B2B33);
  scout.frame = Color::FromRgb(0x5A5F6B);
  scout.suit = Color::FromRgb(0x2F6FB5);
  scout.helmet = Color::FromRgb(0xF2F2F2);
  scout.visor = Color::FromRgb(0x26323F);
  scout.wheelbase = 1.7f;
  scout.frontWheelRadius = 0.42f;
  scout.backWheelRadius = 0.42f;
  scout.bodyMass = 95.0f;
  scout.wheelMass = 8.0f;
  scout.centreOfMass = {0.0f, 0.15f};
  scout.frontFrequency = 3.5f;
  scout.frontDamping = 0.7f;
  scout.backFrequency = 3.5f;
  scout.backDamping = 0.7f;
  scout.grip = 1.0f;
  scout.boostSpeed = 1500.0f;

  BikeDesign& hornet = bikes[1];
  hornet.name = "Hornet";
  hornet.blurb = "A light motocross racer: quick off the line, lively in the air.";
  hornet.style = BikeStyle::motocross;
  hornet.paint = Color::FromRgb(0xF5C518);
  hornet.trim = Color::FromRgb(0x1E1E24);
  hornet.frame = Color::FromRgb(0x3A3D45);
  hornet.suit = Color::FromRgb(0x1E1E24);
  hornet.helmet = Color::FromRgb(0xF5C518);
  hornet.visor = Color::FromRgb(0x3A2A10);
  hornet.wheelbase = 1.65f;
  hornet.frontWheelRadius = 0.45f;
  hornet.backWheelRadius = 0.43f;
  hornet.bodyMass = 70.0f;
  hornet.wheelMass = 6.0f;
  hornet.centreOfMass = {-0.05f, 0.25f};
  hornet.frontFrequency = 4.5f;
  hornet.frontDamping = 0.45f;
  hornet.backFrequency = 4.5f;
  hornet.backDamping = 0.45f;
  hornet.grip = 1.1f;
  hornet.bounce = 0.05f;
  hornet.boostSpeed = 1300.0f;

  BikeDesign& brute = bikes[2];
  brute.name = "Brute";
  brute.blurb = "A heavy chopper: long, low and steady, slow to get going.";
  brute.style = BikeStyle::chopper;
  brute.paint = Color::FromRgb(0x8C1C2E);
  brute.trim = Color::FromRgb(0xD9B45A);
  brute.frame = Color::FromRgb(0x2A2A2E);
  brute.suit = Color::FromRgb(0x4A3526);
  brute.helmet = Color::FromRgb(0x2A2A2E);
  brute.visor = Color::FromRgb(0x101014);
  brute.wheelbase = 2.0f;
  brute.frontWheelRadius = 0.44f;
  brute.backWheelRadius = 0.46f;
  brute.bodyLength = 1.8f;
  brute.bodyMass = 140.0f;
  brute.wheelMass = 12.0f;
  brute.centreOfMass = {-0.1f, 0.0f};
  brute.frontFrequency = 5.0f;
  brute.frontDamping = 0.8f;
  brute.backFrequency = 5.0f;
  brute.backDamping = 0.8f;
  brute.grip = 0.9f;
  brute.angularDrag = 0.2f;
  brute.boostSpeed = 2600.0f;

  BikeDesign& viper = bikes[3];
  viper.name = "Viper";
  viper.blurb = "A stiff sport bike: sharp, nose-heavy and fast to boost.";
  viper.style = BikeStyle::sport;
  viper.paint = Color::FromRgb(0x1FA35C);
  viper.trim = Color::FromRgb(0xEDEDED);
  viper.frame = Color::FromRgb(0x30343B);
  viper.suit = Color::FromRgb(0x1FA35C);
  viper.helmet = Color::FromRgb(0xEDEDED);
  viper.visor = Color::FromRgb(0x1B3A2A);
  viper.wheelbase = 1.75f;
  viper.frontWheelRadius = 0.40f;
  viper.backWheelRadius = 0.41f;
  viper.bodyMass = 105.0f;
  viper.wheelMass = 8.0f;
  viper.centreOfMass = {0.15f, 0.1f};
  viper.frontFrequency = 6.0f;
  viper.frontDamping = 0.6f;
  viper.backFrequency = 6.0f;
  viper.backDamping = 0.6f;
  viper.grip = 1.2f;
  viper.boostSpeed = 2200.0f;

  BikeDesign& phantom = bikes[4];
  phantom.name = "Phantom";
  phantom.blurb = "The top racer: light, balanced, a huge boost and long-travel springs.";
  phantom.style = BikeStyle::superbike;
  phantom.paint = Color::FromRgb(0x6B3FD1);
  phantom.trim = Color::FromRgb(0x3DE0E8);
  phantom.frame = Color::FromRgb(0x1C1C24);
  phantom.suit = Color::FromRgb(0x24243A);
  phantom.helmet = Color::FromRgb(0x6B3FD1);
  phantom.visor = Color::FromRgb(0x3DE0E8);
  phantom.wheelbase = 1.8f;
  phantom.frontWheelRadius = 0.44f;
  phantom.backWheelRadius = 0.44f;
  phantom.bodyMass = 80.0f;
  phantom.wheelMass = 7.0f;
  phantom.centreOfMass = {0.0f, 0.1f};
  phantom.frontFrequency = 4.0f;
  phantom.frontDamping = 0.75f;
  phantom.backFrequency = 4.0f;
  phantom.backDamping = 0.75f;
  phantom.grip = 1.15f;
  phantom.boostSpeed = 3000.0f;

  return bikes;
}

}  // namespace

const std::array<BikeDesign, BikeDesigns::kCount>& BikeDesigns::All() {
  static const std::array<BikeDesign, kCount> designs = MakeDesigns();
  return designs;
}

const BikeDesign& BikeDesigns::Get(int index) {
  if (index < 0 || index >= kCount) index = 0;
  return All()[static_cast<std::size_t>(index)];
}

}  // namespace game
