// version.cpp - version information of module files
// (GetFileVersionInfoSizeA, GetFileVersionInfoA, VerQueryValueA).
//
// The version block is the module's version section, copied as it is:
// the module reader checked it, and VerQueryValueA checks it again, since
// it comes back from the caller's memory with only its own size field to
// say how far it reaches.
#include "kernel/kernel_p.h"
#include "kernel/module_p.h"

#include <cstring>

using namespace plat;

namespace {

// Reads the module at `path` and answers its version block, or false with
// the last error set.
bool read_version_block(LPCSTR path, ModuleImage* image)
{
    if (!path)
        return kernel_fail(ERROR_INVALID_PARAMETER, false);
    std::string p = native_path(path);
    if (p.empty())
        return kernel_fail(ERROR_PATH_NOT_FOUND, false);
    if (!module_image_load(p, image))
        return false;
    if (image->version_size == 0)
        return kernel_fail(ERROR_RESOURCE_TYPE_NOT_FOUND, false);
    return true;
}

}  // namespace

DWORD GetFileVersionInfoSizeA(LPCSTR path, LPDWORD handle)
{
    if (handle)
        *handle = 0;
    ModuleImage image;
    if (!read_version_block(path, &image))
        return 0;
    SetLastError(NO_ERROR);
    return image.version_size;
}

BOOL GetFileVersionInfoA(LPCSTR path, DWORD, DWORD size, LPVOID data)
{
    ModuleImage image;
    if (!data)
        return kernel_fail(ERROR_INVALID_PARAMETER, FALSE);
    if (!read_version_block(path, &image))
        return FALSE;
    if (size < image.version_size)
        return kernel_fail(ERROR_INSUFFICIENT_BUFFER, FALSE);
    std::memcpy(data, image.bytes.data() + image.version_offset, image.version_size);
    SetLastError(NO_ERROR);
    return TRUE;
}

BOOL VerQueryValueA(LPCVOID block, LPCSTR sub_block, LPVOID* value, UINT* len)
{
    if (value)
        *value = nullptr;
    if (len)
        *len = 0;
    if (!block || !sub_block || !value || !len)
        return kernel_fail(ERROR_INVALID_PARAMETER, FALSE);
    const auto* p = static_cast<const uint8_t*>(block);
    if (std::memcmp(p, "QVER", 4) != 0 || !version_block_check(p, get_u32(p + 4)))
        return kernel_fail(ERROR_RESOURCE_TYPE_NOT_FOUND, FALSE);
    const void* found = nullptr;
    if (!version_block_query(p, sub_block, &found, len))
        return kernel_fail(ERROR_RESOURCE_TYPE_NOT_FOUND, FALSE);
    // The caller's block, handed back to the caller: writable as it came.
    *value = const_cast<void*>(found);
    return TRUE;
}
