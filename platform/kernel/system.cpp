// system.cpp - what the platform says about itself: its version and its
// Windows and system folders (GetVersionExA, GetWindowsDirectoryA,
// GetSystemDirectoryA).
//
// The folders come from the environment (QEL3D_WINDOWS_DIR,
// QEL3D_SYSTEM_DIR), so that a host or a test can point them at a tree of
// its own; without them there are none, and callers that look for files
// there (help files) find nothing.
#include "kernel/kernel_p.h"

#include <cstdlib>
#include <cstring>

using namespace plat;

namespace {

UINT folder_from(const char* variable, LPSTR buf, UINT size)
{
    const char* v = std::getenv(variable);
    if (!v || !*v)
        return kernel_fail(ERROR_FILE_NOT_FOUND, UINT(0));
    size_t n = std::strlen(v);
    SetLastError(NO_ERROR);
    if (!buf || n + 1 > size)
        return static_cast<UINT>(n + 1);
    std::memcpy(buf, v, n + 1);
    return static_cast<UINT>(n);
}

}  // namespace

BOOL GetVersionExA(LPOSVERSIONINFOA info)
{
    if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA))
        return kernel_fail(ERROR_INVALID_PARAMETER, FALSE);
    info->dwMajorVersion = 10;
    info->dwMinorVersion = 0;
    info->dwBuildNumber = 19041;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    info->szCSDVersion[0] = 0;
    SetLastError(NO_ERROR);
    return TRUE;
}

UINT GetWindowsDirectoryA(LPSTR buf, UINT size) { return folder_from("QEL3D_WINDOWS_DIR", buf, size); }
UINT GetSystemDirectoryA(LPSTR buf, UINT size) { return folder_from("QEL3D_SYSTEM_DIR", buf, size); }
