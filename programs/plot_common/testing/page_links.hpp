// The plotters' refusal to write a page over an input: a hard or symbolic
// link made at the page's name, and what the directory holds before and after
// the run (each name with its content, or the target of a symbolic link).
#pragma once
#include <map>
#include <string>

#include "runtime/testing/program_run.hpp"

namespace plot_testing {

enum class LinkKind { hard, symbolic };

// "hard link" or "symbolic link", for the traces of table tests.
std::string link_kind_name(LinkKind kind);

// Makes `name` in the directory a link of this kind to the file `target` of
// the same directory.
void make_link(const rt::testing::TempDir& dir, const std::string& name, const std::string& target, LinkKind kind);

// Every name of the directory with its content ("-> target" for a symbolic
// link), so that a comparison of two snapshots shows any file written,
// replaced or added.
std::map<std::string, std::string> snapshot(const rt::testing::TempDir& dir);

}  // namespace plot_testing
