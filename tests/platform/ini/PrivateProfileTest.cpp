// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/ini/PrivateProfile.h"
#include "platform/text/Cp932.h"
#include "support/TempFolder.h"

namespace tuvo::ini {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// These tests drive PrivateProfile against real files in a temporary folder and compare both the
// values it reads back and the exact bytes it leaves on disk. The fixture's read and write go to
// one path through one profile object, so state kept between calls would show as a stale answer.
// Input that must bypass the profile is laid down with writeFile, and files are checked with
// readFile, so an error made alike in reading and writing cannot hide. The later tests cover
// refused writes, other writers on the same file and two processes at once.
class PrivateProfileTest : public ::testing::Test {
 protected:
  std::string read(std::string_view section, std::string_view key, std::string_view def = "DEF") {
    return profile.readString(path, section, key, def);
  }
  void write(std::string_view section, std::string_view key, std::string_view value) {
    profile.writeString(path, section, key, value);
  }

  TempFolder folder;
  // Built from folder, so folder has to stay declared above it. This only names the file: a test
  // that writes nothing first starts without one.
  std::string path = folder.file("TUVO.DAT");
  PrivateProfile profile;
};

TEST_F(PrivateProfileTest, ReadsFollowTheCatalogueRules) {
  // CRLF and bare LF endings are mixed on purpose, and the last line has no end at all.
  writeFile(path,
            "top line without a section\r\n"
            "[Disc]\r\n"
            "Title=First Album\r\n"
            "empty=\r\n"
            "padded=   12  \r\n"
            "dq=\"  quoted  \"\r\n"
            "sq='single'\r\n"
            "half=\"open\r\n"
            "mixed='x\"\r\n"
            "  spaced key  =v\r\n"
            "no equals sign here\r\n"
            "Title=second of the same key\r\n"
            "; comment=not a key\r\n"
            "[disc]\r\n"
            "Title=second section of the same name\r\n"
            "Other=only in the second\r\n"
            "[Unix]\n"
            "lf=lf only\n"
            "last=no line end");
  // Outer blanks go first, then one matching pair of quotes: padded gives "12", while dq keeps the
  // two blanks on each side inside its quotes. A quote without its partner stays part of the
  // value, as in half and mixed.
  const struct {
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"Disc", "Title", "First Album"},
      {"DISC", "title", "First Album"},  // ASCII case does not matter, the first wins
      {"Disc", "empty", ""},
      {"Disc", "padded", "12"},
      {"Disc", "dq", "  quoted  "},
      {"Disc", "sq", "single"},
      {"Disc", "half", "\"open"},
      {"Disc", "mixed", "'x\""},
      {"Disc", "spaced key", "v"},
      {"Disc", "no equals sign here", "DEF"},
      {"Disc", "; comment", "DEF"},
      {"Disc", "Other", "DEF"},  // only the first section of a name is read
      {"Disc", "missing", "DEF"},
      {"Missing", "Title", "DEF"},
      {"Unix", "lf", "lf only"},
      {"Unix", "last", "no line end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(read(c.section, c.key), c.expected);
    // Only a key that is not there reads as nothing; an empty one is "".
    std::optional<std::string> optional = profile.readOptionalString(path, c.section, c.key);
    // "DEF" doubles as the mark for a missing key, so no key in the sample file may have that text
    // as its value.
    if (c.expected == "DEF")
      EXPECT_EQ(optional, std::nullopt);
    else
      EXPECT_EQ(optional, c.expected);
  }
  // A file that does not exist reads like a missing key and raises nothing.
  EXPECT_EQ(profile.readString(folder.file("absent.ini"), "Disc", "Title", "DEF"), "DEF");
  EXPECT_EQ(profile.readOptionalString(folder.file("absent.ini"), "Disc", "Title"), std::nullopt);
}

TEST_F(PrivateProfileTest, LongValuesAreWrittenWholeAndReadAsTheirFirst1023Bytes) {
  std::string longTitle(1100, 'a');
  // Index 1022 is the 1023rd byte, the last one a read returns. A cut one byte too early would end
  // in 'a' instead of 'Z'.
  longTitle[1022] = 'Z';
  write("Disc", "01", longTitle);
  // All 1100 bytes are in the file: the limit belongs to reading, not to writing.
  EXPECT_NE(readFile(path).find(longTitle), std::string::npos);
  std::string back = read("Disc", "01");
  EXPECT_EQ(back.size(), 1023u);
  EXPECT_EQ(back.back(), 'Z');
}

TEST_F(PrivateProfileTest, WritesInTheCatalogueOrderGiveTheKnownFilesByteForByte) {
  std::string second = folder.file("TUVO.DA2");
  const std::string& absent = text::absentMarker();
  write("1B252C3", "Title", "First Album");
  write("1B252C3", "AR", "Sample Band");
  write("1B252C3", "01", "Opening");
  write("1B252C3", "02", absent);
  write("1B252C3", "03", "Closing");
  write("1B252C3", "TM", "MF-&0I1S");
  write("1B252C3", "PR", "030102");
  write("System", "Top", "200");
  write("System", "Left", "312");
  for (auto [key, value] : {std::pair{"Title", "最初のアルバム"},
                            {"AR", "サンプル"},
                            {"01", "はじまり"},
                            {"02", "あいだ"},
                            {"03", "おわり"}}) {
    profile.writeString(second, "1B252C3", key, text::literal(value));
  }
  // The new name begins with the whole of an existing one. Matching by prefix would replace あいだ
  // under 02 in the first section instead of opening a second.
  profile.writeString(second, "1B252C3x", "02", "0F1403000000000000000000");
  EXPECT_EQ(
      readFile(path),
      "[1B252C3]\r\nTitle=First Album\r\nAR=Sample Band\r\n01=Opening\r\n02=" + absent +
          "\r\n03=Closing\r\nTM=MF-&0I1S\r\nPR=030102\r\n[System]\r\nTop=200\r\nLeft=312\r\n");
  EXPECT_EQ(readFile(second), text::literal("[1B252C3]\r\nTitle=最初のアルバム\r\nAR=サンプル\r\n"
                                            "01=はじまり\r\n02=あいだ\r\n03=おわり\r\n"
                                            "[1B252C3x]\r\n02=0F1403000000000000000000\r\n"));
}

TEST_F(PrivateProfileTest, WritesReplaceInPlaceAppendToTheirSectionAndKeepOtherLines) {
  writeFile(path,
            "; made by hand\n"
            "[A]\n"
            "one = 1\n"
            "junk line\n"
            "\n"
            "[B]\r\n"
            "two=2");
  write("a", "ONE", "uno");  // replaced where it stands, with the caller's spelling
  write("A", "three", "3");  // after the last key of A, before its blank line
  write("B", "four", "4");   // the last line gets its line end first
  write("C", "five", "");    // a new section at the end; an empty value stays a key
  // Only touched lines get CRLF: "one = 1" loses its blanks and its LF, while the junk line and
  // the blank line keep theirs.
  EXPECT_EQ(readFile(path),
            "; made by hand\n"
            "[A]\n"
            "ONE=uno\r\n"
            "junk line\n"
            "three=3\r\n"
            "\n"
            "[B]\r\n"
            "two=2\r\n"
            "four=4\r\n"
            "[C]\r\n"
            "five=\r\n");
  EXPECT_EQ(read("C", "five"), "");
  EXPECT_EQ(read("A", "one"), "uno");
}

TEST_F(PrivateProfileTest, BytesAreKeptAsTheyAre) {
  std::string shiftJis = text::literal("ｱｲｳ\\表示");  // 0x5C inside a double-byte character
  // In code page 932 表 is 0x95 0x5C, so its second byte equals the backslash just before it.
  // Treating that byte as an escape would damage the text.
  write("Disc", "01", shiftJis);
  EXPECT_EQ(read("Disc", "01"), shiftJis);
  EXPECT_EQ(readFile(path), "[Disc]\r\n01=" + shiftJis + "\r\n");
}

TEST_F(PrivateProfileTest, LineBreaksAndNamesThatWouldAddLinesAreRefusedAndNothingIsWritten) {
  write("Disc", "01", "kept");
  std::string before = readFile(path);
  // The length 3 is needed for the last value, since a string built from the bare literal would
  // stop at the zero byte and be a harmless "a".
  for (std::string bad : {std::string("a\r\n[System]\r\nTop=1"), std::string("a\nb"),
                          std::string("a\rb"), std::string("a\0b", 3)}) {
    EXPECT_THROW(write("Disc", "01", bad), UnsafeValue);
    EXPECT_THROW(write("Disc", bad, "x"), UnsafeValue);
    EXPECT_THROW(write(bad, "01", "x"), UnsafeValue);
  }
  EXPECT_THROW(write("Disc", "Top=", "1"), UnsafeValue);     // would be read as "Top"
  EXPECT_THROW(write("Disc", "[System", "x"), UnsafeValue);  // would open a section
  EXPECT_THROW(write("Disc]x", "01", "x"), UnsafeValue);
  // One comparison covers all fifteen refused writes, as any that got through would have changed
  // the file.
  EXPECT_EQ(readFile(path), before);
}

TEST_F(PrivateProfileTest, AReadOnlyFileIsRefusedWithItsPathAndLeftAsItWas) {
  write("Disc", "01", "kept");
  std::string before = readFile(path);
  // Renaming a new file over this one needs write permission on the folder, not on the file, so
  // the mode has to be respected by the profile itself.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  try {
    write("Disc", "01", "changed");
    FAIL() << "the write went through";
  } catch (const WriteRefused& refused) {
    EXPECT_EQ(std::string(refused.what()), path + text::literal(" に書き込めません"));
  }
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(read("Disc", "01"), "kept");
}

