// kernel_errors_test.cpp - the system's texts for error codes
// (FormatMessageA from the system, the one form the layer serves).
#include "platform/kernel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The calls pass no argument list, so IGNORE_INSERTS keeps placeholders in a system text from
// being expanded.
constexpr DWORD kFromSystem = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

// "Access is denied.\r\n" has 19 characters, so size 20 holds it with its terminator and size 19
// is one short. That neighbouring pair pins the limit; the other refused rows have ample room and
// fail for their code or flags.
TEST(KernelErrors, SystemTextsEndInALineBreakAndRefuseWhatTheyCannotServe)
{
    struct Case {
        DWORD flags, code, size;
        const char* text;     // nullptr: refused
        DWORD error;          // the last error when refused
    };
    const Case cases[] = {
        { kFromSystem, ERROR_NOT_ENOUGH_MEMORY, 256,
          "Not enough memory resources are available to process this command.\r\n", 0 },
        { FORMAT_MESSAGE_FROM_SYSTEM, ERROR_FILE_NOT_FOUND, 256, "The system cannot find the file specified.\r\n", 0 },
        { kFromSystem, ERROR_ACCESS_DENIED, 20, "Access is denied.\r\n", 0 },   // exactly room for it
        { kFromSystem, ERROR_ACCESS_DENIED, 19, nullptr, ERROR_INSUFFICIENT_BUFFER },
        { kFromSystem, 0xDEAD, 256, nullptr, ERROR_MR_MID_NOT_FOUND },
        { FORMAT_MESSAGE_IGNORE_INSERTS, ERROR_ACCESS_DENIED, 256, nullptr, ERROR_INVALID_PARAMETER },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " size " << c.size);
        char buf[256];
        // Fills the whole buffer, beyond c.size too, so a refused call that wrote even one byte
        // shows up in the comparison below.
        std::string before(sizeof buf, '#');
        before.copy(buf, sizeof buf);
        // Cleared so that the error read afterwards can only come from this call.
        SetLastError(0);
        DWORD n = FormatMessageA(c.flags, nullptr, c.code, 0, buf, c.size, nullptr);
        if (!c.text) {
            EXPECT_EQ(n, 0u);
            EXPECT_EQ(GetLastError(), c.error);
            EXPECT_EQ(std::string(buf, sizeof buf), before);   // nothing written
            continue;
        }
        // The returned count leaves out the terminator.
        EXPECT_EQ(n, std::string(c.text).size());
        EXPECT_EQ(std::string(buf), c.text);
    }
}

}  // namespace
