// The library's UTC clock and calendar: the system time in seconds since
// 1970 turned into a date and time without any time-zone correction, the
// date and time texts in their fixed layouts, and the calendar arithmetic
// behind them. Text results fill the whole argument (its size is its
// declared length), blank-padded; an argument too short is a fatal error.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plenx {

void sys_gdattim(std::int32_t& imon, std::int32_t& id, std::int32_t& iy, std::int32_t& ih, std::int32_t& im,
                 std::int32_t& is);

void gasdati_(std::string& dati26);  // 2020, Feb. 05 - 15:07 UT
void gusdate_(std::string& date18);  // February  5, 2020
void gusdati_(std::string& dati29);  // February  5, 2020 - 15:07:33
void gditime_(std::string& time8);   // 15:07:33
void gdidate_(std::string& date10);  // 2020-02-05
void gfrdate_(std::string& date17);  // " 5 Fevrier 2020"
void gfrdati_(std::string& dati28);  // " 5 Fevrier 2020 - 15:07:33"
void gstdati_(std::string& dati25);  // February  5, 15:07, 2020

void cdatj70_(std::int32_t jd70, std::int32_t& iyear, std::int32_t& imonth, std::int32_t& iday);
void ctimmil_(std::int32_t milday, std::int32_t& ih, std::int32_t& im, std::int32_t& is, std::int32_t& ims);
void cdatdoy_(std::int32_t idoy, std::int32_t iyear, std::int32_t& imonth, std::int32_t& iday);
void cleayea_(std::int32_t iyear, std::int32_t& ileap);
void cdatsoy_(std::int32_t imonth, std::int32_t iday, std::int32_t iyear, std::int32_t ih, std::int32_t im,
              std::int32_t is, std::int32_t& isoy);
void csoydat_(std::int32_t isoy, std::int32_t& imonth, std::int32_t& iday, std::int32_t& nbyear, std::int32_t& ih,
              std::int32_t& im, std::int32_t& is);
void cchatim_(std::string_view ctime, std::int32_t& ih, std::int32_t& im, std::int32_t& is);
void ctimcha_(std::int32_t ih, std::int32_t im, std::int32_t is, std::string& ctime);
void cmoncar_(std::int32_t imonth, std::string& cmonth);

}  // namespace plenx
