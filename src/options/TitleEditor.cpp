// The title editor: the chosen entry's text in Edit1, stored by "登録" or Enter into the title
// cache and the catalogue file of the active title set; the switch between title sets.
#include <cstdio>

#include "app/Main.h"
#include "options/Sub.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Application.h"

using namespace tuvo;

void TfrmSub::ShowEditText() {
  if (lstMain0.itemIndex() < 0 && lstMain1.itemIndex() < 0 && lstMain2.itemIndex() < 0) {
    lstMain0.setItemIndex(0);
    Edit1.setText(main_.GetTitle(0));
  } else if (lstMain2.itemIndex() >= 0) {
    Edit1.setText(main_.GetTitle(lstMain2.itemIndex() + 1));
  } else if (lstMain0.itemIndex() >= 0) {
    Edit1.setText(main_.GetTitle(0));
  } else {
    Edit1.setText(main_.GetTitle(main_.TrackCount + 1));
  }
  Edit1.setFocus();
  Edit1.selectAll();
}

void TfrmSub::lstMain0Click() {
  if (TabControl1.tabIndex() == 1) ShowEditText();
}

void TfrmSub::btnTourokuClick() {
  if (LookedUpPending()) {
    // The looked-up titles are stored as a whole, the way an untitled disc's first title is.
    lookedUpSet_ = -1;
    titlesBefore_.clear();
    SaveAllTitles();
    FillTrackList();
    return;
  }
  // What the code page cannot hold is never stored as something else: say which character.
  if (char32_t bad = Edit1.unencodable()) {
    char code[32];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(bad));
    ui::Application::instance().showMessage(std::string(code) +
                                            SJIS(" の文字はタイトルに使えません。"));
    return;
  }
  const std::string text = Edit1.text();
  if (text.empty()) return;
  const bool untitled = main_.GetTitle(0) == text::absentMarker();
  int entry = -1;  // the title entry of the set: 0 disc title, 1..N tracks, N+1 artist
  std::string key;
  if (lstMain2.itemIndex() >= 0) {
    entry = lstMain2.itemIndex() + 1;
    key = TwoDigits(entry);
  } else if (lstMain0.itemIndex() >= 0) {
    entry = 0;
    key = "Title";
  } else if (lstMain1.itemIndex() >= 0) {
    entry = main_.TrackCount + 1;
    key = "AR";
  }
  if (entry >= 0) {
    main_.lstTitle[std::size_t(entry + (main_.TrackCount + 2) * main_.TitleSet)] = text;
    if (entry >= 1 && entry <= main_.TrackCount) main_.lblMain3.setCaption(text);
  }
  if (untitled) {
    SaveAllTitles();
  } else if (entry >= 0) {
    main_.WriteEntry(main_.DiscKey, key, text, main_.TitleSet);
  }
  FillTrackList();
}

void TfrmSub::Edit1KeyPress(char& Key) {
  if (Key != 13) return;
  Key = 0;
  btnTourokuClick();
}

void TfrmSub::SaveAllTitles(const std::vector<ini::Assignment>& alsoInFirstFile) {
  const int set = main_.TitleSet;
  if (main_.GetTitle(0) == text::absentMarker()) {
    main_.lstTitle[std::size_t((main_.TrackCount + 2) * set)] = main_.DiscKey;
  }
  // The whole set goes into its file with one write, and the time table and whatever else the
  // action stores in the first file with it when the set lives there too.
  std::vector<ini::Assignment> entries{{main_.DiscKey, "Title", main_.GetTitle(0)},
                                       {main_.DiscKey, "AR", main_.GetTitle(main_.TrackCount + 1)}};
  for (int track = 1; track <= main_.TrackCount; ++track) {
    entries.push_back({main_.DiscKey, TwoDigits(track), main_.GetTitle(track)});
  }
  if (set == 0) {
    entries.push_back({main_.DiscKey, "TM", main_.TimeTable});
    entries.insert(entries.end(), alsoInFirstFile.begin(), alsoInFirstFile.end());
  }
  main_.WriteEntries(entries, set);
  if (set == 0) {
    main_.lblNew.setColor(ui::clBlack);
  } else if (!alsoInFirstFile.empty()) {
    main_.WriteEntries(alsoInFirstFile, 0);
  }
}

void TfrmSub::cmbTitChange(const void*) {
  if (cmbTit.itemIndex() == main_.TitleSet) return;
  DropLookedUpTitles();
  main_.TitleSet = cmbTit.itemIndex();
  main_.lblMain3.setCaption(main_.GetTitle(lstMain2.itemIndex() + 1));
  main_.ShowTitleSet();
  FillTrackList();
}
