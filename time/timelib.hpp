// Date and time library (unit lib_time): ISO date texts, day and second
// counters, the clock, the stage banner and the console date questions.
//
// Conventions
// - Integers are 32-bit. Inputs are passed by value, results by reference.
// - Input texts are std::string_view (a std::string or a literal passes as is).
// - Output texts are std::string whose size() is the declared length of the
//   text: the caller sizes it before the call, e.g. std::string d(27, ' ')
//   for an ISO date text, (24, ' ') for the millisecond form, (120, ' ') for
//   a header field. The routine fills it and blank-pads it to that length;
//   a text too short for the form stops the program (encode_datiso, gdatiso).
//   Output and input texts may be the same string.
// - Every failure prints its explanation on standard output and stops the
//   program through rt::stop_error with a "lib_time.o/<routine> ..." text.
//
// ISO date text, 27 characters: YYYY-MM-DDThh:mm:ss.mmmuuuZ
// millisecond form, 24 characters: YYYY-MM-DDThh:mm:ss.mmmZ
#pragma once
#include <cstddef>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace timelib {

using std::int32_t;

constexpr std::size_t datiso_length = 27;     // YYYY-MM-DDThh:mm:ss.mmmuuuZ
constexpr std::size_t datiso_ms_length = 24;  // YYYY-MM-DDThh:mm:ss.mmmZ

// ---------------------------------------------------------------- ISO texts

// Writes the 27-character form (imc >= 0) or the 24-character form (imc < 0)
// into datiso, blank-padded to datiso.size(). A field too wide for its digits
// (or negative) is written as asterisks. Stops when datiso.size() < 24, or
// < 27 with imc >= 0.
void encode_datiso(int32_t iyear, int32_t imon, int32_t iday, int32_t ih, int32_t im,
                   int32_t is, int32_t ims, int32_t imc, std::string& datiso);

// Fields of an ISO text: YYYY-MM-DDZ, YYYY-MM-DDThh:mm:ssZ or
// YYYY-MM-DDThh:mm:ss.fffZ (any number of decimals, read in single
// precision: "00.251Z" gives 0 s 250 ms 999 us). Stops on a bad text.
void decode_datiso(std::string_view datiso, int32_t& iyear, int32_t& imon, int32_t& iday,
                   int32_t& ih, int32_t& im, int32_t& is, int32_t& ims, int32_t& imc);

// decode_datiso of the usual full text, digits in every fixed field and plain
// decimal seconds: true with the same fields (year .. microsecond). False,
// printing nothing, for every other text, which decode_datiso then reads or
// refuses.
bool decode_datiso_plain(std::string_view datiso, std::array<int32_t, 8>& fields);

// The date, hour and minute of the last text that the form below read
// whole: "YYYY-MM-DDThh:mm:" and its five fields; and the seconds fields of
// the whole-millisecond seconds texts met so far ("SS.fff000", which come
// back every minute), packed, 0 for those not met.
struct IsoMinuteMemo {
  std::array<char, 17> prefix{};
  std::array<int32_t, 5> fields{};
  bool valid = false;
  std::vector<std::uint32_t> millisecond_fields;
};

// decode_datiso_plain, with the same results, for texts that come in time
// order: a text that begins with the same 17 characters as the one `memo`
// holds has only its seconds read, or found in the memo.
bool decode_datiso_plain(std::string_view datiso, std::array<int32_t, 8>& fields, IsoMinuteMemo& memo);

// datpat = datiso (fitted to datpat.size()) with its first "T" and first "Z"
// blanked. A missing "T" or "Z" is reported on standard output, not fatal.
void clean_datiso(std::string_view datiso, std::string& datpat);

// clean_datiso of the encoded fields (imus < 0: millisecond form).
void encode_datpat(int32_t iyear, int32_t imon, int32_t iday, int32_t ih, int32_t im,
                   int32_t is, int32_t ims, int32_t imus, std::string& datpat);

// Returns when every field is within its upper limit; stops otherwise.
void check_datiso(std::string_view datiso);
// The same limits on decoded fields (year .. microsecond), as a status:
// true when check_datiso would accept the text they come from.
bool datiso_fields_within_limits(const std::array<int32_t, 8>& fields);

// icomp = 1 when datiso1 is earlier, -1 when later, 0 when both name the same
// millisecond. Works on the digits (microseconds ignored); blank or missing
// digit positions count as zeros, so "...T04:05:06Z" and "YYYY-MM-DDZ" texts
// compare as whole seconds and midnight. Other characters: input failure.
void compare_datiso(std::string_view datiso1, std::string_view datiso2, int32_t& icomp);

