// datafile.cpp - reading and writing data files (GRID, IRGRID, POINT).
//
// The reader takes the whole file into memory and walks it as tokens
// separated by white space; a line that starts with "!" or "#" is a comment.
// Files are outside input, so every count is checked before anything is
// allocated from it: it must be a whole number in 0 .. INT_MAX and the
// storage it asks for must be something the rest of the file could fill.
// Numbers are converted with std::from_chars (strtod under a "C" locale
// object where that gives up) and printed with std::to_chars, so neither
// depends on the process locale. The writer builds
// the file under a temporary name beside the target and renames it into
// place only after every write, the flush and the close succeeded.

#include "datafile_p.h"

#include "dataset_p.h"
#include "engine/qel3d_util.h"
#include "messages.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kMessageSize   = 512;  // messages are composed here, then copied out
constexpr size_t kKeywordSize   = 256;  // keyword bytes kept, with the terminator
constexpr size_t kNumberSize    = 112;  // longest number token, with the terminator
constexpr size_t kShownNameMax  = 200;  // longer file names are shown by their tail
constexpr int    kPrecision     = 14;   // significant digits written per number
constexpr int    kValuesPerLine = 10;   // grid values and positions per written line

// Degenerate grids (a size of 0 still takes one slot per row) need a little
// storage that no value in the file accounts for; beyond this allowance every
// slot must be matched by the two bytes a value and its separator take.
constexpr long long kSlackSlots = 64;

// {==== Messages ====

struct Message {
    char text[kMessageSize];  // composed message, always terminated
};

__attribute__((format(printf, 2, 3)))
void compose(Message& m, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vsnprintf(m.text, sizeof m.text, format, ap);
    va_end(ap);
}

// The file name as messages show it: a long one by its last characters,
// which name the file itself, so that the rest of the message survives.
struct ShownName {
    char text[kShownNameMax + 1];
};

const char* shown_name(const char* name, ShownName& out)
{
    size_t len = strlen(name);
    if (len <= kShownNameMax)
        return name;
    snprintf(out.text, sizeof out.text, "...%s", name + len - (kShownNameMax - 3));
    return out.text;
}

// Copies the message into the caller's buffer, bounded by its size, or hands
// it to the message printer when there is no buffer.
void deliver(const char* text, char* message, size_t message_size)
{
    if (!message) {
        report_message(nullptr, "%s\n", text);
        return;
    }
    if (message_size == 0)
        return;
    size_t len = strnlen(text, message_size - 1);
    memcpy(message, text, len);
    message[len] = '\0';
}

// }====

// {==== Tokens ====

struct Reader {
    const char* bytes;  // borrowed: the whole file
    size_t      size;   // bytes in the file
    size_t      pos;    // next byte to read
};

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void skip_space_and_comments(Reader& r)
{
    while (r.pos < r.size) {
        char c = r.bytes[r.pos];
        bool line_start = r.pos == 0 || r.bytes[r.pos - 1] == '\n';
        if (line_start && (c == '!' || c == '#')) {
            const void* nl = memchr(r.bytes + r.pos, '\n', r.size - r.pos);
            r.pos = nl ? (size_t)((const char*)nl - r.bytes) + 1 : r.size;
        } else if (is_space(c)) {
            r.pos++;
        } else {
            break;
        }
    }
}

// Reads the next token into `buf` (at most cap - 1 bytes kept, terminated);
// `len` gets its whole length. True when a white-space byte ended it (that
// byte is consumed), false when the end of the file did.
bool read_token(Reader& r, char* buf, size_t cap, size_t& len)
{
    skip_space_and_comments(r);
    size_t start = r.pos;
    while (r.pos < r.size && !is_space(r.bytes[r.pos]))
        r.pos++;
    len = r.pos - start;
    size_t keep = len < cap - 1 ? len : cap - 1;
    memcpy(buf, r.bytes + start, keep);
    buf[keep] = '\0';
    if (r.pos == r.size)
        return false;
    r.pos++;
    return true;
}

// Does the token have the decimal form: sign, digits with at most one point
// (at least one digit), then an optional exponent? Besides it, "inf" and
// "nan" with an optional sign are taken, as that is how the writer spells
// those values.
bool is_number_text(const char* s)
{
    if (*s == '+' || *s == '-')
        s++;
    if (strcmp(s, "inf") == 0 || strcmp(s, "nan") == 0)
        return true;
    int digits = 0, points = 0;
    for (; (*s >= '0' && *s <= '9') || *s == '.'; s++) {
        if (*s == '.')
            points++;
        else
            digits++;
    }
    if (digits == 0 || points > 1)
        return false;
    if (*s == 'e' || *s == 'E') {
        s++;
        if (*s == '+' || *s == '-')
            s++;
        if (!(*s >= '0' && *s <= '9'))
            return false;
        while (*s >= '0' && *s <= '9')
            s++;
    }
    return *s == '\0';
}

