// Test fixtures for dynspec_make: small VecTime waveform files written with
// the ZSF writer, runs of the built program with answers on standard input,
// and a reader for the spectrogram files it writes.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/testing/program_run.hpp"

namespace dynspec_test {

namespace fs = std::filesystem;

// One waveform file: `rows` samples of up to five values, one every
// `step_us` microseconds from 2001-02-03T04:05:00 (a row may jump ahead
// with `gap_after`).
struct Wave {
  std::string file_class = "VecTime";
  int ncomp = 3;
  std::int64_t step_us = 8000;       // 125 samples per second
  double time_resolution = 0.008;
  double sample_rate = 125.0;
  std::vector<std::array<float, 5>> rows;
  int gap_after = -1;                // row after which the time jumps
  std::int64_t gap_us = 0;           // extra time of the jump
  int block_number = -1;             // header value; -1: the number of rows
  std::string data_format = "(3e17.9)";
};

// The ISO index text of row k (0-based) of a wave.
std::string index_of(const Wave& w, int k);

// Writes the wave as a ZSF VecTime file.
void write_wave(const fs::path& path, const Wave& w);

// Runs dynspec_make in `dir` with `answers` on standard input. With
// `limit_blocks` above 0 the files it writes are limited to that many blocks
// of 512 bytes (its standard output stays out of the limit).
rt::testing::RunResult run_dynspec(const rt::testing::TempDir& dir, const std::string& answers, int limit_blocks = 0);

// Answers of the dialogue.
std::string answers(const std::string& in, const std::string& out, int kern, int shift,
                    const std::string& apod);

// A spectrogram file: its header lines and blocks.
struct Block {
  std::string tag;                          // header line without its ","
  std::vector<std::array<double, 6>> bins;  // BxR, BxI, ByR, ByI, BzR, BzI
  std::vector<std::string> lines;           // the spectral lines as written
};
struct Spectrogram {
  std::vector<std::string> header;
  std::vector<Block> blocks;
  std::vector<std::string> tail;
};
Spectrogram read_spectrogram(const fs::path& path, int kern);

// The value of the header line (PAR or VAR) of keyword `key`, trimmed.
std::string header_value(const Spectrogram& s, const std::string& key);

}  // namespace dynspec_test
