// environment.cpp - environment variables and temporary files
// (GetEnvironmentVariableA, GetTempPathA, GetTempFileNameA).
//
// The answers follow the platform's size protocol: the length without
// the terminator when the buffer held it, else the size needed with it.
#include "kernel/kernel_p.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

using namespace plat;

namespace {

// Copies `value` when it fits with its terminator; answers the length, or
// the size needed.
DWORD copy_sized(const std::string& value, LPSTR buf, DWORD size)
{
    if (!buf || value.size() + 1 > size)
        return static_cast<DWORD>(value.size() + 1);
    std::memcpy(buf, value.c_str(), value.size() + 1);
    return static_cast<DWORD>(value.size());
}

}  // namespace

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buf, DWORD size)
{
    const char* v = name ? std::getenv(name) : nullptr;
    if (!v)
        return kernel_fail(ERROR_ENVVAR_NOT_FOUND, DWORD(0));
    SetLastError(NO_ERROR);
    return copy_sized(v, buf, size);
}

DWORD GetTempPathA(DWORD size, LPSTR buf)
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = dir && *dir ? dir : "/tmp";
    if (path.back() != '/')
        path.push_back('/');
    SetLastError(NO_ERROR);
    return copy_sized(path, buf, size);
}

UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR buf)
{
    if (!folder || !buf)
        return kernel_fail(ERROR_INVALID_PARAMETER, UINT(0));
    std::string base = native_path(folder);
    if (!base.empty() && base.back() != '/')
        base.push_back('/');
    base.append(prefix ? prefix : "", 0, 3);

    auto name_for = [&](UINT n) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", n & 0xFFFF);
        return base + hex + ".TMP";
    };
    auto give = [&](const std::string& name, UINT n) {
        std::memcpy(buf, name.c_str(), name.size() + 1);
        SetLastError(NO_ERROR);
        return n;
    };
    if (name_for(0xFFFF).size() >= MAX_PATH)
        return kernel_fail(ERROR_FILENAME_EXCED_RANGE, UINT(0));
    if (unique)
        return give(name_for(unique), unique & 0xFFFF);

    // Start somewhere different each time and walk the 16-bit numbers
    // until a new file can be made.
    UINT start = static_cast<UINT>(std::time(nullptr) ^ reinterpret_cast<uintptr_t>(&start)) & 0xFFFF;
    for (UINT i = 0; i < 0xFFFF; i++) {
        UINT n = (start + i) % 0xFFFF + 1;   // 1 .. 0xFFFF: 0 would mean "no number"
        std::string name = name_for(n);
        HANDLE f = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            CloseHandle(f);
            return give(name, n);
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            return 0;   // CreateFileA set the reason (missing folder, no access)
    }
    return kernel_fail(ERROR_FILE_EXISTS, UINT(0));
}

DWORD ExpandEnvironmentStringsA(LPCSTR text, LPSTR out, DWORD size)
{
    if (!text)
        return kernel_fail(ERROR_INVALID_PARAMETER, DWORD(0));
    std::string s;
    for (const char* p = text; *p;) {
        const char* close = *p == '%' ? std::strchr(p + 1, '%') : nullptr;
        if (!close) {
            s.push_back(*p++);
            continue;
        }
        std::string name(p + 1, close);
        const char* v = name.empty() ? nullptr : std::getenv(name.c_str());
        if (v) {
            s += v;
            p = close + 1;
        } else {
            s.push_back(*p++);   // not a variable: the '%' stays, the rest is read on
        }
    }
    SetLastError(NO_ERROR);
    if (out && s.size() + 1 <= size)
        std::memcpy(out, s.c_str(), s.size() + 1);
    return static_cast<DWORD>(s.size() + 1);
}
