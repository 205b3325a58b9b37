// contour_styles.cpp - contour styles, the built-in ramp and the styles file.
//
// A style list is a NULL-terminated array of pointers to separately owned
// styles; copies are deep. Levels and bands reach a style through the
// scaled index, so a list of any length serves any number of levels: band
// 0 takes the first style and the band above the last level the last one.
// The styles file holds one line per style, "fill line width pattern",
// colours by name where the colour table has them, else "#rrggbb".
#include "core/contour.h"

#include "core/contour_files.h"
#include "core/graph.h"
#include "core/graph_ops.h"
#include "core/messages.h"
#include "core/names.h"
#include "engine/qel3d_names.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// {==== built-in ramp

struct BuiltinStyles {
    Qel3dContourStyle  styles[QEL3D_DEFAULT_CONTOUR_STYLES];
    Qel3dContourStyle* list[QEL3D_DEFAULT_CONTOUR_STYLES + 1];  // NULL-terminated

    BuiltinStyles()
    {
        for (int i = 0; i < QEL3D_DEFAULT_CONTOUR_STYLES; i++) {
            styles[i] = { qel3d_contour_ramp[i], 0x000000, 1, QEL3D_LPAT_SOLID };
            list[i] = &styles[i];
        }
        list[QEL3D_DEFAULT_CONTOUR_STYLES] = nullptr;
    }
};

// }====

// {==== styles file

// Longest field of a style line; a longer one fails the line.
const size_t field_max = 111;

bool space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Next blank-separated field, as a "%s" conversion takes it. false when
// the line has no further field or the field is longer than field_max.
bool next_field(const char*& s, std::string& field)
{
    while (*s && space(*s))
        s++;
    const char* start = s;
    while (*s && !space(*s))
        s++;
    field.assign(start, s);
    return !field.empty() && field.size() <= field_max;
}

// The width field: an optionally signed decimal int at the start of the
// remaining text, as "%d" takes it (so "2Dotted" is width 2, pattern
// Dotted). false without digits or when it overflows an int.
bool next_int(const char*& s, int* value)
{
    while (*s && space(*s))
        s++;
    const char* start = s;
    if (*s == '+' || *s == '-')
        s++;
    if (*s < '0' || *s > '9')
        return false;
    errno = 0;
    char* end;
    long v = strtol(start, &end, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    s = end;
    *value = (int)v;
    return true;
}

// How a style line was taken: read, empty, or refused and why.
enum class StyleLine { Read, Empty, NotEnoughFields, UnknownColor, UnknownPattern };

StyleLine parse_style_line(const std::string& line, Qel3dContourStyle* style,
                           std::string* bad_token)
{
    const char* s = line.c_str();
    std::string fill, edge, pattern;
    const char* probe = s;
    while (*probe && space(*probe))
        probe++;
    if (!*probe)
        return StyleLine::Empty;
    int width;
    if (!next_field(s, fill) || !next_field(s, edge) || !next_int(s, &width)
        || !next_field(s, pattern))
        return StyleLine::NotEnoughFields;
    const std::string* colours[2] = { &fill, &edge };
    int values[2];
    for (int c = 0; c < 2; c++) {
        if (!Qel3dNameToColor(colours[c]->c_str(), &values[c])) {
            *bad_token = *colours[c];
            return StyleLine::UnknownColor;
        }
    }
    int pat;
    if (find_enum_name(pattern.c_str(), line_pattern_names(), &pat) < 0) {
        *bad_token = pattern;
        return StyleLine::UnknownPattern;
    }
    *style = { values[0], values[1], width, pat };
    return StyleLine::Read;
}

// Appends a copy of style to the NULL-terminated list of count styles.
bool append_style(Qel3dContourStyle*** list, int count, const Qel3dContourStyle& style)
{
    Qel3dContourStyle* copy = (Qel3dContourStyle*)malloc(sizeof *copy);
    if (!copy)
        return false;
    *copy = style;
    Qel3dContourStyle** grown =
        (Qel3dContourStyle**)realloc(*list, (size_t)(count + 2) * sizeof(Qel3dContourStyle*));
    if (!grown) {
        free(copy);
        return false;
    }
    grown[count] = copy;
    grown[count + 1] = nullptr;
    *list = grown;
    return true;
}

// Colour text of the styles file: the table name, else "#rrggbb".
const char* color_text(int color, char* hex)
{
    const char* name = Qel3dColorToName(color);
    return name[0] ? name : Qel3dColorToHex(color, hex);
}

// Internal name of a pattern value, NULL when the value has none.
const char* pattern_name(int pattern)
{
    const Qel3dEnumName* e = find_enum_value(pattern, line_pattern_names());
    return e->value == pattern ? e->name : nullptr;
}

void write_styles(Qel3dTextWriter* w, const void* data)
{
    for (Qel3dContourStyle* const* s = (Qel3dContourStyle* const*)data; *s; s++) {
        char fill_hex[8], line_hex[8];
        text_writer_printf(w, "%s %s %d %s\n", color_text((*s)->fill_color, fill_hex),
                           color_text((*s)->line_color, line_hex), (*s)->line_width,
                           pattern_name((*s)->line_pattern));
    }
}

// }====

// The record get_cstyle answers in; the next call overwrites it.
Qel3dContourStyle cstyle_answer;

int style_count(const Qel3dGraph* graph)
{
    return graph->contour_styles ? graph->contour_style_count : 0;
}

// List position of a level/band index (scaled) or a position (unscaled);
// -1 when out of range.
int style_position(const Qel3dGraph* graph, int index, int scaled)
{
    int count = style_count(graph);
    if (scaled) {
        int levels = graph->contour.level_count;
        if (index < 0 || index > levels)
            return -1;
        return contour_style_index(index, levels, count);
    }
    return (index < 0 || index >= count) ? -1 : index;
}

bool shows_zones(const Qel3dGraph* graph)
{
    return graph->draw_zones || ((graph->project_zmin | graph->project_zmax) & 2);
}

bool shows_lines(const Qel3dGraph* graph)
{
    return graph->draw_contours || ((graph->project_zmin | graph->project_zmax) & 1);
}

} // namespace

