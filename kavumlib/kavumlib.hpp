// Coordinate transformation library: calendar, time parameters of the
// current epoch, geophysical frame transformations, sun events, 3x3 matrix
// toolbox and console dialogues.
//
// Conventions: integers are 32-bit, reals single precision. Input
// arguments are passed by value, results through references. Vectors are
// passed as their three components in the order (x, y, z). Texts are
// fixed-length fields: a routine that fills a text writes as many characters
// as the text's current size (cut or blank-padded), unless said otherwise.
// A fatal condition prints its explanation on standard output and stops the
// program (rt::stop_error, exit status 1) with a text naming the routine.
//
// Each seven-letter short name does nothing but call the routine it stands for.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kavum {

using std::int32_t;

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
// Month names (English, French in ISO-8859-1) and day names (1 Monday ... 7
// Sunday; any integer is taken modulo 7). `nchar` / `nbcha` is the length of
// the name itself.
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
// Sets the current epoch and the dipole routine's memory back to their state
// at program start (every field zero, nothing remembered). For tests that
// must not inherit an epoch from an earlier test.
void reset_time_param();

// The current epoch: one per process, replaced whole by each cp_time_param.
void cp_time_param(int32_t iyear, int32_t imonth, int32_t iday,
                   int32_t ih, int32_t im, int32_t is);
// Day number counted from 1950-01-01 and decimal hour.
void cp_time_param2(int32_t jd1950, float houday);
// Day number counted from 2000-01-01 and decimal hour.
void cp_time_param3(int32_t jd2000, float houday);
void cp_gei_sun_dir(int32_t iyear, int32_t idoy, int32_t ih, int32_t im, int32_t is,
                    float& gst, float& slong, float& sra, float& sdec, float& obliq);
void cp_geo_dipole_dir(int32_t iyear, int32_t idoy, float& d1, float& d2, float& d3);

void g_gei_sun_param(float& gmst, float& slon, float& sras, float& sdec, float& obli);
void g_gei_geo_sun_dir(float& sxgei, float& sygei, float& szgei,
                       float& sxgeo, float& sygeo, float& szgeo);
void g_gei_geo_sun_rot(float& rxgei, float& rygei, float& rzgei,
                       float& rxgeo, float& rygeo, float& rzgeo);
void g_gei_geo_ecliptic_dir(float& exgei, float& eygei, float& ezgei,
                            float& exgeo, float& eygeo, float& ezgeo);
void g_gei_geo_dipole_dir(float& dxgei, float& dygei, float& dzgei,
                          float& dxgeo, float& dygeo, float& dzgeo);
void g_gsm_dipole_tilt_angle(float& diptan);
// verdat receives exactly 14 characters.
void g_kavum_version_number(float& vernum, std::string& verdat);

void ctimpar(int32_t iyear, int32_t imonth, int32_t iday, int32_t ih, int32_t im, int32_t is);
void ctimpa2(int32_t jd1950, float houday);
void ctimpa3(int32_t jd2000, float houday);
void csundir(int32_t iyear, int32_t idoy, int32_t ih, int32_t im, int32_t is,
             float& gst, float& slong, float& sra, float& sdec, float& obliq);
void cdipdir(int32_t iyear, int32_t idoy, float& d1, float& d2, float& d3);
void gsunpar(float& gmst, float& slon, float& sras, float& sdec, float& obli);
void gsundir(float& sxgei, float& sygei, float& szgei, float& sxgeo, float& sygeo, float& szgeo);
void gsrodir(float& rxgei, float& rygei, float& rzgei, float& rxgeo, float& rygeo, float& rzgeo);
void gecldir(float& exgei, float& eygei, float& ezgei, float& exgeo, float& eygeo, float& ezgeo);
void gdipdir(float& dxgei, float& dygei, float& dzgei, float& dxgeo, float& dygeo, float& dzgeo);
void gdiptan(float& diptan);
void gvernum(float& vernum, std::string& verdat);

// ------------------------------------------- transformations on the epoch
#define KAVUM_TRANSFORM(name) \
  void name(float x, float y, float z, float& xo, float& yo, float& zo)