locale_t c_locale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return loc;
}

// Converts one complete number token; false when it is not one, or when a
// decimal number is too large for a double. std::from_chars is exact and
// fast; it gives up on values beyond the double range, where strtod under
// the "C" locale tells a tiny value (kept, as 0 or subnormal) from a huge one.
bool convert_number(const char* tok, size_t len, double& out)
{
    if (len >= kNumberSize || strlen(tok) != len || !is_number_text(tok))
        return false;
    const char* start = *tok == '+' ? tok + 1 : tok;  // from_chars takes no '+'
    double v;
    std::from_chars_result res = std::from_chars(start, tok + len, v);
    if (res.ec == std::errc() && res.ptr == tok + len) {
        out = v;
        return true;
    }
    if (res.ec != std::errc::result_out_of_range)
        return false;
    locale_t loc = c_locale();
    if (!loc)
        return false;
    errno = 0;
    char* end = nullptr;
    v = strtod_l(tok, &end, loc);
    if (*end != '\0' || (errno == ERANGE && std::isinf(v)))
        return false;
    out = v;
    return true;
}

// The next number: false when the token is not entirely a number or the end
// of the file ended it.
bool read_number(Reader& r, double& out)
{
    char tok[kNumberSize];
    size_t len;
    if (!read_token(r, tok, sizeof tok, len))
        return false;
    return convert_number(tok, len, out);
}

enum CountResult {
    COUNT_OK,       // a whole number in 0 .. INT_MAX, truncated toward zero
    COUNT_MISSING,  // no number there
    COUNT_RANGE,    // negative, too large for an int, or not finite
};

CountResult read_count(Reader& r, int& out)
{
    double v;
    if (!read_number(r, v))
        return COUNT_MISSING;
    if (!std::isfinite(v))
        return COUNT_RANGE;
    v = std::trunc(v);
    if (v < 0 || v > INT_MAX)
        return COUNT_RANGE;
    out = (int)v;
    return COUNT_OK;
}

long long slots(int n)
{
    return n > 0 ? n : 1;
}

// Could the rest of the file fill `need` slots? Every value takes at least
// one byte and a separator. Also keeps every count printed by "%d" in range.
bool rest_holds(const Reader& r, long long need)
{
    long long rest = (long long)(r.size - r.pos);
    return need <= INT_MAX && need <= rest / 2 + kSlackSlots;
}

// }====

// {==== Readers by kind ====

// Reads nx and ny of a grid; false with a message when either is unusable.
bool read_grid_size(Reader& r, int& nx, int& ny, Message& m)
{
    CountResult res = read_count(r, nx);
    if (res == COUNT_OK)
        res = read_count(r, ny);
    if (res == COUNT_MISSING)
        compose(m, "Missing grid size");
    else if (res == COUNT_RANGE)
        compose(m, "Grid size out of range");
    return res == COUNT_OK;
}

// Refuses a grid whose storage (values and `extra` more slots) the rest of
// the file could not fill, before anything is allocated for it.
bool grid_fits(const Reader& r, int nx, int ny, long long extra, const char* name, Message& m)
{
    if (rest_holds(r, slots(nx) * slots(ny) + extra))
        return true;
    ShownName shown;
    compose(m, "Grid size %d x %d is more than %s holds", nx, ny, shown_name(name, shown));
    return false;
}

// Reads the values row by row; the message counts the values still missing,
// the failed one included.
bool read_grid_values(Reader& r, double** values, int nx, int ny, Message& m)
{
    for (int i = 0; i < nx; i++) {
        for (int j = 0; j < ny; j++) {
            if (!read_number(r, values[i][j])) {
                compose(m, "Missing %d grid values", (nx - i) * ny - j);
                return false;
            }
        }
    }
    return true;
}

bool read_positions(Reader& r, double* p, int n, char axis, Message& m)
{
    for (int i = 0; i < n; i++) {
        if (!read_number(r, p[i])) {
            compose(m, "Missing %d %cgrid values", n - i, axis);
            return false;
        }
    }
    return true;
}

