// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program as a desktop and a shell meet it: its command line, its exit status and
// its answer to the signals of a logout or a kill.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/TempFolder.h"

extern char** environ;

namespace tuvo::testing {
namespace {

const std::string kProgram = TUVO_BINARY_DIR "/tuvo32";

struct Finished {
  int exitStatus = -1;  // -1: ended by a signal or still running at the deadline
  std::string out;
  std::string err;
};

class RunningProgram {
 public:
  // Starts the program with args, its output going to files in folder; environment changes are
  // "NAME=value" to set and "NAME" to remove.
  RunningProgram(const TempFolder& folder, const std::vector<std::string>& args,
                 const std::vector<std::string>& environmentChanges = {})
      : outPath_(folder.file("stdout")), errPath_(folder.file("stderr")) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    for (const std::string& change : environmentChanges) {
      std::string name = change.substr(0, change.find('='));
      std::erase_if(environment, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
      if (change.find('=') != std::string::npos) environment.push_back(change);
    }
    std::vector<std::string> argv{kProgram};
    argv.insert(argv.end(), args.begin(), args.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, pointers(argv).data(),
                pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
  }
  ~RunningProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // True once the program has put its handler on signal: then it is up and listening.
  bool catches(int signal, std::chrono::seconds within) const {
    auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
      std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
      std::string line;
      while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0 &&
            (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1)) {
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void send(int signal) const { kill(pid_, signal); }

  Finished wait(std::chrono::seconds within) {
    Finished finished;
    auto deadline = std::chrono::steady_clock::now() + within;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return finished;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
    if (WIFEXITED(status)) finished.exitStatus = WEXITSTATUS(status);
    finished.out = readFile(outPath_);
    finished.err = readFile(errPath_);
    return finished;
  }

 private:
  static std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
  }

  std::string outPath_;
  std::string errPath_;
  pid_t pid_ = -1;
};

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

TEST(ProgramProcess, BadArgumentsSayWhyOnOneLineAndExitWithTwo) {
  TempFolder home;
  TempFolder run;
  const std::vector<std::vector<std::string>> cases = {
      {"--no-such-option"}, {"cdda://../../etc/passwd"},
      {"sim:1", "sim:2"},   {home.file("missing.cue")},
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

TEST(ProgramProcess, LookupPrintsTheTitlesOfEverySourceAndStoresTheFirstWhenAsked) {
  TempFolder disc, run, cddb, catalogue;
  ASSERT_EQ(std::system((std::string(TUVO_BINARY_DIR "/make_demo_disc '") + disc.path() +
                         "' --seconds 3,4 --name disc --rip flac >/dev/null")
                            .c_str()),
            0);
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
  EXPECT_EQ(looked.out.rfind("disc key: 4A06002\nCD-Text (cue sheet):\n  title: Demo Album\n", 0),
            0u)
      << looked.out;
  EXPECT_NE(looked.out.find("  01 Asa no Hikari\n  02 Kaze no Uta\n"), std::string::npos);
  EXPECT_NE(looked.out.find("CDDB (misc):\n  title: Café\n  artist: Local Band\n  01 Un\n"),
            std::string::npos)
      << looked.out;
  EXPECT_TRUE(isEmptyFolder(catalogue.path()));  // looking stores nothing

  Finished stored =
      RunningProgram(
          run, {"--lookup", disc.file("disc.cue"), "--store", "2", "--catalogue", catalogue.path()},
          offline)
          .wait(std::chrono::seconds(20));
  EXPECT_EQ(stored.exitStatus, 0) << stored.err;
  EXPECT_NE(stored.out.find("  [4A06002] 02=Kaze no Uta\n"), std::string::npos) << stored.out;
  EXPECT_EQ(readFile(catalogue.file("TUVO.DA2")),
            "[4A06002]\r\nTitle=Demo Album\r\nAR=Tamuro Band\r\n01=Asa no Hikari\r\n"
            "02=Kaze no Uta\r\n");
}

}  // namespace
}  // namespace tuvo::testing
