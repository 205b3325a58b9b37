// test_module.h - what the framework's test module and the tests that
// load it agree on.
#pragma once

#include "platform/com.h"

inline constexpr CLSID kCounterClsid = { 0x5D2C7B31, 0x1E4F, 0x4A8B, { 0x9C, 0x11, 0x6A, 0x2B, 0x3C, 0x4D, 0x5E, 0x01 } };
inline constexpr char kCounterProgId[] = "QelFrameworkTest.Counter.1";
inline constexpr char kTestModuleKey[] = "Software\\QelFrameworkTest";
