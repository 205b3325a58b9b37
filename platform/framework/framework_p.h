// framework_p.h - helpers shared by the framework's sources. Private to
// platform/.
//
// The framework's 8-bit text is code page 1252; conversion to and from
// UTF-16 is the COM layer's (MultiByteToWideChar and its twin), only the
// case rules are the framework's own.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <string>

struct AFX_MODULE_STATE;

namespace fw {

// The process's own module state (what runs outside every module's):
// objects that belong to no module, such as temporary window objects.
AFX_MODULE_STATE* process_module_state();

// Case mapping of code page 1252 (letters only; everything else unchanged).
unsigned char fold_lower(unsigned char c);
unsigned char fold_upper(unsigned char c);

}  // namespace fw
