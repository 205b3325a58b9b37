// contour_levels_fuzz.cpp - libFuzzer target for the reader of contour-level
// files (.lvl, distribution tables): the input read as a file, and what
// reads written out and read back.
#include "engine/qel3d.h"

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_read_write_read(data, size, "level file", Qel3dReadDistnTable, Qel3dWriteDistnTable,
                         Qel3dFreeDistnTable);
    return 0;
}
