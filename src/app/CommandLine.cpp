// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the command line: a drive or image, the options, and what is left for Qt.
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "app/DriveSetting.h"

namespace tuvo::app {

namespace {

// Options of Qt's own that take a value; the session manager and users may pass them.
constexpr std::array<std::string_view, 12> kToolkitOptionsWithValue = {"-platform",
                                                                       "-platformpluginpath",
                                                                       "-platformtheme",
                                                                       "-plugin",
                                                                       "-display",
                                                                       "-session",
                                                                       "-style",
                                                                       "-stylesheet",
                                                                       "-name",
                                                                       "-title",
                                                                       "-qwindowgeometry",
                                                                       "-qwindowtitle"};

// Dropping one dash of a double-dash spelling lets a single table entry match both forms:
// "--style" becomes "-style" and is found. The whole word has to match, so "-style=fusion" is not
// recognised here and parseCommandLine reports it as unknown.
bool isToolkitOption(std::string_view option) {
  if (option.substr(0, 2) == "--") option.remove_prefix(1);
  return std::find(kToolkitOptionsWithValue.begin(), kToolkitOptionsWithValue.end(), option) !=
         kToolkitOptionsWithValue.end();
}

// Whether arg is the option name, as "--name VALUE" or "--name=VALUE".
bool isOptionWithValue(const std::string& arg, std::string_view name) {
  // The size test comes first, so the index after the name stays inside arg. Asking for '=' at
  // that place keeps a longer word such as "--stored" from passing as "--store".
  return arg == name || (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
                         arg[name.size()] == '=');
}

// The value of such an option, taking the next argument for the first form; nothing when the
// value is missing or empty.
std::optional<std::string> optionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view name) {
  // i is the caller's loop index. The two-word form moves it onto the value, so the loop does not
  // read that value again as a drive. The next argument is taken as it stands, even when it begins
  // with a dash.
  std::string value;
  if (args[i] == name) {
    if (i + 1 >= args.size()) return std::nullopt;
    value = args[++i];
  } else {
    // For "--store=2" the name has 7 characters, so the value starts at 8 and is "2". For
    // "--store=" position 8 is the end of the string, where substr gives an empty text and does
    // not throw.
    value = args[i].substr(name.size() + 1);
  }
  if (value.empty()) return std::nullopt;
  return value;
}

}  // namespace

namespace {

diagnostics::Problem refused(std::string message) {
  return {diagnostics::Severity::Error, "", std::move(message)};
}

}  // namespace

diagnostics::Result<CommandLine> parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool optionsEnded = false;
  std::vector<diagnostics::Problem> refusedDiscs;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool isOption = !optionsEnded && arg.size() > 1 && arg.front() == '-';
    if (isOption) {
      if (arg == "--") {
        optionsEnded = true;
      } else if (arg == "--help" || arg == "-h") {
        line.help = true;
      } else if (arg == "--version") {
        line.version = true;
      } else if (arg == "--lookup") {
        line.lookup = true;
      } else if (isOptionWithValue(arg, "--store")) {
        auto set = optionValue(args, i, "--store");
        if (!set) return refused("--store needs a title set, 1 or 2");
        if (*set != "1" && *set != "2") return refused("--store takes 1 or 2, not " + *set);
        line.storeSet = (*set)[0] - '0';
      } else if (isOptionWithValue(arg, "--catalogue")) {
        auto value = optionValue(args, i, "--catalogue");
        if (!value) return refused("--catalogue needs a folder");
        const std::string& folder = *value;
        std::error_code error;
        if (std::filesystem::exists(folder, error) &&
            !std::filesystem::is_directory(folder, error)) {
          return refused("not a folder: " + folder);
        }
        line.catalogueFolder = folder;
      } else if (isToolkitOption(arg)) {
        if (i + 1 >= args.size()) return refused(arg + " needs a value");
        line.toolkitArguments.push_back(arg);
        line.toolkitArguments.push_back(args[++i]);
      } else {
        return refused("unknown option " + arg + " (see --help)");
      }
      continue;
    }
    // A file manager hands over every file selected: the first that is a disc is opened, and
    // the others are named.
    line.discArguments.push_back(arg);
    std::optional<std::string> setting = settingFromArgument(arg);
    if (!setting) {
      refusedDiscs.push_back(refused("not a drive: " + arg));
    } else if (auto checked = checkSetting(*setting); !checked) {
      refusedDiscs.push_back(refused(diagnostics::describe(checked.problem())));
    } else if (line.drive) {
      refusedDiscs.push_back(refused("one disc at a time: " + arg + " is not opened"));
    } else {
      line.drive = *setting;
    }
  }
  if (!refusedDiscs.empty()) {
    if (!line.drive) return refusedDiscs.front();
    for (const diagnostics::Problem& disc : refusedDiscs) line.notOpened.push_back(disc.what);
  }
  if (line.storeSet && !line.lookup) return refused("--store goes with --lookup");
  return line;
}

// The literals join into one string, so each line has to carry its own line break. An option added
// to parseCommandLine needs its line here too.
std::string usageText() {
  return "Usage: tuvo32 [DRIVE] [--catalogue DIR]\n"
         "       tuvo32 --lookup [DRIVE] [--store 1|2] [--catalogue DIR]\n"
         "Plays audio CDs on the front panel of a CD deck.\n"
         "\n"
         "DRIVE is a CD drive (/dev/sr0, cdda://sr0), a disc image (.cue, .toc, .nrg),\n"
         "a folder that serves as the tray of a virtual drive, or sim:185,242,200 for a\n"
         "silent simulated disc. Without it, TUVO_CDAUDIO or the system's default drive.\n"
         "\n"
         "  --catalogue DIR  keep TUVO.DAT and TUVO.DA2 in DIR\n"
         "  --lookup         print the disc's key, ids and table of contents and the titles\n"
         "                   of every source (CD-Text, CDDB folders, gnudb, MusicBrainz),\n"
         "                   then exit\n"
         "  --store 1|2      with --lookup: store the first titles found in that title set\n"
         "  --help           show this text\n"
         "  --version        show the version and the libraries' versions\n"
         "\n"
         "The catalogue is kept beside the program when TUVO.DAT or TUVO.DA2 is there,\n"
         "else in $XDG_DATA_HOME/tuvo32 (~/.local/share/tuvo32).\n";
}

}  // namespace tuvo::app
