// framework_test_util.h - scratch files and an allocation probe for the
// framework tests.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace fwtest {

// A scratch path unique to this process and the running test.
inline std::string temp_path(const std::string& name)
{
    const char* dir = std::getenv("QEL3D_TEST_TMP");
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    std::string test = t ? std::string(t->test_suite_name()) + "." + t->name() : "none";
    for (char& c : test)
        if (c == '/')
            c = '_';
    return std::string(dir ? dir : QEL3D_TEST_TMP) + "/fw" + std::to_string(getpid()) + "_" + test + "_" + name;
}

// The largest single operator-new request since the probe was armed
// (framework_test_util.cpp replaces the global operator new).
void   arm_allocation_probe();
size_t largest_allocation();

// Raw bytes from a string literal that may hold zeros.
template <size_t N> std::string bytes(const char (&s)[N]) { return std::string(s, N - 1); }

}  // namespace fwtest