// Reads a regular or an irregular grid after its keyword: the two share
// the sizes, the room check and the values, and differ in what stands
// between (five parameters, or the hole value and the positions).
Qel3dData* read_some_grid(Reader& r, const char* name, Message& m, bool irregular)
{
    int nx, ny;
    if (!read_grid_size(r, nx, ny, m))
        return nullptr;
    double par[5];  // hole value, then for a regular grid x step, y step, x origin, y origin
    int count = irregular ? 1 : 5;
    for (int k = 0; k < count; k++) {
        if (!read_number(r, par[k])) {
            compose(m, irregular ? "Missing noval parameter" : "Missing grid parameters");
            return nullptr;
        }
    }
    if (!grid_fits(r, nx, ny, irregular ? slots(nx) + slots(ny) : 0, name, m))
        return nullptr;
    Qel3dData* data = irregular
        ? Qel3dDataCreateIrGrid(nx, ny, par[0], 1)
        : Qel3dDataCreateGrid(nx, ny, par[0], par[1], par[2], par[3], par[4], 1);
    if (!data) {
        compose(m, "Can't allocate space for grid");
        return nullptr;
    }
    bool ok = irregular ? read_positions(r, data->irgrid.x, nx, 'x', m)
                              && read_positions(r, data->irgrid.y, ny, 'y', m)
                              && read_grid_values(r, data->irgrid.values, nx, ny, m)
                        : read_grid_values(r, data->grid.values, nx, ny, m);
    if (!ok) {
        Qel3dDataFree(data, 1);
        return nullptr;
    }
    return data;
}

Qel3dData* read_grid(Reader& r, const char* name, Message& m)
{
    return read_some_grid(r, name, m, false);
}

Qel3dData* read_irgrid(Reader& r, const char* name, Message& m)
{
    return read_some_grid(r, name, m, true);
}

// Reads one series: its count, then that many x, y, z triples.
bool read_series(Reader& r, Qel3dSeries& series, int index, const char* name, Message& m)
{
    int n;
    CountResult res = read_count(r, n);
    if (res == COUNT_MISSING) {
        compose(m, "Missing number of points in series %d", index);
        return false;
    }
    if (res == COUNT_RANGE) {
        compose(m, "Number of points out of range in series %d", index);
        return false;
    }
    if (!rest_holds(r, 3 * slots(n))) {
        ShownName shown;
        compose(m, "%d points in series %d are more than %s holds", n, index,
                shown_name(name, shown));
        return false;
    }
    series.points = (Qel3dTriple*)data_calloc((size_t)slots(n), sizeof(Qel3dTriple));
    if (!series.points) {
        compose(m, "Can't allocate space for point data");
        return false;
    }
    series.npoints = n;
    for (int k = 0; k < n; k++) {
        Qel3dTriple& t = series.points[k];
        if (!read_number(r, t.x) || !read_number(r, t.y) || !read_number(r, t.z)) {
            compose(m, "Missing point values");
            return false;
        }
    }
    return true;
}

Qel3dData* read_point(Reader& r, const char* name, Message& m)
{
    int nseries;
    CountResult res = read_count(r, nseries);
    if (res == COUNT_MISSING) {
        compose(m, "Missing number of series");
        return nullptr;
    }
    if (res == COUNT_RANGE) {
        compose(m, "Number of series out of range");
        return nullptr;
    }
    double hole;
    if (!read_number(r, hole)) {
        compose(m, "Missing noval parameter");
        return nullptr;
    }
    if (!rest_holds(r, slots(nseries))) {
        ShownName shown;
        compose(m, "%d series are more than %s holds", nseries, shown_name(name, shown));
        return nullptr;
    }
    Qel3dData* data = Qel3dDataCreatePoint(nseries, 1, hole, 0);
    if (!data) {
        compose(m, "Can't allocate space for point data");
        return nullptr;
    }
    for (int s = 0; s < nseries; s++) {
        if (!read_series(r, data->point.series[s], s, name, m)) {
            Qel3dDataFree(data, 1);
            return nullptr;
        }
    }
    return data;
}

struct KindReader {
    const char* keyword;
    Qel3dData* (*read)(Reader& r, const char* name, Message& m);
};

const KindReader kKindReaders[] = {
    { "GRID",   read_grid   },  // QEL3D_DATA_GRID
    { "IRGRID", read_irgrid },  // QEL3D_DATA_IRGRID
    { "POINT",  read_point  },  // QEL3D_POINT
};

