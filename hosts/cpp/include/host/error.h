// error.h - the one error type of the hosts: a failed COM call with what
// the object said about it.
//
// A failure's details come from the EXCEPINFO that IDispatch::Invoke
// fills in (DISP_E_EXCEPTION; its scode, or 0x80040200 + wCode, becomes
// the HRESULT), else from the thread's error object (GetErrorInfo) when
// the call failed without one. The Python host raises the same fields as
// qel3d.ComError.
#pragma once

#include "platform/com.h"

#include <stdexcept>
#include <string>

namespace host {

class ComError : public std::runtime_error {
public:
    ComError(HRESULT hr, std::string description = {}, std::string source = {}, std::string help_file = {},
             DWORD help_context = 0);

    HRESULT     hresult;        // the failure
    std::string description;    // the object's text, UTF-8; may be empty
    std::string source;         // who raised it; may be empty
    std::string help_file;      // may be empty
    DWORD       help_context;   // help topic, 0 for none
};

// Throws ComError for a failed `hr`, with `what` (the call that failed)
// in the message. Details come from the thread's error object when there
// is one (it is taken).
void check(HRESULT hr, const char* what);

// The error for a failed Invoke: from `info` when it returned
// DISP_E_EXCEPTION (the EXCEPINFO's strings are freed), else from the
// thread's error object, else the bare HRESULT.
ComError invoke_error(HRESULT hr, EXCEPINFO* info);

// The text of an HRESULT the layer knows ("DISP_E_MEMBERNOTFOUND"), or
// its hex form.
std::string hresult_name(HRESULT hr);

}  // namespace host
