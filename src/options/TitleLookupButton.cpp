// "検索": the disc's titles from its own CD-Text, local CDDB folders, gnudb and MusicBrainz, for
// the title set in force. The user picks one source; its titles fill the editor's lists, and
// only "登録" stores them. What code page 932 cannot hold is shown as the nearest characters it
// can, and the user says whether to take them.
#include "app/Main.h"
#include "metadata/CdText.h"
#include "metadata/Cp932Fit.h"
#include "metadata/DiscIds.h"
#include "metadata/TitleLookup.h"
#include "options/Sub.h"
#include "platform/mci/DiscDrive.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Application.h"

using namespace tuvo;

TfrmSub::~TfrmSub() = default;

void TfrmSub::btnLookupClick() {
  auto* drive = dynamic_cast<mci::DiscDrive*>(&main_.MediaPlayer1.driver());
  std::optional<mci::DiscSnapshot> disc = drive ? drive->snapshot() : std::nullopt;
  if (!disc || main_.CurTrack == -1) {
    ui::Application::instance().showMessage(SJIS("ディスクがありません。"));
    return;
  }
  std::vector<metadata::DiscTitles> fromDisc = metadata::cdTextOf(*disc);
  metadata::DiscIds ids;
  metadata::discIdsOf(disc->layout, ids);
  lookup_ = std::make_unique<metadata::TitleLookup>(metadata::lookupSettings(
      [this](const std::string& key) { return main_.ReadSystemEntry(key); }));
  btnLookup.setEnabled(false);
  lookup_->start(ids, fromDisc, [this](const metadata::LookupResult& result) {
    btnLookup.setEnabled(TabControl1.tabIndex() == 1);
    ui::Application::runGuarded([&] { TakeLookedUpTitles(result); });
  });
}

void TfrmSub::TakeLookedUpTitles(const metadata::LookupResult& result) {
  ui::Application& application = ui::Application::instance();
  if (result.candidates.empty()) {
    std::string why;
    for (const std::string& problem : result.problems) why += "\n" + problem;
    application.showMessage(SJIS("タイトルが見つかりませんでした。") +
                            metadata::fitToCp932(why).cp932);
    return;
  }
  std::vector<std::string> items;
  for (const metadata::DiscTitles& titles : result.candidates) {
    items.push_back(metadata::fitToCp932(titles.source + ": " + titles.title).cp932);
  }
  std::optional<int> chosen = application.chooseItem(SJIS("どのタイトルを使いますか？"), items);
  if (!chosen || *chosen < 0 || *chosen >= int(items.size())) return;
  const metadata::DiscTitles& titles = result.candidates[std::size_t(*chosen)];

  // The set's entries: the disc's title, each track's, the artist.
  std::vector<std::string> utf8{titles.title};
  for (int track = 1; track <= main_.TrackCount; ++track) {
    std::size_t t = std::size_t(track - 1);
    utf8.push_back(t < titles.trackTitles.size() ? titles.trackTitles[t] : std::string());
  }
  utf8.push_back(titles.artist);
  std::vector<std::string> fitted;
  std::string replaced;
  for (const std::string& text : utf8) {
    metadata::FittedText fit = metadata::fitToCp932(text);
    if (fit.changed) {
      replaced += "\n" + metadata::cp932ShowingCodePoints(text) + SJIS(" → ") + fit.cp932;
    }
    fitted.push_back(fit.cp932);
  }
  if (!replaced.empty() &&
      !application.ask(SJIS("使えない文字を近い文字に置き換えます。よろしいですか？") + replaced)) {
    return;
  }
  DropLookedUpTitles();
  const int set = main_.TitleSet;
  const std::size_t first = std::size_t((main_.TrackCount + 2) * set);
  titlesBefore_.assign(main_.lstTitle.begin() + std::ptrdiff_t(first),
                       main_.lstTitle.begin() + std::ptrdiff_t(first + fitted.size()));
  for (std::size_t i = 0; i < fitted.size(); ++i) {
    // An entry the source does not know keeps what the set has.
    if (!fitted[i].empty()) main_.lstTitle[first + i] = fitted[i];
  }
  lookedUpSet_ = set;
  FillTrackList();
  ShowEditText();
}

void TfrmSub::DropLookedUpTitles() {
  if (lookup_) lookup_->cancel();
  if (!LookedUpPending()) return;
  const std::size_t first = std::size_t((main_.TrackCount + 2) * lookedUpSet_);
  if (first + titlesBefore_.size() <= main_.lstTitle.size()) {
    for (std::size_t i = 0; i < titlesBefore_.size(); ++i) {
      main_.lstTitle[first + i] = titlesBefore_[i];
    }
  }
  lookedUpSet_ = -1;
  titlesBefore_.clear();
  FillTrackList();
}
