// framework_test_util.h - an allocation probe and byte strings for the
// framework tests.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace fwtest {

// The largest single operator-new request since the probe was armed
// (framework_test_util.cpp replaces the global operator new).
void   arm_allocation_probe();
size_t largest_allocation();

// Raw bytes from a string literal that may hold zeros.
template <size_t N> std::string bytes(const char (&s)[N]) { return std::string(s, N - 1); }

}  // namespace fwtest
