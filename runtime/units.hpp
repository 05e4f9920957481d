// File units: the caller's small integer designates an open file.
// Unit 5 is standard input and unit 6 standard output; every other number,
// 0 included, is an ordinary file unit. One file is open on one unit at a time.
#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt::units {

constexpr int stdin_unit = 5;
constexpr int stdout_unit = 6;
constexpr std::size_t default_line_length = 255;

// Opens an existing regular file for reading. Returns false, creating
// nothing, when the file is missing or cannot be read; errno tells why:
// EISDIR for a directory, ESPIPE for a FIFO or a pipe (its bytes can be read
// once only, and a reader that goes back over the file needs them twice),
// ENODEV for a device, ENXIO for a socket, EBUSY for a file open on another
// unit. Nothing waits for a writer.
bool open_read(int unit, const std::string& path);
// The same for a reader that goes through the file once from front to back:
// a FIFO or a pipe is taken too. It is opened without waiting for a writer,
// so that one without a writer reads as an empty file.
bool open_read_once(int unit, const std::string& path);
// Opens a regular file for reading as a plain stream, for readers that keep
// their own; refuses everything else as open_read does. Null on failure.
std::FILE* open_regular_file(const std::string& path);
// Why one of the opens above refused a path that stands for something it
// does not read (the errno it left): a text naming what the path is, empty
// for any other errno (a missing or unreadable file, a directory).
std::string_view refusal_reason(int error);
// Opens a file for writing, creating or replacing it. The output is written
// into a new file of its directory (without a name where the file system
// allows it) and takes its name only when its unit closes without a failed
// write, by a rename that replaces whatever stands at the name (a link
// included, never written through; the new file takes the permission bits
// of the file it replaces). Until then an earlier file of that name stays as
// it was, and an output that fails or is discarded leaves nothing. A name
// that is a device or a FIFO is written in place; so is an existing file in
// a directory that takes no new file. A directory gives EISDIR. Returns
// false on failure.
bool open_write(int unit, const std::string& path);
// Makes `path` a new empty file for writing and reading on the unit, for a
// temporary file that the program names itself: whatever stood at the name
// (a file, a link) loses that name only, and the file is written through
// this unit alone (open_write of the same path on the same unit keeps it).
// It is removed if a signal ends the run, until remove_new_file. False when
// the name cannot be taken (errno tells why).
bool open_new_file(int unit, const std::string& path);
// Removes a file made by open_new_file (its unit closed).
void remove_new_file(const std::string& path);
// Opens an anonymous scratch file for writing and reading, deleted on close.
bool open_scratch(int unit);
// The same, with the file (still without a name) in the directory of
// `path`, so that it can take that path's place later (replace_by_scratch).
// False when the system cannot make one there.
bool open_scratch_beside(int unit, const std::string& path);
// Makes the scratch file of unit `scratch` (opened by open_scratch_beside)
// the new file of the output of unit `output`: the bytes the output holds,
// all it has, are written over the first bytes of the scratch file, which
// the caller left for them; unit `output` goes on at its end and the file
// takes the output's name when the unit closes; unit `scratch` is closed.
// False when that cannot be done (the output is written in place, or a step
// fails): the units are then as they were.
bool replace_by_scratch(int output, int scratch);
// True when the path names a file that one of the open units holds, or the
// name that an output open on a unit will take.
bool is_open_path(const std::string& path);
// The path made absolute and free of "." and "..", through its links as far
// as it exists: one text for one name, whether a file stands there yet or not.
std::filesystem::path resolved_path(std::string_view path);
// True when both paths name one existing file (same device and inode), so
// that a program can refuse to write its output over its own input.
bool same_file(const std::string& a, const std::string& b);
// True when `path` now names the very file that this run opened last for
// reading under the name `input` (the file opened, whatever the name names
// now).
bool is_file_read(const std::string& input, const std::string& path);
// Forgets the files read so far (a new run begins).
void forget_files_read();
// Installs handlers of SIGINT, SIGTERM and SIGHUP (those not ignored) that
// remove the named work files and the files of open_new_file, then end the
// process by the same signal.
void remove_work_files_on_signals();
// Test seam: with false, outputs' work files are given names of their own,
// as on a file system without unnamed files.
void use_unnamed_work_files(bool allowed);

bool is_open(int unit);
std::string path_of(int unit);

// Closing a unit that is not open is no error. An output whose writes or
// closing failed is removed when it is a regular file, and its path noted
// for failed_outputs().
void close(int unit);
// The paths of the outputs closed after a failed write since the last call
// (in closing order), and forgets them.
std::vector<std::string> failed_outputs();
// Closes the unit and removes its file when that is a regular file (a device
// or a FIFO named as output is never removed). True when a file was removed.
bool close_delete(int unit);
void close_all();
// Removes every output file still open for writing (not the standard streams).
void discard_open_outputs();

void rewind(int unit);
// Steps back one line, so that the next read gives the line last read again.
// At the start of the file it does nothing.
void backspace(int unit);

// Reads one line into `line`, cut to `len` characters and padded with blanks
// up to `len`. Returns false at the end of the file.
bool read_line(int unit, std::string& line, std::size_t len = default_line_length);
// Reads one line as it stands (no cut, no padding). Returns false at the end.
bool read_raw_line(int unit, std::string& line);
// The same without a copy: `line` stays valid until the next call on any unit.
bool read_line_view(int unit, std::string_view& line);
// One byte of a unit opened for reading: its code 0..255, -1 at the end of
// the file, -2 on a read error (binary files such as pictures).
int read_byte(int unit);
// Up to `size` bytes of a unit opened for reading, as they stand; returns how
// many were read (fewer only at the end of the file or on a read error).
std::size_t read_bytes(int unit, char* buffer, std::size_t size);
// The stream of an open unit, for a reader that takes large pieces of it
// itself and sets the stream where its reading ends.
std::FILE* stream_of(int unit);

// Writes `text` followed by a newline.
void write_line(int unit, std::string_view text);
// Writes `text` as it stands (the caller supplies the newlines).
void write_text(int unit, std::string_view text);
// True once a write or a flush on the unit has failed.
bool write_failed(int unit);
void flush(int unit);
// Appends what follows the current position of unit `from` (open for
// reading) to the end of unit `to` (open for writing), as it stands, and
// leaves `from` at its end. False when a read or a write failed.
bool append_rest(int from, int to);

// Test seam: the file that unit 5 reads (standard input when null).
void set_standard_input(std::FILE* f);

}  // namespace rt::units
