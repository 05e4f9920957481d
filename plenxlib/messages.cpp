#include "plenxlib/messages.hpp"

#include <string>

#include "plenxlib/driver.hpp"
#include "plenxlib/state.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace plenx {
namespace {

void say(std::string_view line) { rt::units::write_line(rt::units::stdout_unit, line); }

}  // namespace

void upwarni_(std::string_view com) {
  say("");
  say(std::string(" PLENXLIB: *** WARNING ").append(com));
}

void uperror_(std::string_view com) {
  const std::string stars = " " + std::string(78, '*');
  say("");
  say(stars);
  say(" PLENXLIB: ERROR !!!");
  say("");
  say(std::string(" ").append(com));
  say("");
  say(" premature close of grafical file");
  say(" premature end of main program");
  say(stars);
  say("");
  // Before the open (or after the close) there is no file to complete.
  if (sdrmem.file_open) sdr_dclogra();
  rt::stop_error(stop_text);
}

}  // namespace plenx
