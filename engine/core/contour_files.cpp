// contour_files.cpp - text-file plumbing for the levels and styles files.
//
// The "C" locale object is made once per process and used through the _l
// and uselocale interfaces, so a host's decimal comma never reaches these
// files. A temporary is created with mkstemp in the target's directory, so
// the final rename stays on one file system and is atomic.
#include "core/contour_files.h"

#include "core/messages.h"
#include "engine/qel3d_util.h"

#include <cstdarg>
#include <cstdlib>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

locale_t c_locale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return loc;
}

// Runs a printf-family call with the "C" locale installed on this thread.
struct CLocaleScope {
    locale_t saved;
    CLocaleScope() : saved(c_locale() ? uselocale(c_locale()) : (locale_t)0) {}
    ~CLocaleScope()
    {
        if (saved)
            uselocale(saved);
    }
};

// Mode a new file gets from fopen: 0666 less the umask; an existing target
// keeps its own permission bits.
mode_t new_file_mode(const char* target)
{
    struct stat st;
    if (stat(target, &st) == 0)
        return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

void file_message(char* message, size_t message_size, const char* format, ...)
{
    char text[4096];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    if (message) {
        if (message_size > 0)
            snprintf(message, message_size, "%s", text);
        return;
    }
    report_message(nullptr, "%s\n", text);
}

FILE* open_contour_file(const char* file_name, const char* fail_format, char* message,
                        size_t message_size)
{
    const char* path = file_name ? expand_path(file_name) : nullptr;
    FILE* f = path ? fopen(path, "r") : nullptr;
    if (!f)
        file_message(message, message_size, fail_format, file_name ? file_name : "(null)");
    return f;
}

int read_text_line(FILE* file, std::string& line)
{
    line.clear();
    int c;
    while ((c = getc(file)) != EOF) {
        if (c == '\n')
            break;
        line.push_back((char)c);
    }
    if (c == EOF) {
        if (ferror(file))
            return -1;
        if (line.empty())
            return 0;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return 1;
}

double c_strtod(const char* text, char** end)
{
    if (!c_locale())
        return strtod(text, end);
    return strtod_l(text, end, c_locale());
}

int c_snprintf(char* buffer, size_t size, const char* format, ...)
{
    CLocaleScope scope;
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(buffer, size, format, ap);
    va_end(ap);
    return n;
}

bool text_writer_open(Qel3dTextWriter* writer, const char* path)
{
    writer->file = nullptr;
    writer->failed = false;
    writer->target = path;
    writer->temp_path = writer->target + ".XXXXXX";
    int fd = mkstemp(writer->temp_path.data());
    if (fd < 0)
        return false;
    if (fchmod(fd, new_file_mode(path)) != 0 || !(writer->file = fdopen(fd, "w"))) {
        close(fd);
        unlink(writer->temp_path.c_str());
        return false;
    }
    return true;
}

void text_writer_printf(Qel3dTextWriter* writer, const char* format, ...)
{
    if (writer->failed || !writer->file)
        return;
    CLocaleScope scope;
    va_list ap;
    va_start(ap, format);
    if (vfprintf(writer->file, format, ap) < 0)
        writer->failed = true;
    va_end(ap);
}

bool text_writer_commit(Qel3dTextWriter* writer)
{
    if (!writer->file)
        return false;
    bool ok = !writer->failed && fflush(writer->file) == 0 && !ferror(writer->file);
    ok = (fclose(writer->file) == 0) && ok;
    writer->file = nullptr;
    if (ok && rename(writer->temp_path.c_str(), writer->target.c_str()) == 0)
        return true;
    unlink(writer->temp_path.c_str());
    return false;
}

void text_writer_abandon(Qel3dTextWriter* writer)
{
    if (writer->file) {
        fclose(writer->file);
        writer->file = nullptr;
    }
    unlink(writer->temp_path.c_str());
}

int write_contour_file(const char* file_name, const char* title, char* message,
                       size_t message_size, void (*body)(Qel3dTextWriter*, const void*),
                       const void* data)
{
    const char* path = file_name ? expand_path(file_name) : nullptr;
    Qel3dTextWriter w;
    if (path && text_writer_open(&w, path)) {
        text_writer_printf(&w, "!%s for %s\n", title, file_name);
        body(&w, data);
        text_writer_printf(&w, "\n");
        if (text_writer_commit(&w))
            return 1;
    }
    file_message(message, message_size, "Unable to write to %s", file_name ? file_name : "(null)");
    return 0;
}
