// contour_styles_fuzz.cpp - libFuzzer target for the reader of contour-style
// files (.sty): the input read as a file, and what reads written out and
// read back.
#include "engine/qel3d.h"

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_read_write_read(data, size, "style file", Qel3dReadContourStyles, Qel3dWriteContourStyles,
                         Qel3dFreeContourStyles);
    return 0;
}
