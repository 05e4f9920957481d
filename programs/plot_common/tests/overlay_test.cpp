// The overlay plotters' common steps: the metadata check and its stop, and
// the panels over several sets, a row of zeros among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/testing/plot_session.hpp"
#include "programs/plot_common/overlay.hpp"
#include "programs/plot_common/positions.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/zsf.hpp"

namespace {

const std::string stop_text = "prog.exe: *** ERROR !! Program aborted !";

void set_meta(const char* file_class, const char* type, const char* units, const char* form) {
  auto& m = zsf::manda_param;
  m.file_class = rt::fit(file_class, 120);
  m.data_type = rt::fit(type, 120);
  m.index_units = rt::fit(units, 120);
  m.data_form = rt::fit(form, 120);
}

struct MetaCase {
  const char* file_class;
  const char* type;
  const char* units;
  const char* form;
  const char* line;  // "" : all tests pass
};

TEST(PlotOverlay, MetadataChecksInTheirOrder) {
  const std::vector<MetaCase> cases = {
      {"VecTime", "FLT", "ISO_TIME", "Vector", ""},
      {"WaveForm", "INT", "SECONDS", "Matrix", " *** Only VecTime FILE_CLASS is allowed"},
      {"VecTime", "INT", "SECONDS", "Matrix", " *** Only FLT DATA_TYPE is allowed"},
      {"VecTime", "FLT", "SECONDS", "Matrix", " *** Only ISO_TIME INDEX_UNITS is allowed"},
      {"VecTime", "FLT", "ISO_TIME", "Matrix", " *** Only Vector DATA_FORM is allowed"},
      {"VecTime", "flt", "ISO_TIME", "Vector", " *** Only FLT DATA_TYPE is allowed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    set_meta(c.file_class, c.type, c.units, c.form);
    const auto outcome = rt::testing::capture([] { plot_common::check_overlay_meta(stop_text); });
    if (std::string(c.line).empty()) {
      EXPECT_TRUE(rt::testing::printed(outcome, " check metadata\n OK\n"));
    } else {
      EXPECT_TRUE(rt::testing::stopped_with(outcome, rt::StopKind::error, stop_text));
      EXPECT_EQ(outcome.out, " check metadata\n" + std::string(c.line) + "\n");
    }
  }
}

plot_common::Records constant_x(float x, float z) {
  plot_common::Records rec;
  for (int i = 0; i <= 60; ++i) {
    rec.time.push_back(static_cast<float>(i) / 30.0f);
    rec.rows[0].push_back(x);
    rec.rows[1].push_back(static_cast<float>(i));
    rec.rows[2].push_back(z);
  }
  rec.nbvec = 61;
  plot_common::extend(rec);
  return rec;
}

// A row of zeros (X in both sets) gets the graduation of an empty range at
// zero (+-1e-31, with the library's warning) and is drawn like any other; so
// is a row of tiny values (Z).
TEST(PlotOverlay, RowsOfZerosAndTinyValuesAreDrawn) {
  plenx::test::PlotSession session;
  ASSERT_FALSE(session.open(1).stopped());
  const auto a = constant_x(0.0f, 1.0e-20f);
  const auto b = constant_x(0.0f, -1.0e-20f);
  const plot_common::PanelCurve curves[] = {{&a, "n"}, {&b, "r"}};
  const auto drawn = rt::testing::capture([&] {
    const auto axis = plot_common::time_axis(a.time.front(), a.time.back());
    plot_common::draw_overlay_panels(axis, curves);
  });
  ASSERT_FALSE(drawn.stopped()) << drawn.stop_text() << drawn.out;
  ASSERT_FALSE(session.close().stopped());
  const auto lines = rt::testing::lines_of(drawn.out);
  EXPECT_NE(std::find(lines.begin(), lines.end(), " PLENXLIB: *** WARNING cfiggra_: min and max of array are identical"),
            lines.end())
      << drawn.out;
  // The range lines still show the values as they are.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind(" xmi,ymi,zmi,pmi,qmi,rmi=   0.00000000 ", 0) == 0; }),
            1);
  EXPECT_EQ(session.check(), "");
}

}  // namespace
