// Fixtures of the orbit plotters' tests: position files written by the ZSF
// writer into a test directory, and runs of a plotter with its answers.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "examples/orbit_samples.hpp"
#include "runtime/testing/test_kit.hpp"

namespace orbit_test {

using orbit_samples::Position;
using orbit_samples::Spec;

// Writes the file `name` in `dir` with the given records (record i is
// positions[i - 1]); the writer's console lines are dropped.
void write_positions(const rt::testing::TempDir& dir, const std::string& name, const Spec& spec,
                     const std::vector<Position>& positions);

// As write_positions, with `tweak` applied to the filled records and arrays
// before the file is written.
void write_tweaked(const rt::testing::TempDir& dir, const std::string& name, const Spec& spec,
                   const std::vector<Position>& positions, const std::function<void()>& tweak);

using rt::testing::edit_file;

using rt::testing::files_in;
using rt::testing::has_line;

// An integer item of a free-form line after a first item: a blank, then the
// value right-aligned in 11 characters.
std::string i11(int n);

// The GSE fixture toto_GSE.zsf: 121 records at 60 s from 2020-02-05T10:00
// in km, on a straight line from (40000, -20000, 10000) growing by (100, 200,
// 50) km per record.
Spec toto_spec();
std::vector<Position> toto_positions();

// A straight-line series of `count` records: start + (i - 1) * step.
std::vector<Position> line_positions(std::int32_t count, Position start, Position step);

// Lines of a text.
std::vector<std::string> lines(const std::string& text);
// The index of the first line equal to `line`, or -1.
long find_line(const std::vector<std::string>& all, const std::string& line);

}  // namespace orbit_test
