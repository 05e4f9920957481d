// The page name against the run's inputs: the name the library writes under,
// and the input it would replace, whether named alike or through a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "programs/plot_common/page_name.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/program_run.hpp"

namespace {

TEST(PlotPageName, WrittenNameHasItsSuffixAndNoTrailingBlanks) {
  EXPECT_EQ(plot_common::written_page_name(rt::fit("run.ps", 255)), "run.ps");
  EXPECT_EQ(plot_common::written_page_name("run"), "run.ps");
  EXPECT_EQ(plot_common::written_page_name("ps"), "ps.ps");
  EXPECT_EQ(plot_common::written_page_name(rt::fit("run.zsf", 20)), "run.zsf.ps");
}

// Neither link shares a name with its input, so comparing names alone would miss both.
TEST(PlotPageName, InputUnderThePageIsFoundThroughLinks) {
  rt::testing::TempDir dir("plot_page_name");
  dir.write("a.zsf", "a\n");
  dir.write("b.zsf", "b\n");
  std::filesystem::create_hard_link(dir.file("b.zsf"), dir.file("hard.ps"));
  std::filesystem::create_symlink("a.zsf", dir.file("soft.ps"));
  // The second input is padded to 255 characters; it must still be found on disk and come back
  // without its blanks.
  const std::vector<std::string> inputs = {dir.file("a.zsf").string(), rt::fit(dir.file("b.zsf").string(), 255)};
  const auto under = [&](const std::string& page) {
    return plot_common::input_under_page(dir.file(page).string(), inputs);
  };
  EXPECT_EQ(under("hard.ps"), std::optional<std::string>(dir.file("b.zsf").string()));
  EXPECT_EQ(under("soft.ps"), std::optional<std::string>(dir.file("a.zsf").string()));
  // A page that does not exist yet replaces nothing.
  EXPECT_EQ(under("new.ps"), std::nullopt);
  EXPECT_EQ(plot_common::input_under_page(dir.file("a.zsf").string(), {dir.file("a.zsf").string()}), std::nullopt)
      << "the library writes a.zsf.ps, not a.zsf";
  // Both names arrive padded and are printed without their blanks.
  EXPECT_EQ(plot_common::page_replaces_input_text(rt::fit("hard.ps", 255), rt::fit("b.zsf", 255)),
            "*** the PostScript file hard.ps would replace the input file b.zsf");
}

}  // namespace
