// Coordinate transformation library: calendar, time parameters of the
// current epoch, geophysical frame transformations, sun events, 3x3 matrix
// toolbox and console dialogues.
//
// Conventions: integers are 32-bit, reals single precision. Input
// arguments are passed by value, results through references. Vectors are
// passed as their three components in the order (x, y, z); 3x3 matrices as
// kavum::Mat3 (row index first).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace kavum {

using std::int32_t;
using Vec3 = std::array<float, 3>;
using Mat3 = std::array<std::array<float, 3>, 3>;

// ---------------------------------------------------------------- calendar
void cp_leap_year(int32_t iyear, int32_t& ileap);
void cp_nbday_in_month(int32_t iyear, int32_t imonth, int32_t& nbday);
void cv_date_to_doty(int32_t iyear, int32_t imonth, int32_t iday, int32_t& idoy);
void cv_doty_to_date(int32_t idoy, int32_t iyear, int32_t& imonth, int32_t& iday);
void cv_date_to_jul1950(int32_t iyear, int32_t imonth, int32_t iday, int32_t& jd50);
void cv_date_to_jul2000(int32_t iyear, int32_t imonth, int32_t iday, int32_t& jd00);
void cv_jul1950_to_date(int32_t jd50, int32_t& iyear, int32_t& imonth, int32_t& iday);
void cv_jul2000_to_date(int32_t jd00, int32_t& iyear, int32_t& imonth, int32_t& iday);
void cv_date_to_dotw(int32_t iyear, int32_t imonth, int32_t iday, int32_t& idow);
void cv_date_to_weekn(int32_t iyear, int32_t imonth, int32_t iday, int32_t& iweek);
void cv_weekn_to_date(int32_t iweek, int32_t& iyear, int32_t& imonth, int32_t& iday);
void cv_hms_to_dech(int32_t ih, int32_t im, int32_t is, float& houday);
void cv_dech_to_hms(float houday, int32_t& ih, int32_t& im, int32_t& is);
void cv_dhms_to_msotd(int32_t ih, int32_t im, int32_t is, int32_t ims, int32_t& milday);
void cv_msotd_to_hmsms(int32_t milday, int32_t& ih, int32_t& im, int32_t& is, int32_t& ims);
// Names are written into `cmonth` / `cday` cut or blank-padded to the
// text's current length (the caller sizes the text, as a fixed-length field).
void cp_en_month_name(int32_t imonth, std::string& cmonth, int32_t& nchar);
void cp_fr_month_name(int32_t imonth, std::string& cmonth, int32_t& nchar);
void cp_en_day_name(int32_t iday, std::string& cday, int32_t& nbcha);
void cp_fr_day_name(int32_t iday, std::string& cday, int32_t& nbcha);

void coleapy(int32_t iyear, int32_t& ileap);
void cnbdmon(int32_t iyear, int32_t imonth, int32_t& nbday);
void cdoyear(int32_t iyear, int32_t imonth, int32_t iday, int32_t& idoy);
void cdatdoy(int32_t idoy, int32_t iyear, int32_t& imonth, int32_t& iday);
void cjd1950(int32_t iyear, int32_t imonth, int32_t iday, int32_t& jd50);
void cjd2000(int32_t iyear, int32_t imonth, int32_t iday, int32_t& jd00);
void cdatj50(int32_t jd50, int32_t& iyear, int32_t& imonth, int32_t& iday);
void cdatj00(int32_t jd00, int32_t& iyear, int32_t& imonth, int32_t& iday);
void cdoweek(int32_t iyear, int32_t imonth, int32_t iday, int32_t& idow);
void cweedoy(int32_t iyear, int32_t imonth, int32_t iday, int32_t& iweek);
void cdatwee(int32_t iweek, int32_t& iyear, int32_t& imonth, int32_t& iday);
void chouday(int32_t ih, int32_t im, int32_t is, float& houday);
void ctimhou(float houday, int32_t& ih, int32_t& im, int32_t& is);
void cmilday(int32_t ih, int32_t im, int32_t is, int32_t ims, int32_t& milday);
void ctimmil(int32_t milday, int32_t& ih, int32_t& im, int32_t& is, int32_t& ims);
void cusmonn(int32_t imonth, std::string& cmonth, int32_t& nchar);
void cfrmonn(int32_t imonth, std::string& cmonth, int32_t& nchar);
void cusdayn(int32_t iday, std::string& cday, int32_t& nbcha);
void cfrdayn(int32_t iday, std::string& cday, int32_t& nbcha);

// ------------------------------------------------- time parameters (epoch)
void cp_time_param(int32_t iyear, int32_t imonth, int32_t iday,
                   int32_t ih, int32_t im, int32_t is);
void ctimpar(int32_t iyear, int32_t imonth, int32_t iday,
             int32_t ih, int32_t im, int32_t is);

// ------------------------------------------------------- transformations
void t_gei_to_gse(float xgei, float ygei, float zgei, float& xgse, float& ygse, float& zgse);
void tgeigse(float xgei, float ygei, float zgei, float& xgse, float& ygse, float& zgse);
void t_gse_to_sr2(float xgse, float ygse, float zgse, float rotx, float roty, float rotz,
                  float& xsr2, float& ysr2, float& zsr2);
void tgsesr2(float xgse, float ygse, float zgse, float rotx, float roty, float rotz,
             float& xsr2, float& ysr2, float& zsr2);

}  // namespace kavum
