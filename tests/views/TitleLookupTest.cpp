// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "検索" in the title editor: the titles a source has for the disc fill the editor for the title
// set in force, and only "登録" stores them; what code page 932 cannot hold is proposed as the
// nearest characters first. The sources are a local CDDB folder made by the test; the network
// databases are switched off.
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "metadata/DiscIds.h"
#include "platform/text/Cp932.h"
#include "platform/widgets/Application.h"
#include "support/ScopedEnvironment.h"
#include "support/WindowsFixture.h"

namespace tuvo::testing {
namespace {

class TitleLookupTest : public WindowsFixture {
 protected:
  void SetUp() override {
    prepareSources();
    start();
    advance(1500);
    click(panel->optionsButton);
    clickTab(options->pages, 1);
  }
  // A local CDDB folder that knows the disc in the drive, and no network database.
  void prepareSources() {
    environment.set("TUVO_CDDB_URL", "");
    environment.set("TUVO_MUSICBRAINZ_URL", "");
    environment.set("TUVO_CDDB_DIRS", cddb.path());
    environment.set("XDG_CACHE_HOME", cddb.path());
    // The developer's own ~/.cddb is no source of the test's.
    environment.set("HOME", home.path());
    const std::vector<long> lengths{60 * 75, 120 * 75, 180 * 75};
    metadata::DiscIds ids;
    metadata::discIdsOf(audio::DiscLayout::fromLengths(lengths), ids);
    std::filesystem::create_directories(cddb.path() + "/rock");
    writeFile(cddb.path() + "/rock/" + ids.freedb,
              "DTITLE=The Band / Café Nights\nTTITLE0=朝の①\nTTITLE1=Noon\nTTITLE2=Dusk\n");
    drive->insertDisc(lengths);
  }
  void TearDown() override {
    widgets::Application::instance().setRecordedAnswers(std::nullopt, false);
  }
  // Clicks "検索" and lets the lookup run to its questions.
  void lookUp(std::optional<int> choice, bool yes) {
    widgets::Application::instance().setRecordedAnswers(choice, yes);
    click(options->lookupButton);
    // The button is off while the lookup runs; local sources answer at once, but a loaded
    // machine gets all the time it needs.
    for (int i = 0; i < 2000 && !options->lookupButton.enabled(); ++i) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(options->lookupButton.enabled()) << "the lookup never ended";
  }
  TempFolder cddb;
  TempFolder home;
  ScopedEnvironment environment;
};

// Asked for by a [System] key or its variable, an untitled disc is looked up as it loads, and
// the first source's titles are stored in the title set in force, as "検索" then "登録" would
// (what code page 932 cannot hold as its nearest); by default nothing is looked up.
class LookupOnLoadTest : public TitleLookupTest {
 protected:
  void SetUp() override { prepareSources(); }
  // Loads the disc and lets a lookup run to its end.
  void load() {
    start();
    advance(1500);
    for (int i = 0; i < 2000 && deck->lookingUp(); ++i) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(deck->lookingUp()) << "the lookup never ended";
  }
};

TEST_F(LookupOnLoadTest, AnUntitledDiscIsLookedUpAndStoredWhenAskedFor) {
  const std::string stored = sjis(
      "[63]\r\nTitle=Cafe Nights\r\nAR=The Band\r\n01=朝の①\r\n02=Noon\r\n03=Dusk\r\n"
      "TM='!\"!#!$!\r\n");
  const struct {
    const char* name;
    const char* variable;   // TUVO_LOOKUP_ON_LOAD, or nullptr for unset
    const char* systemKey;  // LookupOnLoad in TUVO.DAT, or nullptr for none
    bool looksUp;
  } cases[] = {
      {"by default", nullptr, nullptr, false},
      {"the variable", "1", nullptr, true},
      {"the catalogue's key", nullptr, "1", true},
      {"the variable turning the key off", "0", "1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stop();
    std::filesystem::remove(folder.file("TUVO.DAT"));
    if (c.systemKey)
      writeFile(folder.file("TUVO.DAT"),
                std::string("[System]\r\nLookupOnLoad=") + c.systemKey + "\r\n");
    environment.set("TUVO_LOOKUP_ON_LOAD",
                    c.variable ? std::optional<std::string>(c.variable) : std::nullopt);
    load();
    const std::string written =
        std::filesystem::exists(folder.file("TUVO.DAT")) ? catalogue(0) : "";
    EXPECT_EQ(written.find(stored) != std::string::npos, c.looksUp) << text::toUtf8(written);
  }
}

TEST_F(TitleLookupTest, TheChosenTitlesFillTheEditorAndOnlyStoringWritesThem) {
  EXPECT_TRUE(options->lookupButton.enabled());
  lookUp(0, true);
  ASSERT_EQ(errors().size(), 2u);  // the choice, and the question about "é"
  EXPECT_NE(errors()[1].find(sjis("Caf<U+00E9> Nights → Cafe Nights")), std::string::npos)
      << text::toUtf8(errors()[1]);
  EXPECT_EQ(options->titleList.item(0), "Cafe Nights");
  EXPECT_EQ(options->artistList.item(0), "The Band");
  EXPECT_EQ(options->trackList.item(0), sjis("01 [01:00] 朝の①"));
  EXPECT_FALSE(std::filesystem::exists(folder.file("TUVO.DAT")));  // nothing stored yet
  click(options->storeTitleButton);
  EXPECT_EQ(catalogue(0), sjis("[63]\r\nTitle=Cafe Nights\r\nAR=The Band\r\n01=朝の①\r\n"
                               "02=Noon\r\n03=Dusk\r\nTM='!\"!#!$!\r\n"));
}

TEST_F(TitleLookupTest, TheKeyboardsFocusIsBackOnTheButtonOnceTheLookupIsDone) {
  widgets::Application::instance().setRecordedAnswers(std::nullopt, false);
  QApplication::setActiveWindow(options->window.widget());
  options->lookupButton.widget()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(options->lookupButton.widget(), Qt::Key_Space);
  // Off while it runs: the focus waits on a neighbour, never on the bare window.
  if (!options->lookupButton.enabled()) {
    QCoreApplication::processEvents();
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_NE(QApplication::focusWidget(), options->window.widget());
  }
  for (int i = 0; i < 2000 && !options->lookupButton.enabled(); ++i) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(options->lookupButton.enabled());
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), options->lookupButton.widget());
}

TEST_F(TitleLookupTest, DeclinedOrLeftUnstoredTheTitlesGoBackToWhatTheyWere) {
  const std::string absent = text::absentMarker();
  lookUp(0, false);  // the replacement of "é" is declined: nothing changes
  EXPECT_EQ(options->titleList.item(0), absent);
  lookUp(0, true);
  EXPECT_EQ(options->titleList.item(0), "Cafe Nights");
  // Switching the title set puts back what the first set had; nothing was written.
  options->titleSetChoice.setItemIndex(1);
  options->titleSetChoice.fireChange();
  options->titleSetChoice.setItemIndex(0);
  options->titleSetChoice.fireChange();
  EXPECT_EQ(options->titleList.item(0), absent);
  EXPECT_EQ(deck->title(1), absent);
  EXPECT_FALSE(std::filesystem::exists(folder.file("TUVO.DAT")));
  // No choice made: nothing changes either.
  lookUp(std::nullopt, true);
  EXPECT_EQ(options->titleList.item(0), absent);
}

}  // namespace
}  // namespace tuvo::testing