// The object model compares styles with these values too, so they are one
// table; ten per line.
const int qel3d_contour_ramp[QEL3D_DEFAULT_CONTOUR_STYLES] = {
    0xFF0000, 0xFF0800, 0xFF1100, 0xFF1A00, 0xFF2200, 0xFF2B00, 0xFF3400, 0xFF3D00, 0xFF4500, 0xFF4E00,  // 0
    0xFF5700, 0xFF5F00, 0xFF6800, 0xFF7100, 0xFF7A00, 0xFF8200, 0xFF8B00, 0xFF9400, 0xFF9C00, 0xFFA500,  // 10
    0xFFAE00, 0xFFB700, 0xFFBF00, 0xFFC800, 0xFFD100, 0xFFD900, 0xFFE200, 0xFFEB00, 0xFFF400, 0xFFFC00,  // 20
    0xFFFF00, 0xE9FF00, 0xD2FF00, 0xBCFF00, 0xA6FF00, 0x8FFF00, 0x79FF00, 0x62FF00, 0x4CFF00, 0x35FF00,  // 30
    0x1FFF00, 0x09FF00, 0x09FF08, 0x09FF11, 0x09FF19, 0x09FF22, 0x09FF2A, 0x09FF33, 0x09FF3B, 0x09FF44,  // 40
    0x09FF4D, 0x09FF55, 0x09FF5E, 0x09FF66, 0x09FF6F, 0x09FF77, 0x09FF80, 0x09FF88, 0x09FF91, 0x09FF9A,  // 50
    0x09FFA2, 0x09FFAB, 0x09FFB3, 0x09FFBC, 0x09FFC4, 0x09FFCD, 0x09FFD5, 0x09FFDE, 0x09FFE6, 0x09FFEF,  // 60
    0x09FFF8, 0x09FFFF, 0x09F7FF, 0x09EEFF, 0x09E5FF, 0x09DDFF, 0x09D4FF, 0x09CBFF, 0x09C2FF, 0x09BAFF,  // 70
    0x09B1FF, 0x09A8FF, 0x099FFF, 0x0997FF, 0x098EFF, 0x0985FF, 0x097DFF, 0x0974FF, 0x096BFF, 0x0962FF,  // 80
    0x095AFF, 0x0951FF, 0x0948FF, 0x0940FF, 0x0937FF, 0x092EFF, 0x0925FF, 0x091DFF, 0x0914FF, 0x090BFF,  // 90
};

Qel3dContourStyle* const* builtin_contour_styles()
{
    static const BuiltinStyles builtin;
    return builtin.list;
}

Qel3dContourStyle** copy_contour_styles(Qel3dContourStyle* const* list, int* count)
{
    *count = 0;
    if (!list)
        return nullptr;
    int n = 0;
    while (list[n])
        n++;
    Qel3dContourStyle** copy =
        (Qel3dContourStyle**)calloc((size_t)n + 1, sizeof(Qel3dContourStyle*));
    if (!copy)
        return nullptr;
    for (int i = 0; i < n; i++) {
        copy[i] = (Qel3dContourStyle*)malloc(sizeof(Qel3dContourStyle));
        if (!copy[i]) {
            free_contour_styles(copy);
            return nullptr;
        }
        *copy[i] = *list[i];
    }
    *count = n;
    return copy;
}