Qel3dData* parse(Reader& r, const char* name, Message& m)
{
    char keyword[kKeywordSize];
    size_t len;
    if (!read_token(r, keyword, sizeof keyword, len)) {
        ShownName shown;
        compose(m, "File %s is empty??", shown_name(name, shown));
        return nullptr;
    }
    for (const KindReader& k : kKindReaders) {
        if (len == strlen(k.keyword) && memcmp(keyword, k.keyword, len) == 0)
            return k.read(r, name, m);
    }
    compose(m, "Unrecognized graph type %s", keyword);
    return nullptr;
}

// }====

// {==== Files ====

// Reads the whole file; NULL with a message when it cannot be read. The
// buffer (owned by the caller) has `size` bytes. Only regular files are
// read: a device or a pipe could go on without end.
char* read_file(FILE* f, size_t& size, const char* name, Message& m)
{
    ShownName shown;
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        compose(m, "Unable to read %s", shown_name(name, shown));
        return nullptr;
    }
    // room for the whole file and a byte more, to see the end without growing
    size_t cap = (size_t)st.st_size < SIZE_MAX ? (size_t)st.st_size + 1 : SIZE_MAX;
    size = 0;
    char* buf = (char*)malloc(cap);
    while (buf) {
        size += fread(buf + size, 1, cap - size, f);
        if (size < cap)
            break;
        // the file grew while being read
        char* bigger = cap <= SIZE_MAX / 2 ? (char*)realloc(buf, cap * 2) : nullptr;
        if (!bigger) {
            free(buf);
            buf = nullptr;
            break;
        }
        buf = bigger;
        cap *= 2;
    }
    if (!buf) {
        compose(m, "Not enough memory to read %s", shown_name(name, shown));
        return nullptr;
    }
    if (ferror(f)) {
        compose(m, "Unable to read %s", shown_name(name, shown));
        free(buf);
        return nullptr;
    }
    return buf;
}

struct Writer {
    FILE* f;   // borrowed: the temporary file
    bool  ok;  // false after the first failed write; later writes are skipped
};

void put(Writer& w, const char* s)
{
    if (w.ok && fputs(s, w.f) == EOF)
        w.ok = false;
}

void put_number(Writer& w, double v, const char* after)
{
    char buf[64];
    std::to_chars_result res =
        std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::general, kPrecision);
    *res.ptr = '\0';
    put(w, buf);
    put(w, after);
}

void put_int(Writer& w, int v, const char* after)
{
    char buf[16];
    snprintf(buf, sizeof buf, "%d", v);
    put(w, buf);
    put(w, after);
}

// Positions ten to a line, each line begun by a line break.
void put_positions(Writer& w, const double* p, int n)
{
    for (int i = 0; i < n; i++) {
        if (i % kValuesPerLine == 0)
            put(w, "\n");
        put_number(w, p[i], " ");
    }
}

// Rows of values, ten to a line, each row ended by a line break.
void put_rows(Writer& w, double* const* values, int nx, int ny)
{
    for (int i = 0; i < nx; i++) {
        for (int j = 0; j < ny; j++) {
            put_number(w, values[i][j], " ");
            if ((j + 1) % kValuesPerLine == 0)
                put(w, "\n");
        }
        put(w, "\n");
    }
}

// The keyword, sizes and hole value lines both grid layouts begin with.
void put_grid_head(Writer& w, const char* keyword, int nx, int ny, double hole)
{
    put(w, keyword);
    put_int(w, nx, " ");
    put_int(w, ny, "\n");
    put_number(w, hole, "\n");
}

void put_data(Writer& w, const Qel3dData* data)
{
    switch (data->kind) {
    case QEL3D_DATA_GRID: {
        const Qel3dGridData& g = data->grid;
        put_grid_head(w, "GRID ", g.nx, g.ny, g.hole);
        put_number(w, g.xstep, " ");
        put_number(w, g.ystep, "\n");
        put_number(w, g.xorigin, " ");
        put_number(w, g.yorigin, "\n");
        put_rows(w, g.values, g.nx, g.ny);
        break;
    }
    case QEL3D_DATA_IRGRID: {
        const Qel3dIrGridData& g = data->irgrid;
        put_grid_head(w, "IRGRID ", g.nx, g.ny, g.hole);
        put_positions(w, g.x, g.nx);
        put_positions(w, g.y, g.ny);
        put(w, "\n");
        put_rows(w, g.values, g.nx, g.ny);
        break;
    }
    case QEL3D_POINT: {
        const Qel3dPointData& p = data->point;
        put(w, "POINT ");
        put_int(w, p.nseries, "\n");
        put_number(w, p.hole, "\n");
        for (int s = 0; s < p.nseries; s++) {
            put_int(w, p.series[s].npoints, "\n");
            for (int k = 0; k < p.series[s].npoints; k++) {
                const Qel3dTriple& t = p.series[s].points[k];
                put_number(w, t.x, " ");
                put_number(w, t.y, " ");
                put_number(w, t.z, " ");
                put(w, "\n");
            }
        }
        break;
    }
    }
}

