// Time-continuity test of successive data lines, and the progress line.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <climits>
#include <string>
#include <string_view>

#include "kavumlib/kavumlib.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "signal/signal_lib.hpp"
#include "time/timelib.hpp"

namespace sig {

BlkContState blk_cont_state;
BlkContState blk_cont_no_cal_state;

namespace {

struct Count {
  std::int64_t value;
};

// Day number from 2000-01-01 and milliseconds of the day of an ISO date.
struct LineTime {
  int32_t jd00 = 0;
  std::int64_t ms_of_day = 0;
};

// Lines come in time order: the date, hour and minute of the previous line
// are kept, with the day number of that date.
LineTime decode_line_time(BlkContState& state, std::string_view nor_index) {
  std::array<int32_t, 8> f{};
  if (!timelib::decode_datiso_plain(nor_index, f, state.minute_memo))
    timelib::decode_datiso(nor_index, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
  const std::array<int32_t, 3> date{f[0], f[1], f[2]};
  if (!state.day_set || date != state.day_date) {
    kavum::cjd2000(date[0], date[1], date[2], state.day_jd00);
    state.day_date = date;
    state.day_set = true;
  }
  LineTime t;
  t.jd00 = state.day_jd00;
  t.ms_of_day = std::int64_t{f[3]} * 3600000 + std::int64_t{f[4]} * 60000 +
                std::int64_t{f[5]} * 1000 + f[6];
  return t;
}

// A count as a free-form integer: 32-bit while it fits (the usual width),
// wider beyond.
rt::ListLine& operator<<(rt::ListLine& line, Count c) {
  if (c.value >= INT32_MIN && c.value <= INT32_MAX) return line << static_cast<int32_t>(c.value);
  return line << c.value;
}

template <class... Items>
void print_line(const Items&... items) {
  rt::ListLine line;
  ((line << items), ...);
  rt::write_list_line(6, line);
}

void report_backward(std::string_view nor_index, std::int64_t idiff) {
  rt::print("*** backward time at ", nor_index);
  print_line("    diff=", Count{idiff}, " ms, i.e. ", Count{idiff / 60000}, "mn");
}

void report_gap(std::string_view nor_index, std::int64_t idiff, int32_t imsres) {
  rt::print("*** data gap at  : ", nor_index);
  print_line("    diff=", Count{idiff}, " ms rather than ", imsres);
  print_line("    i.e.=", Count{idiff / 60000}, "mn");
  if (imsres > 1) {
    print_line("    vectors missing: ", Count{idiff / imsres - 1});
  } else {
    rt::print("    vectors missing: undetermined because time res < 1 msec.");
  }
}

// Steps 2 to 7 of the test against the reference kept in `state`. The
// millisecond count is 64-bit: lines of any date are counted exactly.
void test_against_reference(BlkContState& state, std::string_view nor_index, int32_t imsres,
                            int32_t& ierr) {
  const LineTime t = decode_line_time(state, nor_index);
  if (!state.reference_set) {
    state.reference_set = true;
    state.jd1 = t.jd00;
    state.msdayp = t.ms_of_day;
    rt::put("");
    rt::print("first block read : ", rt::trim_right(nor_index));
    return;
  }
  const std::int64_t msday =
      (std::int64_t{t.jd00} - state.jd1) * 86400000 + t.ms_of_day;
  const std::int64_t idiff = msday - state.msdayp;
  state.msdayp = msday;
  if (idiff < 0) {
    report_backward(nor_index, idiff);
    ierr = 1;
    return;
  }
  if (std::llabs(idiff - imsres) > imsres / 2) {
    report_gap(nor_index, idiff, imsres);
    ierr = 2;
  }
}

void count_call(BlkContState& state) {
  if (state.icall < INT32_MAX) ++state.icall;
}

}  // namespace

void test_blk_cont(std::string_view nor_index, int32_t imsres, int32_t& ierr) {
  count_call(blk_cont_state);
  ierr = 0;
  test_against_reference(blk_cont_state, nor_index, imsres, ierr);
}

void test_blk_cont_no_cal(std::string_view nor_index, std::string_view ext_index,
                          int32_t imsres, int32_t& ierr) {
  count_call(blk_cont_no_cal_state);
  ierr = 0;
  // Character 8 of the extension flags the line; a shorter text counts as blank.
  if (ext_index.size() < 8 || ext_index[7] != '0') {
    ierr = 3;
    return;
  }
  // The first accepted line sets the reference, even after skipped lines.
  test_against_reference(blk_cont_no_cal_state, nor_index, imsres, ierr);
}

void w_com(bool pr_out, std::string_view com) {
  if (pr_out) rt::print(com);
}

}  // namespace sig