KAVUM_TRANSFORM(t_gei_to_geo);
KAVUM_TRANSFORM(t_gei_to_mag);
KAVUM_TRANSFORM(t_gei_to_sm);
KAVUM_TRANSFORM(t_gei_to_gsm);
KAVUM_TRANSFORM(t_gei_to_gse);
KAVUM_TRANSFORM(t_gei_to_gseq);
KAVUM_TRANSFORM(t_geo_to_gei);
KAVUM_TRANSFORM(t_geo_to_mag);
KAVUM_TRANSFORM(t_geo_to_sm);
KAVUM_TRANSFORM(t_geo_to_gsm);
KAVUM_TRANSFORM(t_geo_to_gse);
KAVUM_TRANSFORM(t_geo_to_gseq);
KAVUM_TRANSFORM(t_mag_to_gei);
KAVUM_TRANSFORM(t_sm_to_gei);
KAVUM_TRANSFORM(t_gsm_to_gei);
KAVUM_TRANSFORM(t_gse_to_gei);
KAVUM_TRANSFORM(t_gseq_to_gei);
KAVUM_TRANSFORM(t_mag_to_geo);
KAVUM_TRANSFORM(t_sm_to_geo);
KAVUM_TRANSFORM(t_gsm_to_geo);
KAVUM_TRANSFORM(t_gse_to_geo);
KAVUM_TRANSFORM(t_gseq_to_geo);
KAVUM_TRANSFORM(t_mag_to_sm);
KAVUM_TRANSFORM(t_sm_to_mag);
KAVUM_TRANSFORM(t_gsm_to_sm);
KAVUM_TRANSFORM(t_sm_to_gsm);
KAVUM_TRANSFORM(t_gse_to_gsm);
KAVUM_TRANSFORM(t_gsm_to_gse);
KAVUM_TRANSFORM(t_gse_to_gseq);
KAVUM_TRANSFORM(t_gseq_to_gse);
KAVUM_TRANSFORM(t_mag_to_gsm);
KAVUM_TRANSFORM(t_gsm_to_mag);
KAVUM_TRANSFORM(t_gsm_to_gseq);
KAVUM_TRANSFORM(t_gseq_to_gsm);

KAVUM_TRANSFORM(tgeigeo);
KAVUM_TRANSFORM(tgeimag);
KAVUM_TRANSFORM(tgeisma);
KAVUM_TRANSFORM(tgeigsm);
KAVUM_TRANSFORM(tgeigse);
KAVUM_TRANSFORM(tgeigsq);
KAVUM_TRANSFORM(tgeogei);
KAVUM_TRANSFORM(tgeomag);
KAVUM_TRANSFORM(tgeosma);
KAVUM_TRANSFORM(tgeogsm);
KAVUM_TRANSFORM(tgeogse);
KAVUM_TRANSFORM(tgeogsq);
KAVUM_TRANSFORM(tmaggei);
KAVUM_TRANSFORM(tsmagei);
KAVUM_TRANSFORM(tgsmgei);
KAVUM_TRANSFORM(tgsegei);
KAVUM_TRANSFORM(tgsqgei);
KAVUM_TRANSFORM(tmaggeo);
KAVUM_TRANSFORM(tsmageo);
KAVUM_TRANSFORM(tgsmgeo);
KAVUM_TRANSFORM(tgsegeo);
KAVUM_TRANSFORM(tgsqgeo);
KAVUM_TRANSFORM(tmagsma);
KAVUM_TRANSFORM(tsmamag);
KAVUM_TRANSFORM(tgsmsma);
KAVUM_TRANSFORM(tsmagsm);
KAVUM_TRANSFORM(tgsegsm);
KAVUM_TRANSFORM(tgsmgse);
KAVUM_TRANSFORM(tgsegsq);
KAVUM_TRANSFORM(tgsqgse);
KAVUM_TRANSFORM(tmaggsm);
KAVUM_TRANSFORM(tgsmmag);
KAVUM_TRANSFORM(tgsmgsq);
KAVUM_TRANSFORM(tgsqgsm);
#undef KAVUM_TRANSFORM

// ------------------------------------------ transformations with parameters
// Local vertical frame at latitude rlat, east longitude rlong (radians).
void t_geo_to_vdh(float xgeo, float ygeo, float zgeo, float rlat, float rlong,
                  float& xvdh, float& yvdh, float& zvdh);
void t_vdh_to_geo(float xvdh, float yvdh, float zvdh, float rlat, float rlong,
                  float& xgeo, float& ygeo, float& zgeo);
