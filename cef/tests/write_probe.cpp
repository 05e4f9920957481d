// A small program for the writer tests: writes many metadata or variable
// blocks into the file named on standard input, so that a test can make the
// writes fail (file size limit) and check the exit status and what is left.
#include <string>

#include "cef/cef.hpp"
#include "runtime/console.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

constexpr int out_unit = 2;
constexpr int blocks = 50;

void body() {
  const std::string kind(rt::trim_right(rt::ask_line(16, "block kind")));
  const std::string path(rt::trim_right(rt::ask_line(255, "output path")));
  if (!rt::units::open_write(out_unit, path)) rt::stop_error("cannot open " + path);
  cef::cef_meta meta;
  meta.name = rt::fit("LOGICAL_FILE_ID", cef::field_len);
  for (std::string& e : meta.entry) e = rt::fit("an entry of the probe", cef::field_len);
  cef::cef_parameter var;
  for (const cef::parameter_component& c : cef::parameter_components())
    var.*c.member = rt::fit("value of the probe", cef::field_len);
  for (int i = 0; i < blocks; ++i) {
    if (kind == "meta")
      cef::w_cef_meta(out_unit, meta);
    else
      cef::w_cef_parameter(out_unit, var);
  }
  rt::units::close(out_unit);
  rt::stop("probe done");
}

}  // namespace

int main() { return rt::run_program(body); }
