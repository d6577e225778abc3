// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files from outside are read only when they are regular files of a sane size: anything else
// is refused at once, saying why, and never blocks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/OutsideFile.h"
#include "support/TempFolder.h"

namespace tuvo::testing {
namespace {

TEST(OutsideFile, OnlyRegularFilesOfASaneSizeAreRead) {
  TempFolder folder;
  writeFile(folder.file("sheet.cue"), "FILE \"a.bin\" BINARY\n");
  ASSERT_EQ(::mkfifo(folder.file("fifo.bin").c_str(), 0600), 0);
  std::filesystem::create_directory(folder.file("folder.cue"));
  // 2 MB that take no room: a sparse file.
  writeFile(folder.file("huge.cue"), "");
  ASSERT_EQ(::truncate(folder.file("huge.cue").c_str(), 2 << 20), 0);
  const struct {
    std::string path;
    std::string whyNot;  // empty: read
  } cases[] = {
      {folder.file("sheet.cue"), ""},
      {folder.file("fifo.bin"), "a FIFO, not a regular file"},
      {folder.file("folder.cue"), "a folder, not a regular file"},
      {"/dev/zero", "a character device, not a regular file"},
      {folder.file("missing.cue"), "missing"},
      {folder.file("huge.cue"), "larger than 1024 KB (2048 KB); not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto bytes = files::readWholeFile(c.path, files::kMostSheetBytes);
    const diagnostics::Result<> regular = files::regularFile(c.path);
    if (c.whyNot.empty()) {
      ASSERT_TRUE(bytes.ok()) << diagnostics::describe(bytes.problem());
      EXPECT_EQ(*bytes, "FILE \"a.bin\" BINARY\n");
      EXPECT_TRUE(regular.ok());
    } else {
      ASSERT_FALSE(bytes.ok());
      EXPECT_EQ(bytes.problem().where, c.path);
      EXPECT_EQ(bytes.problem().what, c.whyNot);
      if (c.whyNot.rfind("larger", 0) != 0) {
        ASSERT_FALSE(regular.ok());
        EXPECT_EQ(regular.problem().what, c.whyNot);
      }
    }
  }
}

}  // namespace
}  // namespace tuvo::testing
