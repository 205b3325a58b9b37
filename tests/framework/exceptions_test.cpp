// exceptions_test.cpp - what the exceptions say and carry: texts naming the
// file, platform codes mapped to causes, automation errors whose text and
// help context come from the resource module.
#include "platform/framework/app.h"
#include "platform/framework/exceptions.h"
#include "platform/kernel.h"
#include "platform/kernel_module.h"
#include "common/temp_path.h"
#include "framework_test_util.h"

#include <gtest/gtest.h>

TEST(Exceptions, OsErrorsMapToFileCauses)
{
    struct Case { LONG os; int cause; };
    // The last row is a code without a mapping of its own, which must fall back to the generic
    // cause.
    const Case cases[] = {
        { ERROR_FILE_NOT_FOUND,      CFileException::fileNotFound },
        { ERROR_PATH_NOT_FOUND,      CFileException::badPath },
        { ERROR_ACCESS_DENIED,       CFileException::accessDenied },
        { ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles },
        { ERROR_DISK_FULL,           CFileException::diskFull },
        { ERROR_INVALID_HANDLE,      CFileException::invalidFile },
        { ERROR_NEGATIVE_SEEK,       CFileException::badSeek },
        { 999999,                    CFileException::genericException },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.os), c.cause) << c.os;
    // Out of memory is a memory exception, whatever the operation.
    EXPECT_THROW(CFileException::ThrowOsError(ERROR_NOT_ENOUGH_MEMORY, "x"), CMemoryException);
}

TEST(Exceptions, MessagesNameTheFileAndAreCutToTheBuffer)
{
    CArchiveException a(CArchiveException::endOfFile, "chart.vk3");
    EXPECT_STREQ(a.GetErrorText(), "An unexpected end of file was found while reading chart.vk3.");
    CArchiveException unnamed(CArchiveException::badSchema);
    EXPECT_NE(unnamed.GetErrorText().Find("an unnamed file"), -1);
    EXPECT_STREQ(CMemoryException().GetErrorText(), "Insufficient memory to perform operation.");

    // Eight bytes hold seven characters and the terminator, which is why the long message is cut
    // to "An unex".
    char buf[8];
    // Starts at 77 to show that the call resets it when the exception has no help context.
    UINT help = 77;
    EXPECT_TRUE(a.GetErrorMessage(buf, sizeof buf, &help));
    EXPECT_STREQ(buf, "An unex");
    EXPECT_EQ(help, 0u);
    // A buffer of size zero has no room even for the terminator, so the call must report failure.
    EXPECT_FALSE(a.GetErrorMessage(buf, 0));
    // The base class has no text: the call fails, but the old contents of buf must still be
    // replaced by an empty string.
    EXPECT_FALSE(CException().GetErrorMessage(buf, sizeof buf));
    EXPECT_STREQ(buf, "");

    CInternetException i(ERROR_INTERNET_UNRECOGNIZED_SCHEME, "gopher:");
    EXPECT_STREQ(i.GetErrorText(), "The URL does not use a recognized protocol. (gopher:)");
}

TEST(Exceptions, DispatchExceptionTakesTextAndHelpFromTheResources)
{
    PlatformModuleDesc d;
    d.strings[101] = "Invalid index is used.";
    // Longer than the 255 characters a description may take, for the row that checks the cut.
    d.strings[102] = std::string(300, 'w');
    std::string path = test_temp_path("strings.mod");
    std::string error;
    ASSERT_TRUE(platform_write_module(path.c_str(), d, &error)) << error;
    HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_NE(module, nullptr);
    // The resource handle is shared state outside this test, so the old one is kept and put back
    // at the end.
    HINSTANCE before = AfxGetResourceHandle();
    AfxSetResourceHandle(module);

    struct Case { WORD code; UINT id; UINT help; const char* text; DWORD want_help; int length; };
    // When help is -1 the string id serves as the help context, so id 101 gives help 101, while an
    // explicit 5 stays 5. A string that is not in the module still throws, with an empty
    // description and its id as help.
    const Case cases[] = {
        { 10000, 101, (UINT)-1, "Invalid index is used.", 101, 22 },   // help -1: the string id
        { 10001, 101, 5,        "Invalid index is used.", 5,   22 },
        { 10002, 102, (UINT)-1, nullptr,                  102, 255 },  // cut to 255 characters
        { 10003, 999, (UINT)-1, "",                       999, 0 },    // a missing string
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        try {
            AfxThrowOleDispatchException(c.code, c.id, c.help);
        } catch (COleDispatchException& e) {
            EXPECT_EQ(e.m_wCode, c.code);
            EXPECT_EQ(e.m_scError, 0);
            EXPECT_EQ(e.m_dwHelpContext, c.want_help);
            EXPECT_EQ(e.m_strDescription.GetLength(), c.length);
            // The row with the cut string has no text to compare; its length of 255 is the check.
            if (c.text) {
                EXPECT_STREQ(e.m_strDescription, c.text);
            }
            UINT help = 0;
            // The general accessor must agree with the fields, for both the text and the help
            // context.
            EXPECT_EQ(e.GetErrorText(&help), e.m_strDescription);
            EXPECT_EQ(help, c.want_help);
        }
    }
    // Restored before the module is freed, so the framework never holds a handle to an unloaded
    // module.
    AfxSetResourceHandle(before);
    FreeLibrary(module);
    DeleteFileA(path.c_str());
}
