#include "player/LookedUpTitles.h"

#include "metadata/Cp932Fit.h"
#include "platform/text/Cp932.h"

namespace player {

std::string nothingFoundText(const metadata::LookupResult& result) {
  std::string why;
  for (const std::string& problem : result.problems) why += "\n" + problem;
  return SJIS("タイトルが見つかりませんでした。") + metadata::fitToCp932(why).cp932;
}

std::vector<std::string> candidateLines(const metadata::LookupResult& result) {
  std::vector<std::string> lines;
  for (const metadata::DiscTitles& titles : result.candidates) {
    lines.push_back(metadata::fitToCp932(titles.source + ": " + titles.title).cp932);
  }
  return lines;
}

FittedTitles fitTitles(const metadata::DiscTitles& titles, int trackCount) {
  std::vector<std::string> utf8{titles.title};
  for (int track = 1; track <= trackCount; ++track) {
    std::size_t t = std::size_t(track - 1);
    utf8.push_back(t < titles.trackTitles.size() ? titles.trackTitles[t] : std::string());
  }
  utf8.push_back(titles.artist);
  FittedTitles fitted;
  for (const std::string& text : utf8) {
    metadata::FittedText fit = metadata::fitToCp932(text);
    if (fit.changed) {
      fitted.replaced += "\n" + metadata::cp932ShowingCodePoints(text) + SJIS(" → ") + fit.cp932;
    }
    fitted.entries.push_back(fit.cp932);
  }
  return fitted;
}

}  // namespace player
