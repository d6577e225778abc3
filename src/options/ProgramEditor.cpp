// The program editor: tracks move between the track list and the program list; "登録" stores
// the program and restarts program play with it.
#include <cstdlib>

#include "app/Main.h"
#include "catalogue/CatalogueValues.h"
#include "options/Sub.h"
#include "platform/text/Cp932.h"

using namespace tuvo;

// Edits a program held in the main window as text of two digits per step, such as "0301" for track
// 3, then track 1. LoadProgram deals the disc's tracks out to lstPrg and lstMain2, the buttons
// move or reorder whole lines, and btnTouroku2Click reads the first two characters of each line
// back into that text. ProgramSeconds follows every line that carries a track. With no program
// stored, the lists stay as they are, so lstMain2 has to be full beforehand.
void TfrmSub::LoadProgram() {
  lstPrg.clear();
  ProgramSeconds = 0;
  const std::string& program = main_.ProgramList;
  if (program != text::absentMarker()) {
    lstMain2.clear();
    std::size_t steps = program.size() / 2;
    for (std::size_t j = 0; j < steps; ++j) lstPrg.add("");
    for (int track = 1; track <= main_.TrackCount; ++track) {
      std::size_t found = steps;
      for (std::size_t j = 0; j < steps && found == steps; ++j) {
        if (programStepTrack(program, j) == track) found = j;
      }
      if (found < steps) {
        ProgramSeconds += main_.TrackSeconds(track);
        lstPrg.replace(int(found), TrackLine(track));
      } else {
        lstMain2.add(TrackLine(track));
      }
    }
  }
  ShowProgramTime();
}

void TfrmSub::ShowProgramTime() {
  // Minutes are not split into hours: 3725 seconds give 62 and 05.
  lblTime.setCaption(TwoDigits(ProgramSeconds / 60) + ":" + TwoDigits(ProgramSeconds % 60));
}

void TfrmSub::lstPrgDblClick() {
  int line = lstPrg.itemIndex();
  if (line < 0) return;
  const std::string step = lstPrg.item(line);
  // An empty line stands for no track: it goes, and no time changes.
  if (!step.empty()) {
    ProgramSeconds -= main_.TrackSeconds(std::atoi(step.substr(0, 2).c_str()));
    lstMain2.add(step);
  }
  lstPrg.remove(line);
  // Selects the new last line, so repeated clicks on btnLeft empty the list from its end; an empty
  // list gives -1, no selection.
  lstPrg.setItemIndex(lstPrg.count() - 1);
  ShowProgramTime();
}

void TfrmSub::btnLeftClick() {
  if (lstPrg.itemIndex() >= 0) lstPrgDblClick();
}

void TfrmSub::btnUpClick() {
  int line = lstPrg.itemIndex();
  // Covers both the top line and -1, no selection.
  if (line <= 0) return;
  std::string moved = lstPrg.item(line);
  lstPrg.remove(line);
  lstPrg.insert(line - 1, moved);
  lstPrg.setItemIndex(line - 1);
}

void TfrmSub::btnDownClick() {
  int line = lstPrg.itemIndex();
  if (line < 0 || line >= lstPrg.count() - 1) return;
  std::string moved = lstPrg.item(line);
  lstPrg.remove(line);
  lstPrg.insert(line + 1, moved);
  lstPrg.setItemIndex(line + 1);
}

void TfrmSub::btnClrClick() {
  lstPrg.clear();
  // Clearing lstPrg alone would lose the moved tracks; this lists them all in lstMain2 again.
  FillTrackList();
  ProgramSeconds = 0;
  lblTime.setCaption("00:00");
}

void TfrmSub::btnTouroku2Click() {
  std::string program;
  // An empty line adds nothing, so "03 ...", "" and "01 ..." give "0301".
  for (const std::string& step : lstPrg.items()) program += step.substr(0, 2);
  // No step with a track, only empty lines or none at all: no program.
  main_.ProgramList = program.empty() ? text::absentMarker() : program;
  ini::Assignment programEntry{main_.DiscKey, "PR", main_.ProgramList};
  // A disc without a title gets its whole title set stored along with the program.
  if (main_.GetTitle(0) == text::absentMarker()) {
    SaveAllTitles({programEntry});
  } else {
    main_.WriteEntries({programEntry}, 0);
  }
  if (main_.ProgOn()) {
    main_.btnProgClick();
    if (main_.ProgramList != text::absentMarker()) main_.btnProgClick();
  }
}
