/*
 * Rings the terminal bell by printing one control character through rt::print.
 */
#include "plenxlib/bell.hpp"

#include "runtime/list_output.hpp"

namespace plenx {

void urinbel_() { rt::print(std::string_view("\a", 1)); }

}  // namespace plenx