// Dipole meridian frame at a place (uses the epoch's dipole axis).
void t_geo_to_dm(float xgeo, float ygeo, float zgeo, float rlat, float rlong,
                 float& xdme, float& ydme, float& zdme);
void t_dm_to_geo(float xdme, float ydme, float zdme, float rlat, float rlong,
                 float& xgeo, float& ygeo, float& zgeo);
// Despinning: spin frequency (Hz), spin phase (rad), elapsed time (s).
void t_sr_to_sr2(float xsre, float ysre, float spifre, float spipha, float deltat,
                 float& xsr2, float& ysr2);
void t_sr2_to_sr(float xsr2, float ysr2, float spifre, float spipha, float deltat,
                 float& xsre, float& ysre);
// Spin frame SR2 from GSE; (rotx, roty, rotz) the spin axis in GSE, any length.
void t_gse_to_sr2(float xgse, float ygse, float zgse, float rotx, float roty, float rotz,
                  float& xsr2, float& ysr2, float& zsr2);
void t_sr2_to_gse(float xsr2, float ysr2, float zsr2, float rotx, float roty, float rotz,
                  float& xgse, float& ygse, float& zgse);
// Mean-field-aligned frame of the field B (given in the frame of the vector).
void t_gse_to_mfa(float xgse, float ygse, float zgse, float bx, float by, float bz,
                  float& xmfa, float& ymfa, float& zmfa);
void t_sr2_to_mfa(float xsr2, float ysr2, float zsr2, float bx, float by, float bz,
                  float rox, float roy, float roz, float& xm, float& ym, float& zm);
// Boundary-normal frame of the paraboloid with nose at x = xs through (xo, yo, zo).
void cp_tpn_param(float xo, float yo, float zo, float xs,
                  float& tx, float& ty, float& tz, float& px, float& py, float& pz,
                  float& nx, float& ny, float& nz);
void t_gse_to_tpn(float xgse, float ygse, float zgse, float xo, float yo, float zo, float xs,
                  float& xtpn, float& ytpn, float& ztpn);
void t_gsm_to_tpn(float xgsm, float ygsm, float zgsm, float xo, float yo, float zo, float xs,
                  float& xtpn, float& ytpn, float& ztpn);
// Cartesian <-> spherical (radius, colatitude, longitude; radians).
void t_car_to_sph(float x, float y, float z, float& r, float& teta, float& phi);
void t_sph_to_car(float r, float teta, float phi, float& x, float& y, float& z);
// Rotation by three Euler angles in degrees, and its inverse.
void t_xyz_to_vdh(float x, float y, float z, float a1, float a2, float a3,
                  float& v, float& d, float& h);
void t_vdh_to_xyz(float v, float d, float h, float a1, float a2, float a3,
                  float& x, float& y, float& z);
void cp_euler_interp(float a1, float b1, float c1, float a2, float b2, float c2,
                     float ti, float dt, float& ai, float& bi, float& ci);
// Angle between u and v (radians) and the ratio |u| / |v|.
void cp_angle_and_ratio(float ux, float uy, float uz, float vx, float vy, float vz,
                        float& angle, float& ratio);

void tgeovdh(float xgeo, float ygeo, float zgeo, float rlat, float rlong,
             float& xvdh, float& yvdh, float& zvdh);
void tvdhgeo(float xvdh, float yvdh, float zvdh, float rlat, float rlong,
             float& xgeo, float& ygeo, float& zgeo);
void tgeodme(float xgeo, float ygeo, float zgeo, float rlat, float rlong,
             float& xdme, float& ydme, float& zdme);
void tdmegeo(float xdme, float ydme, float zdme, float rlat, float rlong,
             float& xgeo, float& ygeo, float& zgeo);
void tsresr2(float xsre, float ysre, float spifre, float spipha, float deltat,
             float& xsr2, float& ysr2);
void tsr2sre(float xsr2, float ysr2, float spifre, float spipha, float deltat,
             float& xsre, float& ysre);
void tgsesr2(float xgse, float ygse, float zgse, float rotx, float roty, float rotz,
             float& xsr2, float& ysr2, float& zsr2);
void tsr2gse(float xsr2, float ysr2, float zsr2, float rotx, float roty, float rotz,
             float& xgse, float& ygse, float& zgse);
void tsr2mfa(float xsr2, float ysr2, float zsr2, float bx, float by, float bz,
             float rox, float roy, float roz, float& xm, float& ym, float& zm);