// Opens a new file beside `target` for writing; its name goes into `tmp`
// (owned by the caller). It gets the mode an existing target has, else the
// mode a new file would get. NULL when no such file can be made.
FILE* open_beside(const char* target, char*& tmp)
{
    static unsigned serial;  // keeps names unique within the process
    size_t cap = strlen(target) + 48;
    tmp = (char*)malloc(cap);
    if (!tmp)
        return nullptr;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; attempt++) {
        snprintf(tmp, cap, "%s.tmp%ld-%u", target, (long)getpid(), serial++);
        fd = open(tmp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        free(tmp);
        tmp = nullptr;
        return nullptr;
    }
    struct stat st;
    if (stat(target, &st) == 0 && S_ISREG(st.st_mode))
        fchmod(fd, st.st_mode & 07777);
    FILE* f = fdopen(fd, "w");
    if (!f) {
        close(fd);
        unlink(tmp);
        free(tmp);
        tmp = nullptr;
    }
    return f;
}

// Writes the data set to `path` by way of a temporary file; false when any
// step failed, in which case the temporary file is gone and `path` untouched.
bool write_file(const Qel3dData* data, const char* path)
{
    // a link stays a link: the file it points at is the one replaced
    char* real = realpath(path, nullptr);
    const char* target = real ? real : path;
    char* tmp = nullptr;
    FILE* f = open_beside(target, tmp);
    bool ok = false;
    if (f) {
        Writer w = { f, true };
        put_data(w, data);
        ok = w.ok && fflush(f) == 0 && fsync(fileno(f)) == 0;
        ok = fclose(f) == 0 && ok;
        ok = ok && rename(tmp, target) == 0;
        if (!ok)
            unlink(tmp);
    }
    free(tmp);
    free(real);
    return ok;
}

// The name files are opened by ("$NAME" components expanded); NULL when it
// would not fit, as a cut name would be another file's.
const char* file_path(const char* filename)
{
    return expand_path(filename);
}

// }====

}  // namespace

Qel3dData* data_parse(const char* bytes, size_t size, const char* name, char* message,
                      size_t message_size)
{
    Reader r = { bytes, size, 0 };
    Message m;
    m.text[0] = '\0';
    Qel3dData* data = parse(r, name ? name : "", m);
    if (!data)
        deliver(m.text, message, message_size);
    return data;
}

Qel3dData* Qel3dDataLoad(const char* filename, char* message, size_t message_size)
{
    Message m;
    if (!filename) {
        deliver("Filename is NULL", message, message_size);
        return nullptr;
    }
    const char* path = *filename ? file_path(filename) : nullptr;
    FILE* f = path ? fopen(path, "r") : nullptr;
    if (!f) {
        ShownName shown;
        compose(m, "Unable to open %s", shown_name(filename, shown));
        deliver(m.text, message, message_size);
        return nullptr;
    }
    size_t size = 0;
    char* bytes = read_file(f, size, filename, m);
    fclose(f);
    if (!bytes) {
        deliver(m.text, message, message_size);
        return nullptr;
    }
    Qel3dData* data = data_parse(bytes, size, filename, message, message_size);
    free(bytes);
    return data;
}

int Qel3dDataSave(const Qel3dData* data, const char* filename, char* message,
                  size_t message_size)
{
    Message m;
    if (!data) {
        deliver("No data set to save", message, message_size);
        return 0;
    }
    if (data->kind < QEL3D_DATA_GRID || data->kind > QEL3D_POINT) {
        compose(m, "Unrecognized Qel3d Data type %d", data->kind);
        deliver(m.text, message, message_size);
        return 0;
    }
    if (!data_arrays_present(data)) {
        deliver("Data set has missing arrays", message, message_size);
        return 0;
    }
    if (!filename) {
        deliver("Filename is NULL", message, message_size);
        return 0;
    }
    const char* path = *filename ? file_path(filename) : nullptr;
    if (!path || !write_file(data, path)) {
        ShownName shown;
        compose(m, "Unable to write to %s", shown_name(filename, shown));
        deliver(m.text, message, message_size);
        return 0;
    }
    return 1;
}
