// errors.h - automation errors of the control and its objects: the error
// table, the module-wide error base, the one raise path and the turning
// of a caught exception into an HRESULT and a thread error object.
//
// An error code c (vkErrorInvalidIndex 0 to vkErrorSeriesArrayNotOne 15)
// is reported as the 16-bit number n = (error base + c) mod 65536:
//   raised by an object with a control:   status 0x800A0000 | n
//   raised by an object without one:      0x80040200 + n, as the
//                                         exception's 16-bit code
// On both paths a number of 0 still reports a failure (0x80040200 without
// a control, 0x800A0000 with one); no error base turns a raise into
// success. The description is the row's string (at most 255 characters)
// and the help context is that string's id.
//
// The error base is one value for the module, 10000 at load; any
// control's ErrorOffset put changes it for every object of every control
// in the process.
#pragma once

#include "platform/com.h"
#include "platform/framework/cmdtarget.h"

// {==== the error table
struct QelErrorRow {
    int  code;        // the ErrorConstants value
    UINT string_id;   // the description, also the help context
};
// The 16 rows, indexed by code.
const QelErrorRow* qel_error_table(int* count);
// The string id of `code`'s description; 0 for a code outside the table.
UINT qel_error_string(int code);
// }====

// {==== the error base
LONG qel_error_base();
void qel_set_error_base(LONG base);
// The HRESULT an error raised with code `code` reports; `with_control`
// chooses the path (see above).
HRESULT qel_error_hresult(int code, bool with_control);
// }====

// {==== raising
// Raises error `code` (never returns): with a control as the control's
// status code (0x800A0000 | n), without one as the 16-bit code n. The
// framework's IDispatch turns it into DISP_E_EXCEPTION with the details;
// the dual interfaces through qel_dual_handle_exception.
[[noreturn]] void qel_raise_error(int code, bool with_control);
// }====

// {==== the dual interfaces' exception handler
// Call inside catch (...): the HRESULT for the exception in flight, with
// a thread error object set (source interface `source`): a dispatch
// exception gives 0x80040200 + its 16-bit code when that is non-zero,
// else its status code, with its description, help context, help file and
// source; a memory exception E_OUTOFMEMORY and the framework's string
// 0xF10A; any other exception E_UNEXPECTED and string 0xF108. An empty
// help file with a help context becomes the application's help file, an
// empty source the application's name. When no error object can be made
// its failure code is answered and nothing is set.
HRESULT qel_dual_handle_exception(REFIID source) noexcept;
// The framework's strings for the memory and the internal error.
#define QEL_IDS_MEMORY_ERROR   0xF10A
#define QEL_IDS_INTERNAL_ERROR 0xF108
// }====
