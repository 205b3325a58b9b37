// test_module.h - what the framework's test module and the tests that
// load it agree on.
#pragma once

#include "platform/com.h"

#include <string>
#include <vector>

inline constexpr CLSID kCounterClsid = { 0x5D2C7B31, 0x1E4F, 0x4A8B, { 0x9C, 0x11, 0x6A, 0x2B, 0x3C, 0x4D, 0x5E, 0x01 } };
inline constexpr char kCounterProgId[] = "QelFrameworkTest.Counter.1";
inline constexpr char kTestModuleKey[] = "Software\\QelFrameworkTest";

// Two property pages of the module: "Alpha" edits the object's Value
// (DISPID_VALUE) in edit 201, "Beta" has a push button 302, a check box
// 303 that never makes the page dirty, and help only through its page
// information ("beta.hlp", context 77). Both note what happens to them in
// the module's page log (kPageLogExport answers it).
inline constexpr CLSID kAlphaPageClsid = { 0x5D2C7B31, 0x1E4F, 0x4A8B, { 0x9C, 0x11, 0x6A, 0x2B, 0x3C, 0x4D, 0x5E, 0x02 } };
inline constexpr CLSID kBetaPageClsid = { 0x5D2C7B31, 0x1E4F, 0x4A8B, { 0x9C, 0x11, 0x6A, 0x2B, 0x3C, 0x4D, 0x5E, 0x03 } };
inline constexpr char kAlphaPageProgId[] = "QelFrameworkTest.AlphaPage.1";
inline constexpr char kBetaPageProgId[] = "QelFrameworkTest.BetaPage.1";
inline constexpr char kPageLogExport[] = "qel_framework_test_page_log";
typedef std::vector<std::string>* (*PageLogFn)();
