// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a write leaves behind when the disk, the file system or the process fails under it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/ini/PrivateProfile.h"
#include "platform/text/Cp932.h"
#include "support/TempFolder.h"

namespace tuvo::ini {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A catalogue of many discs, so that a write takes long enough to be interrupted.
std::string largeCatalogue(int discs) {
  std::string text;
  for (int disc = 0; disc < discs; ++disc) {
    text += "[" + std::to_string(100000 + disc) + "]\r\nTitle=Disc " + std::to_string(disc) +
            "\r\n01=First track of this disc\r\n02=Second track\r\nTM=03:1004:2005:00\r\n";
  }
  return text;
}

TEST(SafeReplace, FailuresOfTheFileSystemLeaveTheOldFileAndSayWhichFile) {
  enum class Fault { Read, Write, Fsync, Rename, FolderFsync };
  const struct {
    Fault fault;
    int error;
    const char* what;
  } cases[] = {{Fault::Read, EIO, "the old file cannot be read"},
               {Fault::Write, ENOSPC, "no space left"},
               {Fault::Fsync, EIO, "the new file cannot be flushed"},
               {Fault::Rename, EACCES, "the rename is refused"},
               {Fault::FolderFsync, EIO, "the folder cannot be flushed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.file("TUVO.DAT");
    const std::string before = largeCatalogue(50);
    writeFile(path, before);
    bool failing = true;
    int fsyncs = 0;
    FileOperations operations = FileOperations::system();
    auto fail = [&](bool now) -> bool {
      if (!failing || !now) return false;
      errno = c.error;
      return true;
    };
    FileOperations faulty = operations;
    faulty.read = [&](int fd, void* bytes, std::size_t size) -> ssize_t {
      return fail(c.fault == Fault::Read) ? -1 : operations.read(fd, bytes, size);
    };
    faulty.write = [&](int fd, const void* bytes, std::size_t size) -> ssize_t {
      return fail(c.fault == Fault::Write) ? -1 : operations.write(fd, bytes, size);
    };
    faulty.fsync = [&](int fd) {
      bool folderFlush = ++fsyncs == 2;  // the new file first, then its folder
      if (fail(c.fault == Fault::Fsync && !folderFlush) ||
          fail(c.fault == Fault::FolderFsync && folderFlush)) {
        return -1;
      }
      return operations.fsync(fd);
    };
    faulty.rename = [&](const char* from, const char* to) {
      return fail(c.fault == Fault::Rename) ? -1 : operations.rename(from, to);
    };
    PrivateProfile profile(faulty);
    try {
      profile.writeString(path, "100007", "01", "changed");
      FAIL() << "the write was taken";
    } catch (const WriteRefused& refused) {
      EXPECT_EQ(std::string(refused.what()), path + text::literal(" に書き込めません"));
    }
    if (c.fault != Fault::FolderFsync) {
      // Only a flush of the folder comes after the rename: the new file is there, unconfirmed.
      EXPECT_EQ(readFile(path), before);
    }
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"TUVO.DAT"});
    // Once the disk answers again, the same profile reads the file as it is: a failed read is
    // not remembered as an empty file.
    failing = false;
    EXPECT_EQ(profile.readString(path, "100003", "Title", "-"), "Disc 3");
    profile.writeString(path, "100007", "01", "changed");
    EXPECT_EQ(profile.readString(path, "100007", "01", "-"), "changed");
    EXPECT_EQ(profile.readString(path, "100049", "02", "-"), "Second track");
  }
}

TEST(SafeReplace, AFailedFirstWriteRemovesOnlyTheFileItMade) {
  FileOperations full = FileOperations::system();
  full.write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  TempFolder folder;
  PrivateProfile profile(full);
  EXPECT_THROW(profile.writeString(folder.file("TUVO.DAT"), "S", "k", "v"), WriteRefused);
  EXPECT_TRUE(namesIn(folder.path()).empty());
  // A file another player has made is theirs: a failed write leaves it.
  writeFile(folder.file("TUVO.DA2"), "");
  EXPECT_THROW(profile.writeString(folder.file("TUVO.DA2"), "S", "k", "v"), WriteRefused);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"TUVO.DA2"});
}