void tcarsph(float x, float y, float z, float& r, float& teta, float& phi);
void tsphcar(float r, float teta, float phi, float& x, float& y, float& z);
void cangrat(float ux, float uy, float uz, float vx, float vy, float vz,
             float& angle, float& ratio);

// --------------------------------------------------------------- sun events
// Per-minute table of the last cp_sunrise_sunset call: entry k (from 0) is
// minute k after 00:00:00 of the requested day; entry 1440 is 00:00:00 of the
// next day. Elevation and azimuth in degrees.
struct SunVdh {
  std::array<float, 1441> suntim{};
  std::array<float, 1441> sunele{};
  std::array<float, 1441> sunazi{};
};
extern SunVdh sunvdh;

// tmer, tris, tset, durd: texts of at least 8 characters (their current size).
void cp_sunrise_sunset(int32_t iyear, int32_t imon, int32_t iday, float rlat, float rlon,
                       std::string& tmer, std::string& tris, std::string& tset,
                       std::string& durd, float& elemer, float& azimer, float& eleris,
                       float& aziris, float& eleset, float& aziset, int32_t icor);
void csunset(int32_t iyear, int32_t imon, int32_t iday, float rlat, float rlon,
             std::string& tmer, std::string& tris, std::string& tset, std::string& durd,
             float& elemer, float& azimer, float& eleris, float& aziris, float& eleset,
             float& aziset, int32_t icor);
// Day of the month and "hh:mm" (5 characters) of the June solstice, December
// solstice, March equinox and September equinox of iyear.
void cp_seasons(int32_t iyear, int32_t& id_sso, int32_t& id_wso, int32_t& id_seq,
                int32_t& id_feq, std::string& ct_sso, std::string& ct_wso,
                std::string& ct_seq, std::string& ct_feq);

// ------------------------------------------------ 3x3 matrix toolbox (MVA)
// mat[i][j] is row i, column j (from 0); eigen vectors are the columns.
using Mat3 = std::array<std::array<float, 3>, 3>;
using Vec3 = std::array<float, 3>;

void mat_cp_varmin(int32_t ifc, std::span<float> vx, std::span<float> vy,
                   std::span<float> vz, int32_t n, int32_t irep, Mat3& covar,
                   Vec3& lambda, Mat3& eigvec);
void mat_cp_covariance(std::span<const float> vx, std::span<const float> vy,
                       std::span<const float> vz, int32_t n, Mat3& covar);
void mat_diagonalise(Mat3& mat, Vec3& lambda, Mat3& eigvec);
void mat_cp_eigen_vec(Mat3& mat, Vec3& lambda, Mat3& eigvec);
void mat_cp_pythag_func(float a, float b, float& fpyth);
void mat_normalize_vec(Mat3& mat);
void mat_cp_determin(const Mat3& mat, float& det);
void mat_product(const Mat3& mat1, const Mat3& mat2, Mat3& mat3);
void mat_somme(const Mat3& mat1, const Mat3& mat2, Mat3& mat3);
void mat_diff(const Mat3& mat1, const Mat3& mat2, Mat3& mat3);
void mat_transpose(Mat3& mat);
void mat_change_coord(const Mat3& mat, std::span<float> vx, std::span<float> vy,
                      std::span<float> vz, int32_t n);
void mat_write(int32_t ifc, std::string_view com, const Mat3& mat);
void mat_check_ortho(int32_t ifc, const Mat3& mat);
void mat_write_eigen_vec(int32_t ifc, const Vec3& lambda, const Mat3& mat);

// --------------------------------------------------------- console dialogues
void r_time(int32_t& ih, int32_t& im, int32_t& is);
void r_date(int32_t& iyear, int32_t& imonth, int32_t& iday);
// csys receives 3 characters.
void r_coordinate_system(std::string& csys);
// cs receives 1 character, "c" or "s"; x, y, z in Earth radii.
void r_coordinate_values(float& x, float& y, float& z, std::string& cs);
void print_kavum_info();

void retime(int32_t& ih, int32_t& im, int32_t& is);
void redate(int32_t& iyear, int32_t& imonth, int32_t& iday);
void recsys(std::string& csys);
void recoor(float& x, float& y, float& z, std::string& cs);
void plibinf();

}  // namespace kavum
