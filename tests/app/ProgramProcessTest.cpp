// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program as a desktop and a shell meet it: its command line, its exit status and
// its answer to the signals of a logout or a kill.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/DemoDisc.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

namespace tuvo::testing {
namespace {

bool isEmptyFolder(const std::string& path) {
  return std::filesystem::is_empty(path);
}

TEST(ProgramProcess, HelpAndVersionNeedNoDisplay) {
  TempFolder folder;
  const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  Finished help = RunningProgram(folder, {"--help"}, noDisplay).wait(std::chrono::seconds(10));
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.out.rfind("Usage: tuvo32 [DRIVE] [--catalogue DIR]\n", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  Finished version =
      RunningProgram(folder, {"--version"}, noDisplay).wait(std::chrono::seconds(10));
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.out.rfind("Tuvo32 2.08\nQt 6.", 0), 0u) << version.out;
  EXPECT_NE(version.out.find("\nlibcdio "), std::string::npos);
  EXPECT_NE(version.out.find("\nlibpulse "), std::string::npos);
}

TEST(ProgramProcess, OutputThatCannotBeWrittenIsAFailure) {
  TempFolder folder;
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    Finished finished =
        RunningProgram(folder, {option}, {}, "/dev/full").wait(std::chrono::seconds(10));
    EXPECT_EQ(finished.exitStatus, 1);
    EXPECT_EQ(finished.err, "tuvo32: cannot write the output: No space left on device\n");
  }
}

// Without a display the player says so on one line and fails plainly: no abort, no core dump.
TEST(ProgramProcess, NoDisplayIsOneLineAndStatusOne) {
  TempFolder run;
  const struct {
    std::vector<std::string> environment;
    std::string says;
  } cases[] = {
      {{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
       "tuvo32: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set\n"},
      // An X display that nobody serves.
      {{"DISPLAY=:97", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
       "tuvo32: cannot open the window: could not connect to display :97\n"},
      // The user's own choice of platform is honoured, and fails the same way.
      {{"DISPLAY", "WAYLAND_DISPLAY=" + run.file("no-compositor"), "QT_QPA_PLATFORM=wayland",
        "XDG_RUNTIME_DIR=" + run.path()},
       "tuvo32: cannot open the window: Failed to create wl_display (No such file or directory)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> environment = c.environment;
    environment.push_back("TUVO_CDAUDIO=sim:30,40");
    Finished finished = RunningProgram(run, {"--catalogue", run.path()}, environment)
                            .wait(std::chrono::seconds(20));
    EXPECT_EQ(finished.exitStatus, 1);
    EXPECT_EQ(finished.err, c.says);
  }
}

// A FIFO where a disc image's data should be would block whoever opens it: it is refused at
// once, on the command line and in a tray folder alike, and the deck still comes up.
// A sheet that cannot be read is said in one line that names its first fault's line: nothing of
// a library's parser reaches standard error.
TEST(ProgramProcess, ABrokenSheetIsSaidInOneLine) {
  TempFolder tray, run;
  writeFile(tray.file("disc.bin"), std::string(2352 * 300, '\0'));
  std::string prose;
  for (int line = 0; line < 200; ++line) prose += "Dear diary, today x=1; y=2!\n";
  const struct {
    std::string name, sheet, said;
  } cases[] = {
      {"prose.cue", prose, "prose.cue line 1: not a cue sheet command (\"Dear\")"},
      {"time.cue",
       "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 99 AUDIO\n"
       "    INDEX 01 00:7x:00\n",
       "time.cue line 5: a time is mm:ss:ff (\"00:7x:00\")"},
      {"empty.cue", "", "empty.cue: not a cue sheet (it names no FILE)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(tray.file(c.name), c.sheet);
    Finished looked =
        RunningProgram(run, {"--lookup", tray.file(c.name)},
                       {"TUVO_CDDB_URL=", "TUVO_MUSICBRAINZ_URL=", "HOME=" + run.path()})
            .wait(std::chrono::seconds(10));
    EXPECT_EQ(looked.exitStatus, 1);
    EXPECT_EQ(looked.err,
              "tuvo32: " + tray.file(c.name).substr(0, tray.path().size() + 1) + c.said + "\n");
  }
}

TEST(ProgramProcess, AFifoForAnImagesDataIsRefusedAtOnce) {
  TempFolder tray, run;
  ASSERT_EQ(::mkfifo(tray.file("disc.bin").c_str(), 0600), 0);
  writeFile(tray.file("disc.cue"),
            "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
            "  TRACK 02 AUDIO\n    INDEX 01 00:03:00\n");
  Finished looked =
      RunningProgram(run, {"--lookup", tray.file("disc.cue")},
                     {"TUVO_CDDB_URL=", "TUVO_MUSICBRAINZ_URL=", "HOME=" + run.path()})
          .wait(std::chrono::seconds(10));
  EXPECT_EQ(looked.exitStatus, 1);
  EXPECT_NE(looked.err.find(tray.file("disc.bin") + ": a FIFO, not a regular file"),
            std::string::npos)
      << looked.err;

  RunningProgram deck(run, {tray.path(), "--catalogue", run.path()},
                      {"QT_QPA_PLATFORM=offscreen", "HOME=" + run.path()});
  ASSERT_TRUE(deck.catches(SIGTERM, std::chrono::seconds(10)));
  deck.send(SIGTERM);
  Finished closed = deck.wait(std::chrono::seconds(10));
  EXPECT_EQ(closed.exitStatus, 0);
  EXPECT_NE(closed.err.find("a FIFO, not a regular file; the drive holds no disc"),
            std::string::npos)
      << closed.err;
}

TEST(ProgramProcess, BadArgumentsSayWhyOnOneLineAndExitWithTwo) {
  TempFolder home;
  TempFolder run;
  const std::vector<std::vector<std::string>> cases = {
      {"--no-such-option"},
      {"cdda://../../etc/passwd"},
      {"cdda://", home.file("missing.cue")},
      {home.file("missing.cue")},
      {"--catalogue"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front());
    Finished finished = RunningProgram(run, args, {"HOME=" + home.path(), "XDG_DATA_HOME"})
                            .wait(std::chrono::seconds(10));
    EXPECT_EQ(finished.exitStatus, 2);
    EXPECT_EQ(std::count(finished.err.begin(), finished.err.end(), '\n'), 1) << finished.err;
    EXPECT_EQ(finished.err.rfind("tuvo32: ", 0), 0u) << finished.err;
    EXPECT_EQ(finished.out, "");
    EXPECT_TRUE(isEmptyFolder(home.path()));
  }
}

TEST(ProgramProcess, TerminationSignalsCloseAsEndDoes) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempFolder run;
    // A catalogue folder that is not there yet: the first write makes it.
    const std::string catalogue = run.path() + "/catalogue/made/now";
    RunningProgram program(run, {"sim:30,40", "--catalogue", catalogue},
                           {"QT_QPA_PLATFORM=offscreen", "TUVO_CDAUDIO"});
    ASSERT_TRUE(program.catches(signal, std::chrono::seconds(20)));
    program.send(signal);
    Finished finished = program.wait(std::chrono::seconds(20));
    EXPECT_EQ(finished.exitStatus, 0) << finished.err;
    std::string stored = readFile(catalogue + "/TUVO.DAT");
    EXPECT_EQ(stored.rfind("[System]\r\nTop=", 0), 0u) << stored;
    EXPECT_NE(stored.find("\r\nLeft="), std::string::npos) << stored;
  }
}

// A deck that is open and plays nothing has not loaded the sound server's client library (nor
// the codecs it brings), and libsndfile only to open a rip: both are loaded while the program
// runs, when first needed, so that its window comes sooner.
TEST(ProgramProcess, AnOpenDeckLoadsNoSoundServerLibraryAndADecoderOnlyForARip) {
  const struct {
    const char* disc;
    const char* made;
    bool decoder;
  } cases[] = {
      {"an image", "--seconds 3,4 --name disc", false},
      {"a rip", "--seconds 3,4 --name disc --rip flac", true},
  };
  for (const auto& disc : cases) {
    SCOPED_TRACE(disc.disc);
    TempFolder tray, run;
    makeDemoDisc(tray.path(), disc.made);
    RunningProgram program(run, {tray.file("disc.cue"), "--catalogue", run.path() + "/catalogue"},
                           {"QT_QPA_PLATFORM=offscreen", "TUVO_CDAUDIO"});
    ASSERT_TRUE(program.catches(SIGTERM, std::chrono::seconds(20)));
    // The power came on and the disc was taken up before the handler went on.
    const std::string maps = readFile("/proc/" + std::to_string(program.pid()) + "/maps");
    ASSERT_NE(maps.find("libQt6Widgets"), std::string::npos) << maps;
    EXPECT_EQ(maps.find("/libpulse"), std::string::npos);
    EXPECT_EQ(maps.find("/libsndfile") != std::string::npos, disc.decoder);
    program.send(SIGTERM);
    EXPECT_EQ(program.wait(std::chrono::seconds(20)).exitStatus, 0);
  }
}

TEST(ProgramProcess, LookupPrintsTheTitlesOfEverySourceAndStoresTheFirstWhenAsked) {
  TempFolder disc, run, cddb, catalogue;
  makeDemoDisc(disc.path(), "--seconds 3,4 --name disc --rip flac");
  std::filesystem::create_directories(cddb.path() + "/misc");
  // The freedb id of that disc: tracks at 2 s and 5 s (digit sums 2 + 5), 7 s of music.
  writeFile(cddb.path() + "/misc/07000702", "DTITLE=Local Band / Café\nTTITLE0=Un\nTTITLE1=Deux\n");
  const std::vector<std::string> offline = {"TUVO_CDDB_URL=",
                                            "TUVO_MUSICBRAINZ_URL=",
                                            "TUVO_CDDB_DIRS=" + cddb.path(),
                                            "HOME=" + run.path(),
                                            "DISPLAY",
                                            "QT_QPA_PLATFORM"};
  Finished looked =
      RunningProgram(run, {"--lookup", disc.file("disc.cue"), "--catalogue", catalogue.path()},
                     offline)
          .wait(std::chrono::seconds(20));
  EXPECT_EQ(looked.exitStatus, 0) << looked.err;
  // The ids worked out by hand and by a separate script from the published algorithms.
  EXPECT_EQ(looked.out.rfind("disc key: 4A06002\n"
                             "freedb id: 07000702\n"
                             "MusicBrainz disc id: mleU.y4ZW2aDkEmpubb4Bo8Y_WE-\n"
                             "AccurateRip id: dBAR-002-000002ee-000007ea-07000702\n"
                             "first track: 1\nlast track: 2\nlead-out: 675\noffsets: 150 375\n"
                             "CD-Text (cue sheet):\n  title: Demo Album\n",
                             0),
            0u)
      << looked.out;
  EXPECT_NE(looked.out.find("  01 Asa no Hikari\n  02 Kaze no Uta\n"), std::string::npos);
  EXPECT_NE(looked.out.find("CDDB (misc):\n  title: Café\n  artist: Local Band\n  01 Un\n"),
            std::string::npos)
      << looked.out;
  EXPECT_TRUE(isEmptyFolder(catalogue.path()));  // looking stores nothing

  // Each set as "登録" writes it: the whole set, and for the first the disc's time table after
  // it (6 s in all, tracks of 3 s and one sector short of 4 s), each value a character of its
  // figure plus 33.
  const struct {
    const char* set;
    const char* file;
    std::string bytes;
  } stores[] = {
      {"2", "TUVO.DA2",
       "[4A06002]\r\nTitle=Demo Album\r\nAR=Tamuro Band\r\n01=Asa no Hikari\r\n"
       "02=Kaze no Uta\r\n"},
      {"1", "TUVO.DAT",
       "[4A06002]\r\nTitle=Demo Album\r\nAR=Tamuro Band\r\n01=Asa no Hikari\r\n"
       "02=Kaze no Uta\r\nTM=!'!$!$\r\n"},
  };
  for (const auto& store : stores) {
    SCOPED_TRACE(store.set);
    Finished stored = RunningProgram(run,
                                     {"--lookup", disc.file("disc.cue"), "--store", store.set,
                                      "--catalogue", catalogue.path()},
                                     offline)
                          .wait(std::chrono::seconds(20));
    EXPECT_EQ(stored.exitStatus, 0) << stored.err;
    EXPECT_NE(stored.out.find("  [4A06002] 02=Kaze no Uta\n"), std::string::npos) << stored.out;
    EXPECT_EQ(readFile(catalogue.file(store.file)), store.bytes);
  }
}

TEST(ProgramProcess, LookupPrintsTheIdsOfAnEnhancedCdRippedOnWindows) {
  TempFolder disc, run;
  makeDemoDisc(disc.path(), "--seconds 3,4 --name disc --rip flac");
  // The sheet names its file as Windows wrote it, in another case; the ripper's log lists the
  // data session 11400 sectors after the audio.
  std::filesystem::create_directories(disc.file("Rip"));
  std::filesystem::rename(disc.file("disc.flac"), disc.file("Rip/disc.flac"));
  std::string sheet = readFile(disc.file("disc.cue"));
  sheet.replace(sheet.find("\"disc.flac\""), 11, "\"Rip\\DISC.flac\"");
  writeFile(disc.file("disc.cue"), "REM DISCID 0F00C703\r\n" + sheet);
  writeFile(disc.file("disc.log"),
            windowsText("TOC of the extracted CD\n\n"
                        "     Track |   Start  |  Length  | Start sector | End sector \n"
                        "    ---------------------------------------------------------\n"
                        "        1  |  0:00.00 |  0:03.00 |         0    |      224   \n"
                        "        2  |  0:03.00 |  0:04.00 |       225    |      524   \n"
                        "        3  |  2:39.00 |  0:40.00 |     11925    |    14924   \n"));
  Finished looked = RunningProgram(run, {"--lookup", disc.file("disc.cue")},
                                   {"TUVO_CDDB_URL=", "TUVO_MUSICBRAINZ_URL=", "TUVO_CDDB_DIRS=",
                                    "HOME=" + run.path(), "DISPLAY", "QT_QPA_PLATFORM"})
                        .wait(std::chrono::seconds(20));
  EXPECT_EQ(looked.exitStatus, 0) << looked.err;
  EXPECT_EQ(looked.err, "");
  // Worked out by hand (the key: 3:18:74 and 3 tracks) and by a separate script.
  EXPECT_EQ(looked.out.rfind("disc key: 4A12033\n"
                             "freedb id: 0f00c703\n"
                             "MusicBrainz disc id: mleU.y4ZW2aDkEmpubb4Bo8Y_WE-\n"
                             "AccurateRip id: dBAR-002-00003b2e-0000b0aa-0f00c703\n"
                             "first track: 1\nlast track: 3\nlead-out: 15075\n"
                             "offsets: 150 375 12075\ndata tracks: 3\n",
                             0),
            0u)
      << looked.out;
}

}  // namespace
}  // namespace tuvo::testing
