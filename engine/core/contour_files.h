// contour_files.h - text-file plumbing shared by the levels and styles files.
//
// Readers take lines of any length and accept LF and CR LF endings; numbers
// are read and written in the "C" locale whatever the host set. Writers
// write a temporary file beside the target and rename it over the target
// only when every write and the close succeeded, so a failed write never
// leaves a truncated file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Delivers a file operation's message: into message (capacity
// message_size, always terminated, cut when too long) when given, else to
// the message printer followed by a newline.
void file_message(char* message, size_t message_size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Opens file_name (expanded) for reading; NULL with fail_format (one %s,
// the name as given) delivered as file_message does.
FILE* open_contour_file(const char* file_name, const char* fail_format, char* message,
                        size_t message_size);

// Reads the next line without its "\n" or "\r\n" into line. 1 for a line,
// 0 at the end of the file, -1 on a read error.
int read_text_line(FILE* file, std::string& line);

// strtod in the "C" locale.
double c_strtod(const char* text, char** end);

// vsnprintf in the "C" locale; same result.
int c_snprintf(char* buffer, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// A file being written through a temporary beside the target.
struct Qel3dTextWriter {
    FILE*       file;       // owned; the temporary, NULL once closed
    std::string temp_path;  // the temporary's name
    std::string target;     // the file to replace
    bool        failed;     // a write failed; commit will refuse
};

// Creates the temporary for path (already expanded). false when it cannot
// be created; nothing is left behind.
bool text_writer_open(Qel3dTextWriter* writer, const char* path);

// Writes formatted text in the "C" locale; a failure is remembered.
void text_writer_printf(Qel3dTextWriter* writer, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Flushes and closes the temporary and renames it over the target. false
// when any write, the close or the rename failed; the temporary is removed
// and the target untouched.
bool text_writer_commit(Qel3dTextWriter* writer);

// Closes and removes the temporary; the target is untouched.
void text_writer_abandon(Qel3dTextWriter* writer);

// Writes a contour file: the line "!<title> for <file_name>", what body
// writes through the writer, and an empty last line, replacing the file
// only when all of it was written. 1 on success; 0 with "Unable to write
// to <file_name>" delivered as file_message does.
int write_contour_file(const char* file_name, const char* title, char* message,
                       size_t message_size, void (*body)(Qel3dTextWriter*, const void*),
                       const void* data);
