// print_p.h - what the context calls ask of the printer module. Private to
// platform/.
#pragma once

#include "dc_p.h"

namespace plat {

// Device capabilities of a printer context that come from the printer
// setting (page size, resolution); false: as any context answers.
bool printer_caps(DC* d, int index, int* value);
// A printer context is going: its job, if any, is abandoned.
void printer_dc_deleted(HDC dc);

}  // namespace plat
