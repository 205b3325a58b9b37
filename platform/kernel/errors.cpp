// errors.cpp - the calling thread's last error code and the system's
// texts for the codes the layer reports.
#include "platform/kernel.h"

#include <cstring>
#include <iterator>

namespace {
thread_local DWORD last_error = 0;

struct ErrorText {
    DWORD       code;
    const char* text;
};
const ErrorText kTexts[] = {
    { ERROR_SUCCESS,                 "The operation completed successfully." },
    { ERROR_FILE_NOT_FOUND,          "The system cannot find the file specified." },
    { ERROR_PATH_NOT_FOUND,          "The system cannot find the path specified." },
    { ERROR_TOO_MANY_OPEN_FILES,     "The system cannot open the file." },
    { ERROR_ACCESS_DENIED,           "Access is denied." },
    { ERROR_INVALID_HANDLE,          "The handle is invalid." },
    { ERROR_NOT_ENOUGH_MEMORY,       "Not enough memory resources are available to process this command." },
    { ERROR_BAD_FORMAT,              "An attempt was made to load a program with an incorrect format." },
    { ERROR_WRITE_FAULT,             "The system cannot write to the specified device." },
    { ERROR_READ_FAULT,              "The system cannot read from the specified device." },
    { ERROR_GEN_FAILURE,             "A device attached to the system is not functioning." },
    { ERROR_HANDLE_EOF,              "Reached the end of the file." },
    { ERROR_FILE_EXISTS,             "The file exists." },
    { ERROR_INVALID_PARAMETER,       "The parameter is incorrect." },
    { ERROR_DISK_FULL,               "There is not enough space on the disk." },
    { ERROR_CALL_NOT_IMPLEMENTED,    "This function is not supported on this system." },
    { ERROR_INSUFFICIENT_BUFFER,     "The data area passed to a system call is too small." },
    { ERROR_MOD_NOT_FOUND,           "The specified module could not be found." },
    { ERROR_ALREADY_EXISTS,          "Cannot create a file when that file already exists." },
    { ERROR_INVALID_WINDOW_HANDLE,   "Invalid window handle." },
    { ERROR_CLASS_ALREADY_EXISTS,    "Class already exists." },
    { ERROR_CLASS_DOES_NOT_EXIST,    "Class does not exist." },
};
}  // namespace

DWORD GetLastError() { return last_error; }
void SetLastError(DWORD code) { last_error = code; }

DWORD FormatMessageA(DWORD flags, LPCVOID, DWORD id, DWORD, LPSTR buf, DWORD size, void*)
{
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || (flags & ~(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS)) ||
        !buf) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (const ErrorText& t : kTexts) {
        if (t.code != id)
            continue;
        size_t n = std::strlen(t.text);
        if (n + 3 > size) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        std::memcpy(buf, t.text, n);
        std::memcpy(buf + n, "\r\n", 3);
        return (DWORD)(n + 2);
    }
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
}
