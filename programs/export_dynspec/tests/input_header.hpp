// ZSF header files for the export_dynspec tests, written by the ZSF fixture
// writer: the metadata, the constant data, a START INDEXED_DATA line, one
// data line and the closing lines.
#pragma once
#include <cstdint>
#include <string>

namespace export_dynspec_test {

struct Header {
  std::int32_t observatory = 2;
  std::string mode = "ABCxyz";
  std::string system = "SR2";
  std::string span_from = "2001-02-01T00:00:00.000000Z";
  std::string span_to = "2001-02-02T00:00:00.000000Z";
  std::string first_index = "2001-02-01T00:00:00.000000Z";
  std::string last_index = "2001-02-01T23:59:59.000000Z";
  std::string mission = "CLUSTER";
  std::string experiment = "ZORVA-SC";
  std::string data_units = "nT";
  std::string ted = "5.4.2";
  std::string tcor = "on";
  std::int32_t kernel = 1024;
  std::int32_t shift = 512;
  float cut_off = 0.3f;
};

// Writes the file; its console lines are not shown.
void write_zsf_header(const std::string& path, const Header& h);

}  // namespace export_dynspec_test
