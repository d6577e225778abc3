// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line and where the catalogue lives, as functions; the program itself is tried
// in ProgramProcessTest.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "app/CommandLine.h"
#include "app/DriveSetting.h"
#include "catalogue/CatalogueFolder.h"
#include "support/TempFolder.h"

namespace tuvo::testing {
namespace {

// Takes the vector by value so that a test can write its arguments as a braced list. The program's
// own name is not among them.
diagnostics::Result<app::CommandLine> parse(std::vector<std::string> args) {
  return app::parseCommandLine(args);
}

TEST(CommandLine, DrivesAndUrisBecomeTheDriveSetting) {
  TempFolder folder;
  // The file has to exist, since a path that names nothing is an error. The space in its name
  // shows that %20 is decoded before the path is looked up.
  writeFile(folder.file("disc cue.cue"), "");
  const struct {
    std::string argument;
    std::string setting;
  } cases[] = {
      {"sim:60,61", "sim:60,61"},
      {folder.path(), folder.path()},
      {"file://" + folder.path() + "/disc%20cue.cue", folder.path() + "/disc cue.cue"},
      {"file://localhost" + folder.path(), folder.path()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    auto parsed = parse({c.argument});
    // Ends the test here on a failure, before value() is asked of a result that holds none.
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().drive, c.setting);
  }
}

// Calls settingFromArgument() directly, because parseCommandLine() also wants the drive to exist
// and /dev/sr0 may not on the machine that runs this. Whatever follows the host part, a slash or a
// track's file, is dropped, and %3D counts as "=" in the file URI.
TEST(CommandLine, EveryFormADesktopHandsOverNamesTheDrive) {
  // gvfs's folder of an audio disc names its drive whether gvfs has it mounted or not.
  const std::string gvfs = "/run/user/1000/gvfs/cdda:host=sr0";
  const struct {
    std::string argument;
    std::string setting;
  } cases[] = {
      {"cdda://sr0/", "/dev/sr0"},
      {"cdda://sr0", "/dev/sr0"},
      {"cdda:///dev/sr0", "/dev/sr0"},
      {"cdda:///dev/sr0/", "/dev/sr0"},
      {gvfs, "/dev/sr0"},
      {gvfs + "/", "/dev/sr0"},
      {gvfs + "/Track 3.wav", "/dev/sr0"},
      {"file://" + gvfs, "/dev/sr0"},
      {"file://" + gvfs + "/Track%203.wav", "/dev/sr0"},
      {"file:///run/user/1000/gvfs/cdda:host%3Dsr1/", "/dev/sr1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(app::settingFromArgument(c.argument), c.setting);
  }
  // A gvfs name that would lead out of /dev names no device: it stays the path it is.
  const std::string outside = "/run/user/1000/gvfs/cdda:host=../etc/x";
  EXPECT_EQ(app::settingFromArgument(outside), outside);
}

TEST(CommandLine, SeveralFilesOpenTheFirstDiscAndNameTheRest) {
  TempFolder folder;
  writeFile(folder.file("notes.txt"), "");
  // The first and third arguments cannot be opened, so the second becomes the drive. The fourth
  // would be valid alone but comes too late.
  auto line = parse({"cdda://", "sim:5", folder.file("missing.cue"), "sim:6"}).value();
  EXPECT_EQ(line.drive, "sim:5");
  // Holds all the disc arguments in the order given, the opened one included.
  EXPECT_EQ(line.discArguments,
            (std::vector<std::string>{"cdda://", "sim:5", folder.file("missing.cue"), "sim:6"}));
  // One reason for each argument passed over, also in order. They are no error here, because one
  // disc could be opened.
  EXPECT_EQ(line.notOpened, (std::vector<std::string>{
                                "not a drive: cdda://",
                                folder.file("missing.cue") + ": no such drive, image or folder",
                                "one disc at a time: sim:6 is not opened"}));
}

TEST(CommandLine, CddaUrisNameDevicesUnderDevOnly) {
  // Which devices exist differs from machine to machine: the error names the device path the
  // URI became, and a URI that would lead out of /dev is refused as no drive at all.
  const struct {
    // The first two rows get as far as a device path, which the message then names. The others are
    // refused as URIs and quoted as they were typed: a path outside /dev, no device at all, a
    // foreign host, and a percent escape cut short.
    std::string uri;
    std::string message;
  } cases[] = {
      {"cdda://sr9", "/dev/sr9: no such drive, image or folder"},
      {"cdda:///dev/sr9", "/dev/sr9: no such drive, image or folder"},
      {"cdda://../etc/passwd", "not a drive: cdda://../etc/passwd"},
      {"cdda:///etc/passwd", "not a drive: cdda:///etc/passwd"},
      {"cdda://", "not a drive: cdda://"},
      {"file://otherhost/disc.cue", "not a drive: file://otherhost/disc.cue"},
      {"file:///disc%2", "not a drive: file:///disc%2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    auto parsed = parse({c.uri});
    ASSERT_TRUE(!parsed.ok());
    EXPECT_EQ(parsed.problem().what, c.message);
  }
}

TEST(CommandLine, OptionsAndTheirErrors) {
  TempFolder folder;
  writeFile(folder.file("file"), "");
  // Options may stand before and after the drive.
  auto line = parse({"--catalogue", folder.path(), "sim:5", "--version"}).value();
  EXPECT_EQ(line.catalogueFolder, folder.path());
  EXPECT_EQ(line.drive, "sim:5");
  EXPECT_TRUE(line.version);
  EXPECT_FALSE(line.help);
  // A folder that is not there yet is accepted, unlike a plain file in its place, which is among
  // the errors below.
  EXPECT_EQ(parse({"--catalogue=/nowhere/yet"}).value().catalogueFolder, "/nowhere/yet");
  // These options take the next argument as their value. Were "1234" not consumed that way, it
  // would be read as a drive; instead the drive stays unset.
  auto toolkit = parse({"-session", "1234", "-platform", "xcb"}).value();
  EXPECT_EQ(toolkit.toolkitArguments,
            (std::vector<std::string>{"-session", "1234", "-platform", "xcb"}));
  EXPECT_FALSE(toolkit.drive);

  const struct {
    std::vector<std::string> args;
    std::string message;
  } errors[] = {
      {{"--frobnicate"}, "unknown option --frobnicate (see --help)"},
      {{"--catalogue"}, "--catalogue needs a folder"},
      {{"--catalogue="}, "--catalogue needs a folder"},
      {{"--catalogue", folder.file("file")}, "not a folder: " + folder.file("file")},
      {{"cdda://", "sim:5,x"}, "not a drive: cdda://"},
      {{"sim:5,x"}, "sim:5,x: track lengths must be whole seconds, for example sim:185,242,200"},
      {{folder.file("missing.cue")},
       folder.file("missing.cue") + ": no such drive, image or folder"},
      {{"-platform"}, "-platform needs a value"},
      {{"--lookup", "--store", "3"}, "--store takes 1 or 2, not 3"},
      {{"--lookup", "--store"}, "--store needs a title set, 1 or 2"},
      {{"--store=1"}, "--store goes with --lookup"},
  };
  for (const auto& c : errors) {
    SCOPED_TRACE(c.message);
    auto parsed = parse(c.args);
    ASSERT_TRUE(!parsed.ok());
    EXPECT_EQ(parsed.problem().what, c.message);
  }
  // After "--" a name that starts with "-" is a drive.
  EXPECT_EQ(parse({"--", "-odd"}).problem().what, "-odd: no such drive, image or folder");
}

// Points HOME at an empty temporary folder and clears XDG_DATA_HOME, so that the default folder
// does not depend on who runs the test. The environment belongs to the whole process, hence the
// saving and restoring around each test.
class CatalogueFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
      // getenv() gives null for an unset variable, which is then not saved. The value is copied
      // into a string because the setenv() below may invalidate the pointer.
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
    }
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("XDG_DATA_HOME");
  }
  void TearDown() override {
    // Cleared before restoring: if XDG_DATA_HOME was unset at the start there is no saved pair for
    // it, and a test's value would leak into the next one.
    unsetenv("XDG_DATA_HOME");
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  TempFolder home;
  TempFolder program;
  std::vector<std::pair<std::string, std::string>> saved_;
};

// Climbs from the weakest rule to the strongest: the default under HOME, an absolute
// XDG_DATA_HOME, a catalogue beside the program, then a folder chosen outright. The program's
// folder is given with and without a final slash, and the result ends in one either way.
TEST_F(CatalogueFolderTest, BesideTheProgramOnlyWhenACatalogueIsThere) {
  const std::string xdgDefault = home.path() + "/.local/share/tuvo32/";
  EXPECT_EQ(catalogue::catalogueFolder(std::nullopt, program.path() + "/"), xdgDefault);
  setenv("XDG_DATA_HOME", (home.path() + "/data").c_str(), 1);
  EXPECT_EQ(catalogue::catalogueFolder(std::nullopt, program.path()),
            home.path() + "/data/tuvo32/");
  setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
  EXPECT_EQ(catalogue::catalogueFolder(std::nullopt, program.path()), xdgDefault);
  // Either file is enough, even an empty one. The order matters little: TUVO.DA2 is tried alone,
  // and is still there when TUVO.DAT joins it.
  for (const char* name : {"TUVO.DA2", "TUVO.DAT"}) {
    SCOPED_TRACE(name);
    writeFile(program.file(name), "");
    EXPECT_EQ(catalogue::catalogueFolder(std::nullopt, program.path()), program.path() + "/");
  }
  // The catalogue files are still beside the program here, so this shows that the chosen folder
  // wins over them.
  EXPECT_EQ(catalogue::catalogueFolder(std::string("/chosen"), program.path()), "/chosen/");
}

TEST_F(CatalogueFolderTest, MadePrivateWithEveryMissingParent) {
  std::string folder = home.path() + "/.local/share/tuvo32/";
  // The home folder starts empty, so .local, share and tuvo32 all have to be made in this one
  // call.
  ASSERT_TRUE(catalogue::createFolder(folder));
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries, leaving the permissions:
  // everything for the owner, nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(catalogue::createFolder(folder));  // already there
  writeFile(home.file("plain"), "");
  // A plain file stands where a parent folder is needed, so nothing can be made below it and the
  // call reports false.
  EXPECT_FALSE(catalogue::createFolder(home.file("plain") + "/below/"));
}

}  // namespace
}  // namespace tuvo::testing
