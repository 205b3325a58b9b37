// datafile_p.h - the data-file reader on bytes in memory.
//
// Qel3dDataLoad reads the whole file and hands it here; the fuzz target and
// tests call it directly. The bytes need no terminator and may hold NULs.
#pragma once

#include "engine/qel3d_data.h"

#include <cstddef>

// Data set parsed from `size` bytes (owned by the caller), or NULL with the
// message delivered as Qel3dDataLoad delivers it. `name` appears only in
// messages.
Qel3dData* data_parse(const char* bytes, size_t size, const char* name, char* message,
                      size_t message_size);
