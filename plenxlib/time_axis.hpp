// Time axes: the choice of a graduation for a span of hours (cfiggrah) and
// its drawing on the bottom and top edges of the current figure (pfiggrah).
//
// Times are hours since 00:00 of the caller's reference day. The tick values
// and their labels travel in arrays owned by the caller; cfiggrah sizes them
// to the count it chooses, so no span overruns them.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plenx {

// Smallest declared length of a time label ("hh:mm:ss").
constexpr std::size_t time_label_length = 8;

// Rounds t1 down and t2 up to whole minutes when that moves them less than a
// 150th of the span, then chooses the step (1 s to 24 h), the tick values
// (valgra, nbgma of them, valdt apart, the first at or before t1), their
// labels (titgra: " hh", "hh:mm" or "hh:mm:ss", each at least 8 characters,
// blank-padded) and the number of short-tick intervals per step (nbpma).
// Prints the rounding on standard output. A span below 2 seconds after
// rounding prints its explanation and stops the program (status 1), as does
// a time that is not a number or lies beyond 596523 hours from the origin.
void cfiggrah(float& t1, float& t2, std::vector<float>& valgra, std::vector<std::string>& titgra,
              float& valdt, std::int32_t& nbgma, std::int32_t& nbpma);

// Draws the graduation of cfiggrah on the current figure, whose x limits hold
// the span in hours: long ticks at the values inside the frame, nbpma short
// ticks per step, and the labels on the value side when the x value size is
// at least 0.001 cm (then sets dgxax). nbgma above the size of either array
// is a fatal error.
void pfiggrah(std::span<const float> valgra, std::span<const std::string> titgra, float valdt,
              std::int32_t nbgma, std::int32_t nbpma);

}  // namespace plenx
