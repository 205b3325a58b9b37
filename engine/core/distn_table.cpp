// distn_table.cpp - distribution tables and the contour levels file.
//
// A table is {count, values}; a valid one is consistent and finite, and one
// kept by a graph is also sorted with no two equal values. The levels file
// holds one value per line after a "!" header; reading keeps nothing of a
// file that has a bad line, writing replaces the file only as a whole.
#include "core/contour.h"

#include "core/contour_files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// NaN orders after every number so that std::sort sees a strict weak order
// even for a table nobody validated.
bool value_less(double a, double b)
{
    return a < b || (!std::isnan(a) && std::isnan(b));
}

bool value_same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

Qel3dDistnTable* new_empty_table()
{
    return (Qel3dDistnTable*)calloc(1, sizeof(Qel3dDistnTable));
}

// Appends one value, growing the array by doubling (capacity is implied:
// the next power of two at or above count). false when memory runs out.
bool append_value(Qel3dDistnTable* table, double v)
{
    int n = table->count;
    if ((n & (n - 1)) == 0) {
        if (n > (1 << 29))
            return false;
        size_t cap = n == 0 ? 1 : (size_t)n * 2;
        double* grown = (double*)realloc(table->values, cap * sizeof(double));
        if (!grown)
            return false;
        table->values = grown;
    }
    table->values[n] = v;
    table->count = n + 1;
    return true;
}

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

// A line with no number: true when it is nothing but blanks or a comment
// after blanks, which the file may hold anywhere.
bool ignorable_line(const std::string& line)
{
    size_t i = 0;
    while (i < line.size() && blank(line[i]))
        i++;
    return i == line.size() || line[i] == '!';
}

enum class LineResult { Skip, Value, Bad };

// One data line of the levels file: a number after optional white space,
// anything after it ignored (as the "%lf" conversion reads it).
LineResult parse_level_line(const std::string& line, double* value)
{
    const char* s = line.c_str();
    while (*s && strchr(" \t\n\v\f\r", *s))
        s++;
    char* end;
    double v = c_strtod(s, &end);
    if (end == s)
        return ignorable_line(line) ? LineResult::Skip : LineResult::Bad;
    // Levels are ordered and printed; NaN and infinities are neither.
    if (!std::isfinite(v))
        return LineResult::Bad;
    *value = v;
    return LineResult::Value;
}

void write_levels(Qel3dTextWriter* w, const void* data)
{
    const Qel3dDistnTable* table = (const Qel3dDistnTable*)data;
    for (int i = 0; i < table->count; i++)
        text_writer_printf(w, "%lg\n", table->values[i]);
}

const char no_table_space[] = "Can't allocate space for distribution table";
const char bad_line[] = "Invalid dataline encountered for distribution table";

} // namespace

int distn_table_valid(const Qel3dDistnTable* table)
{
    if (!table)
        return 0;
    if (table->count == 0)
        return table->values == nullptr;
    if (table->count < 0 || !table->values)
        return 0;
    for (int i = 0; i < table->count; i++)
        if (!std::isfinite(table->values[i]))
            return 0;
    return 1;
}

Qel3dDistnTable* copy_distn_table(const Qel3dDistnTable* table, int sort)
{
    if (!table || table->count < 0 || (table->count > 0 && !table->values))
        return nullptr;
    Qel3dDistnTable* copy = new_empty_table();
    if (!copy)
        return nullptr;
    if (table->count > 0) {
        copy->values = (double*)malloc((size_t)table->count * sizeof(double));
        if (!copy->values) {
            free(copy);
            return nullptr;
        }
        memcpy(copy->values, table->values, (size_t)table->count * sizeof(double));
        copy->count = table->count;
    }
    if (sort)
        sort_distn_table(copy);
    return copy;
}

void sort_distn_table(Qel3dDistnTable* table)
{
    if (!table || !table->values || table->count < 2)
        return;
    double* v = table->values;
    std::sort(v, v + table->count, value_less);
    int n = (int)(std::unique(v, v + table->count, value_same) - v);
    if (n < table->count) {
        // Shrinking cannot lose data; keep the old block if realloc refuses.
        if (double* shrunk = (double*)realloc(v, (size_t)n * sizeof(double)))
            table->values = shrunk;
        table->count = n;
    }
}

void free_distn_table(Qel3dDistnTable* table)
{
    if (!table)
        return;
    free(table->values);
    free(table);
}

Qel3dDistnTable* read_distn_table(const char* file_name, char* message, size_t message_size)
{
    FILE* f = open_contour_file(file_name, "Unable to read distribution table from %s\n", message, message_size);
    if (!f)
        return nullptr;
    Qel3dDistnTable* table = new_empty_table();
    const char* failure = table ? nullptr : no_table_space;
    std::string line;
    int got;
    while (!failure && (got = read_text_line(f, line)) != 0) {
        if (got < 0) {
            fclose(f);
            free_distn_table(table);
            file_message(message, message_size, "Unable to read distribution table from %s\n",
                         file_name);
            return nullptr;
        }
        if (line.empty() || line[0] == '!')
            continue;
        double v;
        switch (parse_level_line(line, &v)) {
        case LineResult::Skip:
            break;
        case LineResult::Bad:
            failure = bad_line;
            break;
        case LineResult::Value:
            if (!append_value(table, v))
                failure = no_table_space;
            break;
        }
    }
    fclose(f);
    if (failure) {
        free_distn_table(table);
        file_message(message, message_size, "%s", failure);
        return nullptr;
    }
    sort_distn_table(table);
    return table;
}

int write_distn_table(const Qel3dDistnTable* table, const char* file_name, char* message,
                      size_t message_size)
{
    if (message && message_size > 0)
        message[0] = '\0';
    if (!table)
        return 0;
    if (!distn_table_valid(table)) {
        file_message(message, message_size, "Corrupted distn table: Not written to %s",
                     file_name ? file_name : "(null)");
        return 0;
    }
    return write_contour_file(file_name, "Contour Levels", message, message_size,
                              write_levels, table);
}
