// data_reader_fuzz.cpp - libFuzzer target for the data-file reader.
//
// Feeds arbitrary bytes to the in-memory reader and walks whatever data set
// comes back (copy, edit, free), so that a count the reader let through
// without the arrays to match would show up as an out-of-bounds access.
// The message capacity varies with the input to exercise the truncation.

#include "engine/qel3d_data.h"

#include "core/datafile_p.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    char message[304];
    size_t capacity = size % sizeof message;
    Qel3dData* data = data_parse((const char*)bytes, size, "fuzz.dat", message, capacity);
    if (!data)
        return 0;
    Qel3dData* copy = Qel3dDataCopy(data);
    Qel3dDataUpdateDataValue(copy, 0.0, 1.0);
    Qel3dDataFree(copy, 1);
    Qel3dDataFree(data, 1);
    return 0;
}