TEST(SafeReplace, OneWriteOfManyValuesGivesTheBytesOfWritingThemOneByOne) {
  TempFolder folder;
  const std::vector<Assignment> values = {{"1234", "Title", "Album"},  {"1234", "AR", "Artist"},
                                          {"1234", "01", "One"},       {"System", "Top", "5"},
                                          {"1234", "01", "One again"}, {"1234", "TM", "03:10"}};
  for (const std::string& start : {std::string(), std::string("[1234]\r\n02=Two\r\n\r\n[x]\r\n")}) {
    SCOPED_TRACE(start.empty() ? "a new file" : "a file with sections");
    const std::string oneByOne = folder.file("one-by-one"), together = folder.file("together");
    if (!start.empty()) {
      writeFile(oneByOne, start);
      writeFile(together, start);
    }
    PrivateProfile profile;
    for (const Assignment& value : values) {
      profile.writeString(oneByOne, value.section, value.key, value.value);
    }
    profile.writeStrings(together, values);
    EXPECT_EQ(readFile(together), readFile(oneByOne));
    EXPECT_EQ(PrivateProfile().readString(together, "1234", "01", "-"), "One again");
    std::filesystem::remove(oneByOne);
    std::filesystem::remove(together);
  }
  // One unsafe value refuses them all.
  PrivateProfile profile;
  EXPECT_THROW(profile.writeStrings(folder.file("TUVO.DAT"), {{"S", "a", "1"}, {"S", "b", "x\ny"}}),
               UnsafeValue);
  EXPECT_FALSE(std::filesystem::exists(folder.file("TUVO.DAT")));
}

TEST(SafeReplace, LeftoversOfCrashedWritersAreTakenOverOrRemoved) {
  TempFolder folder;
  const std::string path = folder.file("TUVO.DAT");
  writeFile(path, "[S]\r\nk=old\r\n");
  // What a writer killed before its rename leaves, in this version and in earlier ones.
  writeFile(folder.file(".TUVO.DAT.tuvo-write"), "half a fi");
  writeFile(folder.file(".tuvo-write-Ab12Cd"), std::string(4096, 'x'));
  writeFile(folder.file(".tuvo-write-Fresh1"), "an older player writing right now");
  auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(folder.file(".tuvo-write-Ab12Cd"), old);
  PrivateProfile().writeString(path, "S", "k", "new");
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{".tuvo-write-Fresh1", "TUVO.DAT"}));
  EXPECT_EQ(readFile(path), "[S]\r\nk=new\r\n");
}

TEST(SafeReplace, KilledWritersLoseNoAcknowledgedWriteAndLeaveAtMostOneFileBeside) {
  TempFolder folder;
  const std::string path = folder.file("TUVO.DAT");
  const std::string catalogue = largeCatalogue(4000);  // about 380 KB
  writeFile(path, catalogue);
  std::mt19937 random(12345);
  int acknowledgedInAll = 0;
  for (int round = 0; round < 25; ++round) {
    int acknowledged[2];
    ASSERT_EQ(pipe(acknowledged), 0);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(acknowledged[0]);
      PrivateProfile own;
      for (int i = 0;; ++i) {
        own.writeString(path, "Round" + std::to_string(round), std::to_string(i), "v");
        if (write(acknowledged[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    close(acknowledged[1]);
    int last = -1, value = 0;
    // Every other round lets the first write through, so that some writes are acknowledged
    // however slow the machine is; the kill lands anywhere after that.
    if (round % 2 == 0 && read(acknowledged[0], &value, sizeof value) == sizeof value) last = value;
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    while (read(acknowledged[0], &value, sizeof value) == sizeof value) last = value;
    close(acknowledged[0]);
    acknowledgedInAll += last + 1;
    PrivateProfile reader;
    for (int i = 0; i <= last; ++i) {
      ASSERT_EQ(reader.readString(path, "Round" + std::to_string(round), std::to_string(i), "-"),
                "v")
          << "round " << round << ", write " << i;
    }
    ASSERT_EQ(reader.readString(path, "103999", "TM", "-"), "03:1004:2005:00");
    auto names = namesIn(folder.path());
    ASSERT_LE(names.size(), 2u);
    if (names.size() == 2) {
      EXPECT_EQ(names.front(), ".TUVO.DAT.tuvo-write");
    }
  }
  EXPECT_GT(acknowledgedInAll, 0);
  // The first bytes of the catalogue are as they were: every write kept the other sections.
  EXPECT_EQ(readFile(path).substr(0, catalogue.size()), catalogue);
}

}  // namespace
}  // namespace tuvo::ini
