// kernel_p.h - the kernel objects behind the handles, and the helpers the
// kernel files share. Private to platform/kernel.
//
// One table holds every memory block, file and module. A handle value is
//   1 << 46 | generation << 24 | slot << 4 | kind << 1 | 1
// so it is odd (never the address of a fixed memory block, which is at
// least 2-aligned) and far above 2^32 (never a graphics handle). A slot's
// generation moves on when its object goes, so old handles turn stale.
#pragma once

#include "platform/kernel.h"

#include <cstdint>
#include <string>

namespace plat {

enum class KKind : uint8_t { None, Memory, File, Module };

struct KernelObject {
    KKind    kind;
    void*    handle = nullptr;   // current handle value; null until registered
    explicit KernelObject(KKind k) : kind(k) {}
    virtual ~KernelObject() = default;
};

// Registers `o` (the table takes ownership) and answers its handle, or
// null when the table is full (then `o` is deleted).
void*         khandle_new(KernelObject* o);
KernelObject* khandle_get(const void* h, KKind k);   // null when stale or of another kind
void          khandle_free(KernelObject* o);         // stales the handle, deletes o
int           khandle_count(KKind k);                // live objects of a kind
template <class T> T* khandle_as(const void* h, KKind k) { return static_cast<T*>(khandle_get(h, k)); }

// Sets the last error and returns `r`: the one place a failing kernel call
// passes through (a breakpoint here finds where a failure starts).
template <class R> R kernel_fail(DWORD error, R r)
{
    SetLastError(error);
    return r;
}

// The error code for an errno of a failed file operation; `writing` picks
// ERROR_WRITE_FAULT over ERROR_READ_FAULT for otherwise unknown faults.
DWORD error_from_errno(int err, bool writing);
// ERROR_PATH_NOT_FOUND when the folder of `path` does not exist, else
// ERROR_FILE_NOT_FOUND: POSIX says ENOENT for both.
DWORD error_for_missing(const std::string& path);
// `path` with '\' turned into '/'.
std::string native_path(const char* path);

// Reads a whole regular file of at most `limit` bytes that begins with
// `magic` (none: any). False with the error code set when it cannot be
// opened, is not a regular file, fails to read, or is too big or begins
// otherwise (ERROR_BAD_FORMAT).
bool read_whole_file(const std::string& path, size_t limit, std::string* out, const char* magic = nullptr);

}  // namespace plat
