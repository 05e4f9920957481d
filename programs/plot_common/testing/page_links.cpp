/*
 * Makes links inside a test's temporary directory and captures that directory as a map sorted by
 * name, which two runs can compare directly.
 */
#include "programs/plot_common/testing/page_links.hpp"

#include <filesystem>

namespace plot_testing {

namespace fs = std::filesystem;

std::string link_kind_name(LinkKind kind) { return kind == LinkKind::hard ? "hard link" : "symbolic link"; }

void make_link(const rt::testing::TempDir& dir, const std::string& name, const std::string& target, LinkKind kind) {
  // A symbolic link's target is resolved from the link's own directory, so the bare name is
  // enough; the hard link needs the full path.
  if (kind == LinkKind::hard)
    fs::create_hard_link(dir.file(target), dir.file(name));
  else
    fs::create_symlink(target, dir.file(name));
}

std::map<std::string, std::string> snapshot(const rt::testing::TempDir& dir) {
  std::map<std::string, std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    // The link test comes first because reading the path would follow the link and record its
    // target's content.
    names[name] = e.is_symlink() ? "-> " + fs::read_symlink(e.path()).string() : rt::testing::read_file(e.path());
  }
  return names;
}

}  // namespace plot_testing
