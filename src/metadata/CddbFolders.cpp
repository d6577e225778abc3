#include "metadata/CddbFolders.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "metadata/Xmcd.h"

namespace metadata {
namespace fs = std::filesystem;

std::vector<DiscTitles> findInCddbFolders(const std::vector<std::string>& folders,
                                          const std::string& freedbId, const std::string& source) {
  std::vector<DiscTitles> found;
  auto take = [&](const fs::path& file, const std::string& label) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    DiscTitles titles = titlesFromXmcd(text.str(), label);
    if (!titles.empty()) found.push_back(std::move(titles));
  };
  for (const std::string& folder : folders) {
    std::error_code error;
    take(fs::path(folder) / freedbId, source);
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      if (entry.is_directory(error)) {
        take(entry.path() / freedbId, source + " (" + entry.path().filename().string() + ")");
      }
    }
  }
  return found;
}

namespace {
// A name from a server's answer becomes a file name only when it cannot lead elsewhere.
bool isPlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '_';
    if (!allowed) return false;
  }
  return true;
}
}  // namespace

bool keepInCache(const std::string& cacheFolder, const std::string& category,
                 const std::string& freedbId, const std::string& xmcd) {
  if (!isPlainName(category) || !isPlainName(freedbId)) return false;
  std::error_code error;
  fs::path folder = fs::path(cacheFolder) / category;
  fs::create_directories(folder, error);
  if (error) return false;
  fs::path temporary = folder / ("." + freedbId + ".new");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << xmcd;
    if (!out.flush()) return false;
  }
  fs::rename(temporary, folder / freedbId, error);
  return !error;
}

}  // namespace metadata
