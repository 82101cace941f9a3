#include "progress/SaveNotice.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/Menu.h"
#include "platform/storage/FailingDisk.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "progress/CoinWallet.h"
#include "progress/GameEnum.h"
#include "scenes/MenuSceneFixture.h"

namespace {

using platform::PreferenceStore;
using platform::StoreState;
using testing_support::FailingDisk;

// The saved progress on a disk that has filled up: the menu shows it, says once that it cannot be
// saved, and what is won meanwhile reaches the file once the disk takes writes again.
TEST(SaveNotice, AMenuOnAFullDiskShowsTheSavedProgressAndSaysOnceThatItCannotBeSaved) {
  testing_support::TempFolder folder;
  const std::string file = folder.File("preferences.db");
  {
    PreferenceStore store(file);
    store.SetInt(game::GameEnum::totalCoins, 250);
    store.SetInt(game::GameEnum::levelUnlocked, 3);
  }
  FailingDisk disk;
  disk.Set(FailingDisk::Mode::Full);
  scenetest::MenuSceneFixture menu;
  PreferenceStore::OpenFile(file);
  menu.Load();
  menu.Frames(2);
  ASSERT_TRUE(game::Menu::_instance);
  EXPECT_EQ(game::Menu::_instance->totalCoinsText->text, "250");
  EXPECT_EQ(game::CoinWallet::LevelUnlocked(), 3);
  platform::Ref<game::SaveNotice> notice = menu.engine.FindObjectOfType<game::SaveNotice>();
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->isShowing());
  menu.Step(notice->shownS);
  EXPECT_FALSE(notice->isShowing());

  // Another visit to the menu, in the same failure: nothing more is said.
  menu.Load();
  menu.Frames(2);
  notice = menu.engine.FindObjectOfType<game::SaveNotice>();
  EXPECT_FALSE(notice->isShowing());

  game::CoinWallet::AddCoins(100);
  EXPECT_EQ(PreferenceStore::Current().state(), StoreState::CannotSave);
  disk.Set(FailingDisk::Mode::Works);
  game::CoinWallet::AddCoins(50);
  EXPECT_EQ(PreferenceStore::Current().state(), StoreState::Saving);
  EXPECT_EQ(PreferenceStore(file).GetInt(game::GameEnum::totalCoins), 400);
  menu.Frames(1);

  // A new failure is news again, and the notice goes as soon as saving works.
  disk.Set(FailingDisk::Mode::Full);
  game::CoinWallet::AddCoins(1);
  menu.Load();
  menu.Frames(2);
  notice = menu.engine.FindObjectOfType<game::SaveNotice>();
  EXPECT_TRUE(notice->isShowing());
  disk.Set(FailingDisk::Mode::Works);
  game::CoinWallet::AddCoins(1);
  menu.Step(notice->fadeS + 0.05);
  EXPECT_FALSE(notice->isShowing());
  EXPECT_EQ(PreferenceStore(file).GetInt(game::GameEnum::totalCoins), 402);
}

}  // namespace
