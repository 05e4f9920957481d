// The graphics demo: draws its pages into plenx_demo.ps in the working
// directory.
#include "examples/plenx_demo/pages.hpp"
#include "plenxlib/plenxlib.hpp"
#include "runtime/stop.hpp"

namespace {

void run_demo() {
  plenx::dopegra_(1, "plenx_demo.ps");
  bool first = true;
  for (auto draw : plenx_demo::demo_pages) {
    if (!first) plenx::dpagnew_();
    first = false;
    draw();
  }
  plenx::dclogra_();
}

}  // namespace

int main() { return rt::run_program(run_demo); }