void free_contour_styles(Qel3dContourStyle** list)
{
    if (!list)
        return;
    for (Qel3dContourStyle** p = list; *p; p++)
        free(*p);
    free(list);
}

int contour_style_index(int k, int level_count, int style_count)
{
    if (level_count <= 0 || style_count <= 0)
        return 0;
    float scaled = (float)(style_count - 1) * (float)k / (float)level_count;
    int index = (int)(scaled + 0.5f);
    return index < 0 ? 0 : (index >= style_count ? style_count - 1 : index);
}

void default_contour_styles(Qel3dGraph* graph)
{
    if (graph)
        set_contour_styles(graph, builtin_contour_styles());
}

Qel3dContourStyle* get_cstyle(Qel3dGraph* graph, int index, int scaled)
{
    if (!graph || !graph->contour_styles)
        return nullptr;
    int pos = style_position(graph, index, scaled);
    if (pos < 0) {
        report_message(graph, "QEL/3d: Bad index %d to get_cstyle.\n", index);
        report_message(graph, "        Attempt to get style failed.\n");
        return nullptr;
    }
    cstyle_answer = *graph->contour_styles[pos];
    return &cstyle_answer;
}

void set_cstyle(Qel3dGraph* graph, int index, const Qel3dContourStyle* style, int scaled)
{
    if (!graph || !graph->contour_styles)
        return;
    if (!style) {
        report_message(graph, "QEL/3d: NULL cstyle passed to set_cstyle.\n");
        report_message(graph, "        Attempt to change style failed.\n");
        return;
    }
    int pos = style_position(graph, index, scaled);
    if (pos < 0) {
        report_message(graph, "QEL/3d: Bad index %d to set_cstyle.\n", index);
        report_message(graph, "        Attempt to change style failed.\n");
        return;
    }
    Qel3dContourStyle* stored = graph->contour_styles[pos];
    if (stored == style)
        return;
    bool fill_changed = stored->fill_color != style->fill_color;
    bool line_changed = stored->line_color != style->line_color
                        || stored->line_width != style->line_width
                        || stored->line_pattern != style->line_pattern;
    *stored = *style;
    if (!graph->drawn_once)
        return;
    if ((fill_changed && shows_zones(graph)) || (line_changed && shows_lines(graph)))
        graph->changed |= QEL3D_CHANGED_ALL;
}

Qel3dContourStyle** read_contour_styles(const char* file_name, char* message,
                                        size_t message_size)
{
    FILE* f = open_contour_file(file_name, "Unable to read data from %s\n", message, message_size);
    if (!f)
        return nullptr;
    Qel3dContourStyle** list = nullptr;
    int count = 0;
    std::string line, bad;
    int got, number = 0;
    bool ok = true;
    while (ok && (got = read_text_line(f, line)) != 0) {
        number++;
        if (got < 0) {
            file_message(message, message_size, "Unable to read data from %s\n", file_name);
            ok = false;
            break;
        }
        if (line.empty() || line[0] == '!')
            continue;
        Qel3dContourStyle style;
        switch (parse_style_line(line, &style, &bad)) {
        case StyleLine::Empty:
            break;
        case StyleLine::NotEnoughFields:
            file_message(message, message_size, "Error on line %d of file %s - not enough fields",
                         number, file_name);
            ok = false;
            break;
        case StyleLine::UnknownColor:
            file_message(message, message_size, "Error on line %d of file %s - unknown colour %s",
                         number, file_name, bad.c_str());
            ok = false;
            break;
        case StyleLine::UnknownPattern:
            file_message(message, message_size, "Error on line %d of file %s - unknown pattern %s",
                         number, file_name, bad.c_str());
            ok = false;
            break;
        case StyleLine::Read:
            if (!append_style(&list, count, style)) {
                file_message(message, message_size,
                             "Unable to allocate memory for contour styles.\n");
                ok = false;
            } else {
                count++;
            }
            break;
        }
    }
    fclose(f);
    if (!ok) {
        free_contour_styles(list);
        return nullptr;
    }
    return list;
}

int write_contour_styles(Qel3dContourStyle* const* list, const char* file_name, char* message,
                         size_t message_size)
{
    if (message && message_size > 0)
        message[0] = '\0';
    if (!list)
        return 0;
    // Every pattern must have a name before the file is touched.
    for (int i = 0; list[i]; i++) {
        if (!pattern_name(list[i]->line_pattern)) {
            file_message(message, message_size, "Cannot format pattern field -> style - %d file - %s",
                         i + 1, file_name ? file_name : "(null)");
            return 0;
        }
    }
    return write_contour_file(file_name, "Contour Styles", message, message_size, write_styles,
                              list);
}
