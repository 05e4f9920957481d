// Utility library: shortest edit descriptor of a number, uniform random
// generator, integer and real to text, case conversion, path split.
//
// Conventions: integers are 32-bit, reals single precision. Text arguments
// written by a routine (std::string&) are fixed-length fields: the caller
// sizes them and the routine cuts or blank-pads what it writes to that
// length (its "length" is the string's size()).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace util {

using std::int32_t;

// Shortest (fW.D) or (eW.D) descriptor showing x with its significant
// digits (at most 6). format must be at least 8 characters long.
void cbestfor(float x, std::string& format);
// (iW) with W the width of ix. format must be at least 8 characters long.
void cbestfori(int32_t ix, std::string& format);

// Next uniform number in [0, 1); idum < 0 restarts the sequence (and is
// set to 1).
void randgen71(float& ranval, int32_t& idum);
// ranval = size times the next number of the sequence started from seed -1
// on the first call of the process.
void crandom01(float& ranval, float size);

// State of randgen71 and crandom01, kept for the life of the process.
struct RandState {
  int32_t iff = 0;
  int32_t ix1 = 0;
  int32_t ix2 = 0;
  int32_t ix3 = 0;
  std::array<float, 97> r{};
};
extern RandState rand_state;
extern int32_t crandom_ii;  // first-use flag of crandom01

// Splits path at its last "/": dir (without the final "/") and name, with
// their lengths without trailing blanks.
void basename(std::string_view path, std::string& dir, int32_t& nd,
              std::string& name, int32_t& nf);

// ival in its exact width at the start of cval; nc = length without
// trailing blanks.
void int_to_char(int32_t ival, std::string& cval, int32_t& nc);
// rx written with the descriptor chosen by cbestfor; nc as above.
void real_to_string(float rx, std::string& sx, int32_t& nc);

// Prints the bell character (code 7) as a free-form line.
void ringbel();

// ASCII case of the first nc characters (at most the text's length).
void upper_case(std::string& string, int32_t nc);
void lower_case(std::string& string, int32_t nc);

// Decodes an edit descriptor text such as (f8.3) or (i12): type letter
// (ifg, blank-padded to its length), width n and decimals nd.
void udecfor(std::string_view format, std::string& ifg, int32_t& n, int32_t& nd);
// Encodes nothing: stops the run.
[[noreturn]] void uencfor(std::string& format, char ifg, int32_t n, int32_t nd);

}  // namespace util
