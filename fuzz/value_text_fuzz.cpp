// value_text_fuzz.cpp - libFuzzer target for the text forms of resource
// values (the readers of every type but the three that name a file, which
// have fuzzers of their own).
//
// The first byte picks the type, the rest is the text. A value that reads
// is written, and the written text must read back to a value that is
// written the same way again: the writers' promise to the readers.
#include "engine/qel3d_names.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum Slot { Int, Real, Pointer };   // what the type's slot holds

struct Type {
    int  type;
    Slot slot;
};
const Type kTypes[] = {
    { 1, Int },  { 2, Int },  { 4, Int },      { 7, Real },     { 10, Int },     { 11, Int },
    { 12, Int }, { 13, Int }, { 14, Pointer }, { 15, Pointer }, { 16, Pointer }, { 17, Int },
    { 18, Pointer }, { 19, Pointer }, { 20, Pointer },
};
constexpr int kEnumTypes = 64;   // enumerations: 64 up to 127, where they exist

union Value {
    int    i;
    double d;
    void*  p;
};

void free_value(const Type& t, Value* v)
{
    if (t.slot == Pointer)
        Qel3dFreeValueText(t.type, v->p);
}

// The text the type writes for `v`, or false when it writes none.
bool written(const Type& t, const Value& v, std::string* out)
{
    char* text = nullptr;
    if (Qel3dWriteValueText(t.type, &text, &v) < 0)
        return false;
    *out = text;
    free(text);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    size_t pick = data[0], known = sizeof kTypes / sizeof kTypes[0];
    Type t = pick < known ? kTypes[pick] : Type{ kEnumTypes + (int)((pick - known) % 64), Int };
    std::string text((const char*)data + 1, size - 1);
    Value v{};
    if (Qel3dReadValueText(t.type, text.c_str(), &v, 0) == 0)
        return 0;
    std::string first, second;
    if (written(t, v, &first)) {
        Value back{};
        if (Qel3dReadValueText(t.type, first.c_str(), &back, 0) == 0) {
            std::fprintf(stderr, "type %d: written text does not read back: [%s]\n", t.type, first.c_str());
            std::abort();
        }
        if (!written(t, back, &second) || second != first) {
            std::fprintf(stderr, "type %d: [%s] reads back as [%s]\n", t.type, first.c_str(), second.c_str());
            std::abort();
        }
        free_value(t, &back);
    }
    free_value(t, &v);
    return 0;
}
