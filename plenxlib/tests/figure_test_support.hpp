// Test helpers of the figure, format, graduation, axis, curve and symbol
// tests, on top of the plot session support: fatal-error checks, and the pen
// moves and texts of a written file read back in page centimetres.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "plenxlib/testing/plot_session.hpp"

namespace plenx::test {

// The run stopped as a library fatal error (status 1) whose framed message
// line is " " + message.
inline bool names_error(const Outcome& r, const std::string& message) {
  return r.stopped() && r.status() == 1 && r.out.find("\n " + message + "\n") != std::string::npos;
}

// Page centimetres of a point written in PostScript points (portrait page,
// no page origin offset, margins of 1.2 cm).
inline float page_cm(float points) { return (points - 34.01575f) / 28.346457f; }

struct PenMove {
  bool down = false;  // lineto (pen down) or moveto (pen up)
  float x = 0.0f, y = 0.0f;
};

inline std::vector<PenMove> pen_moves(const std::vector<std::string>& lines) {
  std::vector<PenMove> moves;
  for (const std::string& l : lines) {
    float x = 0.0f, y = 0.0f;
    char op[16] = {};
    if (std::sscanf(l.c_str(), "%f %f STP %15s", &x, &y, op) == 3) {
      moves.push_back({std::string(op) == "lineto", page_cm(x), page_cm(y)});
    }
  }
  return moves;
}

struct TextItem {
  std::string text;  // as written between the parentheses
  float x = 0.0f, y = 0.0f;
};

// Texts written at angle 0: "(text) x y MTS".
inline std::vector<TextItem> texts(const std::vector<std::string>& lines) {
  std::vector<TextItem> out;
  for (const std::string& l : lines) {
    if (l.size() < 5 || l[0] != '(' || l.compare(l.size() - 4, 4, " MTS") != 0) continue;
    const std::size_t close = l.rfind(") ");
    float x = 0.0f, y = 0.0f;
    if (std::sscanf(l.c_str() + close + 2, "%f %f", &x, &y) != 2) continue;
    out.push_back({l.substr(1, close - 1), page_cm(x), page_cm(y)});
  }
  return out;
}

// The file lines a drawing writes after the open, up to the close; the
// drawing must not stop and the file must pass the Ghostscript check.
inline std::vector<std::string> drawn(PlotSession& plot, const std::function<void()>& draw,
                                      std::string* out = nullptr) {
  plot.open();
  const Outcome r = capture(draw);
  EXPECT_FALSE(r.stopped()) << r.out;
  if (out) *out = r.out;
  plot.close();
  EXPECT_EQ("", plot.check());
  return lines_after(plot.text(), "%PLENXLIB: end   dopegra",
                     "% PLENXLIB / sps_dclogra : system_postscript_close_graphical_file");
}

// A drawing that must stop with a library fatal error: the message is
// framed, the status is 1 and the file is left complete (it passes the
// Ghostscript check with its one page).
inline void expect_fatal(const std::function<void()>& draw, const std::string& message) {
  PlotSession plot;
  plot.open();
  const Outcome r = capture(draw);
  EXPECT_TRUE(names_error(r, message)) << message << "\n" << r.out;
  EXPECT_EQ(r.stop_text(), "error PLENXLIB - see outpout");
  EXPECT_EQ("", plot.check()) << message;
  EXPECT_NE(plot.text().find("%%EOF"), std::string::npos) << message;
}

}  // namespace plenx::test
