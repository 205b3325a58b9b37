// version_info.cpp - the version information of a module, for an About
// page.
//
// The numbers come from the fixed file information, the texts from the
// US English / Windows Latin-1 string table. The record is filled only
// when everything could be read and copied: on failure it stays untouched.
#include "engine/qel3d.h"
#include "engine/qel3d_util.h"

#include "platform/kernel.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* const string_names[4] = { "ProductName", "ProductVersion", "LegalCopyright",
                                      "LegalCopyright2" };

// A copy of the named string of the block, "" when it has none.
char* query_string(const void* block, const char* name)
{
    char path[96];
    strcpy(path, "\\StringFileInfo\\040904E4\\");
    strcat(path, name);
    void* value = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(block, path, &value, &len) || !value)
        return str_dup("");
    return str_dup((const char*)value);
}

}  // namespace

int Qel3dGetVersionInfo(HINSTANCE module, Qel3dVersionInfo* info)
{
    if (!info)
        return 0;
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(module, path, sizeof path);
    if (n == 0 || n >= sizeof path - 1)
        return 0;
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    if (size == 0)
        return 0;
    void* block = malloc(size);
    if (!block)
        return 0;
    int ok = 0;
    void* fixed_value = nullptr;
    UINT fixed_len = 0;
    if (GetFileVersionInfoA(path, handle, size, block) &&
        VerQueryValueA(block, "\\", &fixed_value, &fixed_len) && fixed_value &&
        fixed_len >= sizeof(VS_FIXEDFILEINFO)) {
        VS_FIXEDFILEINFO fixed;
        memcpy(&fixed, fixed_value, sizeof fixed);
        char* texts[4];
        bool copied = true;
        for (int i = 0; i < 4; i++) {
            texts[i] = query_string(block, string_names[i]);
            copied = copied && texts[i];
        }
        if (copied) {
            info->major = HIWORD(fixed.dwFileVersionMS);
            info->minor = LOWORD(fixed.dwFileVersionMS);
            info->build = HIWORD(fixed.dwFileVersionLS);
            info->revision = LOWORD(fixed.dwFileVersionLS);
            info->product_name = texts[0];
            info->product_version = texts[1];
            info->legal_copyright = texts[2];
            info->legal_copyright2 = texts[3];
            ok = 1;
        } else {
            for (char* t : texts)
                free(t);
        }
    }
    free(block);
    return ok;
}

void Qel3dFreeVersionInfo(Qel3dVersionInfo* info)
{
    if (!info)
        return;
    char** texts[] = { &info->product_name, &info->product_version, &info->legal_copyright,
                       &info->legal_copyright2 };
    for (char** t : texts) {
        free(*t);
        *t = nullptr;
    }
}