TEST_F(PrivateProfileTest, AFolderThatCannotHoldTheFileIsRefused) {
  std::string nowhere = folder.file("not-a-folder");
  writeFile(nowhere, "a file, not a folder");
  // A path below a regular file cannot be opened by anyone, root included, so this case needs no
  // check of the user.
  std::string inside = nowhere + "/TUVO.DAT";
  EXPECT_THROW(profile.writeString(inside, "S", "k", "v"), WriteRefused);
  if (geteuid() != 0) {  // root writes into read-only folders
    ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
    EXPECT_THROW(write("S", "k", "v"), WriteRefused);
    // Without write permission on the folder its entries could not be removed afterwards.
    chmod(folder.path().c_str(), 0755);
  }
}

TEST_F(PrivateProfileTest, EveryReadSeesWritesOfOtherProgramsAndNoTemporaryFileStays) {
  write("Disc", "01", "ours");
  EXPECT_EQ(read("Disc", "01"), "ours");
  // A second object shares no memory with the fixture's profile, so its write can be noticed only
  // through the file.
  PrivateProfile otherProgram;
  otherProgram.writeString(path, "Disc", "01", "theirs");
  EXPECT_EQ(read("Disc", "01"), "theirs");
  // An editor that rewrites the file in place, to the same size.
  writeFile(path, "[Disc]\r\n01=edits\r\n");
  EXPECT_EQ(read("Disc", "01"), "edits");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(PrivateProfileTest, TwoProgramsWritingAtOnceLoseNoUpdate) {
  constexpr int kWritesEach = 60;
  auto writer = [&](const char* section) {
    PrivateProfile own;
    // Each write keeps the other lines of the file, so two overlapping writers that both started
    // from the old content would drop one of the updates.
    for (int i = 0; i < kWritesEach; ++i) own.writeString(path, section, std::to_string(i), "v");
  };
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    writer("Child");
    // Leaves without running destructors or the remaining tests, which would otherwise happen in
    // the child too, on the parent's folder.
    _exit(0);
  }
  writer("Parent");
  int status = 0;
  // The child must be done before the keys are read, or its last ones could be missing merely
  // because they were not yet written.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int i = 0; i < kWritesEach; ++i) {
    EXPECT_EQ(read("Child", std::to_string(i)), "v") << i;
    EXPECT_EQ(read("Parent", std::to_string(i)), "v") << i;
  }
}

}  // namespace
}  // namespace tuvo::ini
