// file_test.cpp - CFile over the kernel's files and CMemFile: open modes,
// failures as exceptions with the platform's code, memory file ownership.
#include "platform/framework/file.h"
#include "platform/kernel.h"
#include "common/temp_path.h"
#include "framework_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <cstring>

namespace {

// Sizes the string from the file's length, rewinds and reads it all in one call, so a short read
// fails the check inside. Callers may stand anywhere in the file beforehand; afterwards the
// position is at the end.
std::string read_all(CFile& f)
{
    std::string s((size_t)f.GetLength(), '\0');
    f.SeekToBegin();
    EXPECT_EQ(f.Read(s.data(), (UINT)s.size()), s.size());
    return s;
}

}  // namespace

TEST(File, OpenModesCreateTruncateOrKeep)
{
    // The inner scope ends before the cases start, so each of them opens a file that is already on
    // disk with its eleven bytes.
    std::string path = test_temp_path("modes.txt");
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write("hello world", 11);
        EXPECT_EQ(f.GetPosition(), 11u);
    }
    struct Case { UINT flags; const char* write; const char* want; };
    // The cases share one file and depend on their order. "J" replaces only the first byte of
    // "hello world"; modeNoTruncate keeps that text, so "Y" gives "Yello world"; without that flag
    // modeCreate empties the file and only "new" is left.
    const Case cases[] = {
        { CFile::modeReadWrite,                                     "J",  "Jello world" },
        { CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, "Y", "Yello world" },
        { CFile::modeCreate | CFile::modeReadWrite,                 "new", "new" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        CFile f;
        ASSERT_TRUE(f.Open(path.c_str(), c.flags));
        f.Write(c.write, (UINT)std::strlen(c.write));
        EXPECT_EQ(read_all(f), c.want);
        EXPECT_STREQ(f.GetFileName(), path.substr(path.rfind('/') + 1).c_str());
        f.Close();
    }
    // Every CFile above has been closed or destroyed by now, so a count other than zero means a
    // handle was left open.
    EXPECT_EQ(platform_live_files(), 0);
    CFile::Remove(path.c_str());
}

TEST(File, FailuresCarryCauseCodeAndName)
{
    std::string missing = test_temp_path("missing.bin");
    CFileException e;
    CFile f;
    // With an exception object passed in, Open reports failure by returning FALSE and filling it;
    // the constructor, tried in the cases below, throws instead.
    EXPECT_FALSE(f.Open(missing.c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_lOsError, ERROR_FILE_NOT_FOUND);
    EXPECT_NE(e.GetErrorText().Find("missing.bin"), -1);

    struct Case { const char* what; std::function<void()> run; int cause; };
    std::string path = test_temp_path("seek.bin");
    CFile w(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    w.Write("abc", 3);
    // The seek case relies on w standing at 3 after "abc": ten back from there would be -7. The
    // last case reads through a CFile that was never opened.
    const Case cases[] = {
        { "constructor on a missing file", [&] { CFile g(missing.c_str(), CFile::modeRead); }, CFileException::fileNotFound },
        { "seek before the start", [&] { w.Seek(-10, CFile::current); }, CFileException::badSeek },
        { "remove a missing file", [&] { CFile::Remove(missing.c_str()); }, CFileException::fileNotFound },
        { "rename a missing file", [&] { CFile::Rename(missing.c_str(), path.c_str()); }, CFileException::fileNotFound },
        { "read a closed file", [&] { CFile g; char b; g.Read(&b, 1); }, CFileException::invalidFile },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays at -1 when nothing is thrown, so a call that quietly succeeds shows up as a wrong
        // cause.
        int cause = -1;
        try {
            c.run();
        } catch (CFileException& x) {
            cause = x.m_cause;
        }
        EXPECT_EQ(cause, c.cause);
    }
    EXPECT_EQ(w.GetPosition(), 3u);   // a refused seek leaves the position
    w.Close();
    std::string renamed = test_temp_path("renamed.bin");
    CFile::Rename(path.c_str(), renamed.c_str());
    CFile r(renamed.c_str(), CFile::modeRead);
    EXPECT_EQ(read_all(r), "abc");
    r.Close();
    CFile::Remove(renamed.c_str());
}

TEST(MemFile, GrowsSeeksPastTheEndAndDetaches)
{
    CMemFile f(16);
    std::string big;
    for (int i = 0; i < 10000; i++)
        big += (char)('a' + i % 26);
    // Seven does not divide the grow step of 16, so writes regularly straddle the end of the block
    // and growth has to keep what was written before. The last write is a short one: 9996 bytes go
    // in sevens, then 4.
    for (size_t at = 0; at < big.size(); at += 7)
        f.Write(big.data() + at, (UINT)std::min<size_t>(7, big.size() - at));
    EXPECT_EQ(read_all(f), big);

    f.Seek(4, CFile::end);             // past the end: a write fills the gap with zeros
    // The end is at 10000 and the seek goes to 10004, so "Z" lands there and the length becomes
    // 10005. The last six bytes are then the old final letter, four zeros and "Z".
    f.Write("Z", 1);
    EXPECT_EQ(f.GetLength(), 10005u);
    char tail[6];
    f.Seek(-6, CFile::end);
    EXPECT_EQ(f.Read(tail, 6), 6u);
    EXPECT_EQ(std::string(tail, 6), big.substr(9999) + std::string(4, '\0') + "Z");
    EXPECT_THROW(f.Seek(-1, CFile::begin), CFileException);

    // Taken before Detach, which leaves the file empty with length 0.
    ULONGLONG length = f.GetLength();
    BYTE* block = f.Detach();          // the caller owns the block now
    EXPECT_EQ(f.GetLength(), 0u);
    EXPECT_EQ(std::memcmp(block, big.data(), 100), 0);
    EXPECT_EQ(length, 10005u);
    // The detached block goes back through free, so the memory file has to get its memory from the
    // malloc family.
    std::free(block);
    f.Write("again", 5);               // usable after Detach
    EXPECT_EQ(read_all(f), "again");
}

TEST(MemFile, AttachedBufferIsNeverReallocated)
{
    BYTE buffer[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    {
        // Without a grow step the file cannot get larger than the buffer: rewriting byte 0 changes
        // the caller's array, while a ninth byte is refused with diskFull.
        CMemFile f(buffer, sizeof buffer);   // content: the buffer's bytes
        EXPECT_EQ(f.GetLength(), 8u);
        BYTE b[8];
        EXPECT_EQ(f.Read(b, 8), 8u);
        EXPECT_EQ(b[7], 8);
        f.SeekToBegin();
        f.Write("\x09", 1);
        EXPECT_EQ(buffer[0], 9);
        f.SeekToEnd();
        try {
            f.Write("x", 1);
            ADD_FAILURE() << "wrote past an attached buffer";
        } catch (CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::diskFull);
        }
    }   // destruction leaves the buffer alone (ASan would see a bad free)
    CMemFile g;
    g.Attach(buffer, sizeof buffer, 64);     // grow step given: the file starts empty
    EXPECT_EQ(g.GetLength(), 0u);
    // Two bytes fit in the eight attached ones, so nothing has to grow: the text lands in the
    // caller's array, and Detach hands back that same pointer.
    g.Write("ab", 2);
    EXPECT_EQ(buffer[1], 'b');
    EXPECT_EQ(g.Detach(), buffer);
}