// datiso2 = datiso1 + sec seconds, 27-character form; the second of the day
// is held in single precision. datiso2.size() must be 27 or more.
void addsec_datiso(std::string_view datiso1, float sec, std::string& datiso2);

// The same in double precision; a 24-character input (its "Z" at position
// 24) gives a result rounded to the millisecond in the 24-character form.
void addsecdbl_datiso(std::string_view datiso1, double secdbl, std::string& datiso2);

// secdif = seconds from date1 to date2 (positive when date2 is later).
void diff_datiso(std::string_view date1, std::string_view date2, double& secdif);

// Current UTC date and time as the 24-character form, blank-padded to
// datiso.size(); stops when datiso.size() < 24.
void gdatiso(std::string& datiso);

// ------------------------------------------------------------- day counters

// ileap = 1 for a leap year, 0 otherwise; stops for a year before 1900.
void coleapyear(int32_t iyear, int32_t& ileap);
// Day of the year (1 on January 1). Note the order month, day, year.
void codoty(int32_t imonth, int32_t iday, int32_t iyear, int32_t& idoty);
// Month and day of a day of the year.
void cdatdoty(int32_t idoy, int32_t iyear, int32_t& imonth, int32_t& iday);
// Day number counted from 1950-01-01 (0 on that day); stops before 1950.
void cojd50(int32_t iyear, int32_t imonth, int32_t iday, int32_t& jd50);
// Day number counted from 2000-01-01 (negative before 2000); stops before 1950.
void cojd00(int32_t iyear, int32_t imonth, int32_t iday, int32_t& jd00);
// Date of a day number counted from 1950-01-01 (up to 3000-12-31).
void cdatjd50(int32_t jd50, int32_t& iyear, int32_t& imonth, int32_t& iday);

// ---------------------------------------------------------- second counters

// nbday*86400 + ih*3600 + im*60 + is + ims/1000 + imc/1000000 seconds;
// rounded to single precision (codecsec) or kept in double (codecsecdbl).
void codecsec(int32_t nbday, int32_t ih, int32_t im, int32_t is, int32_t ims, int32_t imc,
              float& decsec);
void codecsecdbl(int32_t nbday, int32_t ih, int32_t im, int32_t is, int32_t ims, int32_t imc,
                 double& secdbl);

// Splits seconds into a day count and a time of day. A negative value is
// raised by 86400 per day stepped back, and the raised value is written back
// into the caller's variable (-10 leaves 86390). Pass an expression (an
// rvalue, e.g. float(t)) to keep a variable unchanged. Stops on a part out
// of range, and on a value that is not a number or whose day count does not
// fit 32 bits.
void codecsecinv(float& decsec, int32_t& nbday, int32_t& ih, int32_t& im, int32_t& is,
                 int32_t& ims, int32_t& imc);
void codecsecinv(float&& decsec, int32_t& nbday, int32_t& ih, int32_t& im, int32_t& is,
                 int32_t& ims, int32_t& imc);
void codecsecdblinv(double& secdbl, int32_t& nbday, int32_t& ih, int32_t& im, int32_t& is,
                    int32_t& ims, int32_t& imc);
void codecsecdblinv(double&& secdbl, int32_t& nbday, int32_t& ih, int32_t& im, int32_t& is,
                    int32_t& ims, int32_t& imc);

// Millisecond of the day and its inverse (truncating division: a negative
// milday gives negative parts).
void comilday(int32_t ih, int32_t im, int32_t is, int32_t ims, int32_t& milday);
void comildayinv(int32_t milday, int32_t& ih, int32_t& im, int32_t& is, int32_t& ims);

// ---------------------------------------------------------------- the clock

// Current local date and time (the zone offset is not used).
void gdatime(int32_t& iyear, int32_t& imon, int32_t& iday, int32_t& ih, int32_t& im,
             int32_t& is, int32_t& ims);

// Stage banner: the label com (printed whole, trailing blanks included), the
// clock time, the processor time and the processor time since the previous
// banner. Silent from its eleventh call in a run.
void print_date_time(std::string_view com);
// Test seam: forgets the banner count and the processor time kept, as at the
// start of a run.
void reset_print_date_time();

// ------------------------------------------------------- console questions

// A date typed on standard input (year month day); asks again until accepted.
// Note the order of the results: day, month, year.
void read_date(std::string_view prompt, int32_t& iday, int32_t& imonth, int32_t& iyear);
// A time typed on standard input (hour minute second); asks again until accepted.
void read_time(std::string_view prompt, int32_t& ih, int32_t& im, int32_t& is);

// A format text such as "(3I5,1F8.3)" describing the numbers of a sample
// line, blank-padded to format.size().
void coforstr(std::string_view str, std::string& format);

}  // namespace timelib
