// kernel_test_util.h - scratch paths and module fixtures shared by the
// kernel tests.
#pragma once

#include "platform/kernel.h"
#include "platform/kernel_module.h"
#include "common/temp_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

inline std::string kernel_tmp_dir() { return test_temp_dir(); }

// A scratch path of the running test.
inline std::string kernel_tmp(const std::string& name) { return kernel_tmp_dir() + "/kernel_" + name; }

// A module with a few strings and US English version information.
inline PlatformModuleDesc kernel_sample_module()
{
    PlatformModuleDesc d;
    d.strings[1] = "one";
    d.strings[6000] = "probe";
    d.strings[6001] = "Linear distribution";
    d.strings[65535] = "last id";
    d.has_version = true;
    d.fixed.dwFileVersionMS = 0x00080000;   // 8.0
    d.fixed.dwFileVersionLS = 0x00070001;   // .7.1
    d.fixed.dwProductVersionMS = 0x00080000;
    d.fixed.dwProductVersionLS = 0x00070000;
    d.fixed.dwFileType = VFT_DLL;
    d.version_strings = {
        { "040904E4", "ProductName", "Sample Chart" },
        { "040904E4", "ProductVersion", "8.0.7" },
        { "040904E4", "LegalCopyright", "Copyright sample" },
        { "040704E4", "ProductName", "Beispiel" },
    };
    return d;
}

inline void kernel_write_module(const std::string& path, const PlatformModuleDesc& d)
{
    std::string error;
    ASSERT_TRUE(platform_write_module(path.c_str(), d, &error)) << error;
}

// Writes raw bytes as a file.
inline void kernel_write_bytes(const std::string& path, const std::string& bytes)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE) << path;
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(f, bytes.data(), (DWORD)bytes.size(), &n, nullptr));
    ASSERT_TRUE(CloseHandle(f));
}
