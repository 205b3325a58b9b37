// storage_test.cpp - streams over global memory, files and lock bytes,
// and compound files: what we write is read by an independent reader
// (python3-olefile: the root's class ID, the names, the bytes) and by us;
// files that are missing or no compound file are refused.
#include "com/com_test_util.h"
#include "common/temp_path.h"
#include "platform/kernel.h"
#include "platform/ole.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Adds nothing to ComLeakCheck; it gives the stream tests their suite name.
class Streams : public ComLeakCheck {};

// Reads from the current position to the end. The buffer is only 7 bytes, so longer contents take
// several reads and the stream has to keep its position between them. Zero bytes read ends the
// loop, whether the call says S_OK or S_FALSE.
std::string read_rest(IStream* s)
{
    std::string out;
    char buf[7];
    ULONG got;
    while (SUCCEEDED(s->Read(buf, sizeof buf, &got)) && got)
        out.append(buf, got);
    return out;
}

// A failed ASSERT in here returns from this helper only; the calling test is marked as failed but
// carries on.
void seek(IStream* s, LONGLONG to, DWORD origin = STREAM_SEEK_SET)
{
    ASSERT_EQ(s->Seek(LARGE_INTEGER{ to }, origin, nullptr), S_OK);
}

// What every stream of ours must do, whatever holds the bytes.
void exercise(IStream* s)
{
    ULONG put = 0;
    for (int i = 0; i < 1000; i++)   // many small writes
        ASSERT_EQ(s->Write("abc", 3, &put), S_OK);
    STATSTG st;
    // Without the name there is no string for the caller to free.
    ASSERT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(st.cbSize.QuadPart, 3000u);
    EXPECT_EQ(st.type, DWORD(STGTY_STREAM));
    // 1000 writes of 3 bytes end at 3000, so the last three bytes begin at 2997.
    seek(s, 2997);
    EXPECT_EQ(read_rest(s), "abc");
    // Writing past the end fills the gap with zeros.
    seek(s, 5, STREAM_SEEK_END);
    // The position is 3000 + 5, so the gap covers 3000 to 3004, Z lands at 3005 and the size
    // becomes 3006.
    ASSERT_EQ(s->Write("Z", 1, &put), S_OK);
    seek(s, 3000);
    EXPECT_EQ(read_rest(s), std::string("\0\0\0\0\0Z", 6));
    // A position before the start is refused.
    EXPECT_EQ(s->Seek(LARGE_INTEGER{ -1 }, STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
    ULARGE_INTEGER pos;
    // Two back from the end: 3006 - 2 = 3004.
    ASSERT_EQ(s->Seek(LARGE_INTEGER{ -2 }, STREAM_SEEK_END, &pos), S_OK);
    EXPECT_EQ(pos.QuadPart, 3004u);
    // Cuts the stream to its first four bytes, "abca".
    ASSERT_EQ(s->SetSize(ULARGE_INTEGER{ 4 }), S_OK);
    seek(s, 0);
    EXPECT_EQ(read_rest(s), "abca");
    // A clone shares the bytes and has its own position.
    IStream* c = nullptr;
    ASSERT_EQ(s->Clone(&c), S_OK);
    // The clone writes at 1 and 2, turning "abca" into "aXYa". Reading that through s shows that
    // there is one set of bytes behind both.
    seek(c, 1);
    ASSERT_EQ(c->Write("XY", 2, &put), S_OK);
    seek(s, 0);
    EXPECT_EQ(read_rest(s), "aXYa");
    // CopyTo moves what is left.
    IStream* m = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &m), S_OK);
    // From 2 on only "Ya" is left, so a request for 100 copies 2 and reports 2 read and 2 written.
    seek(c, 2);
    ULARGE_INTEGER r, w;
    ASSERT_EQ(c->CopyTo(m, ULARGE_INTEGER{ 100 }, &r, &w), S_OK);
    EXPECT_EQ(r.QuadPart, 2u);
    EXPECT_EQ(w.QuadPart, 2u);
    // The copy left m at its end, so it has to go back before reading.
    seek(m, 0);
    EXPECT_EQ(read_rest(m), "Ya");
    m->Release();
    c->Release();
}

TEST_F(Streams, GlobalMemoryStreamsGrowAndShowTheirBlock)
{
    int blocks = platform_live_global_blocks();
    IStream* s = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
    exercise(s);
    HGLOBAL mem = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(s, &mem), S_OK);
    // The block may be larger than the stream, so its size is only checked from below and just
    // four bytes are compared.
    ASSERT_GE(GlobalSize(mem), 4u);
    const char* p = static_cast<const char*>(GlobalLock(mem));
    EXPECT_EQ(std::string(p, 4), "aXYa");
    GlobalUnlock(mem);
    s->Release();
    EXPECT_EQ(platform_live_global_blocks(), blocks) << "delete on release";

    // A block of the caller's stays the caller's.
    HGLOBAL own = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(own), "xyz", 3);
    GlobalUnlock(own);
    // FALSE keeps the block out of the stream's hands: it outlives the release and is freed by the
    // test.
    ASSERT_EQ(CreateStreamOnHGlobal(own, FALSE, &s), S_OK);
    EXPECT_EQ(read_rest(s), "xyz");
    s->Release();
    // GlobalFree returns null on success.
    EXPECT_EQ(GlobalFree(own), nullptr);

    IStream* file = nullptr;
    std::string path = test_temp_path("plain.bin");
    ASSERT_EQ(SHCreateStreamOnFileA(path.c_str(), STGM_CREATE | STGM_READWRITE, &file), S_OK);
    HGLOBAL none;
    // A file stream has no memory block behind it to give out.
    EXPECT_EQ(GetHGlobalFromStream(file, &none), E_INVALIDARG);
    file->Release();
}

TEST_F(Streams, FileStreamsDoTheSameAndRefuseWhatTheyCannot)
{
    std::string path = test_temp_path("stream.bin");
    IStream* s = nullptr;
    // Without STGM_CREATE a file that is not there is an error, and none is made.
    EXPECT_EQ(SHCreateStreamOnFileA(path.c_str(), STGM_READ, &s), STG_E_FILENOTFOUND);
    ASSERT_EQ(SHCreateStreamOnFileA(path.c_str(), STGM_CREATE | STGM_READWRITE, &s), S_OK);
    exercise(s);
    s->Release();
    // Opened anew, so these bytes come from the file and not from the first stream's memory.
    ASSERT_EQ(SHCreateStreamOnFileA(path.c_str(), STGM_READ, &s), S_OK);
    EXPECT_EQ(read_rest(s), "aXYa");
    ULONG put;
    EXPECT_EQ(s->Write("x", 1, &put), STG_E_ACCESSDENIED);
    s->Release();
    EXPECT_EQ(SHCreateStreamOnFileA(test_temp_dir().c_str(), STGM_READ, &s), STG_E_ACCESSDENIED) << "a folder";
}

TEST_F(Streams, LockBytesHoldACompoundFileInMemory)
{
    ILockBytes* bytes = nullptr;
    ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes), S_OK);
    IStorage* stg = nullptr;
    ASSERT_EQ(StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stg), S_OK);
    IStream* s = nullptr;
    ASSERT_EQ(stg->CreateStream(u"Contents", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s), S_OK);
    ULONG put;
    ASSERT_EQ(s->Write("chart", 5, &put), S_OK);
    s->Release();
    // Puts the storage into the lock bytes. The test then drops its storage and keeps bytes, which
    // is all the later steps need.
    ASSERT_EQ(stg->Commit(STGC_DEFAULT), S_OK);
    stg->Release();

    HGLOBAL mem;
    ASSERT_EQ(GetHGlobalFromILockBytes(bytes, &mem), S_OK);
    const uint8_t* p = static_cast<const uint8_t*>(GlobalLock(mem));
    const uint8_t magic[8] = { 0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1 };
    EXPECT_EQ(std::memcmp(p, magic, 8), 0) << "a compound file's signature";
    GlobalUnlock(mem);

    // Built again from the bytes alone. The stream is asked for in capitals, since names match
    // without regard to case.
    ASSERT_EQ(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &stg), S_OK);
    ASSERT_EQ(stg->OpenStream(u"CONTENTS", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s), S_OK);
    EXPECT_EQ(read_rest(s), "chart");
    s->Release();
    stg->Release();
    // Released last, because the storage opened on it reads through it and the memory block goes
    // with it.
    bytes->Release();
}

class Storages : public ComLeakCheck {};

const CLSID kChart = { 0xBBFE3130, 0xFC0E, 0x40DA, { 0xB4, 0xE0, 0x26, 0xC0, 0x7D, 0x7D, 0x9B, 0x05 } };

// Widens byte by byte without decoding, so it is right for ASCII only.
std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Collects what the command prints and ignores its exit status. If no process can be started the
// result is empty, which the caller's comparison then reports.
std::string run(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

TEST_F(Storages, AnotherReaderSeesOurClassNamesAndBytes)
{
    std::string path = test_temp_path("chart.stg");
    IStorage* root = nullptr;
    const DWORD create = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    ASSERT_EQ(StgCreateDocfile(wide(path).c_str(), create, 0, &root), S_OK);
    ASSERT_EQ(WriteClassStg(root, kChart), S_OK);
    // Compound files keep streams below 4096 bytes in small sectors of a shared stream and larger
    // ones in sectors of their own. With 5000 bytes here and 11 in "Contents", both ways are used.
    std::string big(5000, '\0');
    for (size_t i = 0; i < big.size(); i++)
        big[i] = static_cast<char>(i * 7);
    // A null storage means that the stream goes directly under the root.
    struct Item { const char16_t* storage; const char16_t* stream; std::string bytes; };
    const Item items[] = {
        { nullptr, u"Contents", "JX_CHART.3D" },
        { nullptr, u"\x03OCXNAME", "" },
        { u"Data", u"Elevation", big },
    };
    for (const Item& it : items) {
        IStorage* at = root;
        if (it.storage) {
            ASSERT_EQ(root->CreateStorage(it.storage, create, 0, 0, &at), S_OK);
        }
        IStream* s = nullptr;
        ASSERT_EQ(at->CreateStream(it.stream, create, 0, 0, &s), S_OK);
        ULONG put;
        ASSERT_EQ(s->Write(it.bytes.data(), static_cast<ULONG>(it.bytes.size()), &put), S_OK);
        s->Release();
        // at is either the root, which is still needed, or a substorage opened in this round,
        // which must be released.
        if (at != root)
            at->Release();
    }
    IStream* dup = nullptr;
    // Without STGM_CREATE an existing name is refused and not replaced.
    EXPECT_EQ(root->CreateStream(u"Contents", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &dup),
              STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(root->CreateStream(u"bad/name", create, 0, 0, &dup), STG_E_INVALIDNAME);
    // This name has 32 characters. A directory entry has room for 32 with the terminator, so 31 is
    // the most a name can have.
    EXPECT_EQ(root->CreateStream(u"a name longer than thirty-one ch", create, 0, 0, &dup), STG_E_INVALIDNAME);
    root->Release();   // written out on the last release

    std::string script =
        "import olefile, sys\n"
        "ole = olefile.OleFileIO(sys.argv[1])\n"
        "print(ole.root.clsid)\n"
        "for e in sorted(ole.listdir(streams=True, storages=True)):\n"
        "    name = '/'.join(e)\n"
        "    if ole.get_type(name) == olefile.STGTY_STREAM:\n"
        "        print(repr(name), ole.openstream(name).read().hex())\n"
        "    else:\n"
        "        print(repr(name), 'storage')\n";
    std::string py = test_temp_path("read.py");
    // The temporary stream closes at the end of the statement, so the script is complete before
    // Python starts.
    std::ofstream(py) << script;
    // Errors are sent to the same output, so a Python failure shows in the comparison below.
    std::string got = run("/usr/bin/python3 " + py + " " + path + " 2>&1");
    std::string hex;
    // Taken as unsigned so that bytes from 0x80 up print as two digits and are not sign-extended.
    for (unsigned char c : big) {
        char b[3];
        std::snprintf(b, sizeof b, "%02x", c);
        hex += b;
    }
    // The order follows the script's sort: the name that begins with character 3 comes before the
    // letters, and a storage before what is in it.
    std::string want = "BBFE3130-FC0E-40DA-B4E0-26C07D7D9B05\n"
                       "'\\x03OCXNAME' \n"
                       "'Contents' 4a585f43484152542e3344\n"
                       "'Data' storage\n"
                       "'Data/Elevation' " + hex + "\n";
    EXPECT_EQ(got, want);

    // And we read it back ourselves.
    ASSERT_EQ(StgOpenStorage(wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
    CLSID c;
    ASSERT_EQ(ReadClassStg(root, &c), S_OK);
    EXPECT_TRUE(IsEqualCLSID(c, kChart));
    IStorage* data = nullptr;
    ASSERT_EQ(root->OpenStorage(u"data", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &data), S_OK);
    IStream* s = nullptr;
    ASSERT_EQ(data->OpenStream(u"Elevation", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s), S_OK);
    EXPECT_EQ(read_rest(s), big);
    s->Release();
    data->Release();
    IEnumSTATSTG* e = nullptr;
    ASSERT_EQ(root->EnumElements(0, nullptr, 0, &e), S_OK);
    STATSTG st[4];
    ULONG n = 0;
    // Only direct children are listed: two streams and the storage. "Elevation" is inside "Data"
    // and does not count, so asking for four gives three and S_FALSE.
    EXPECT_EQ(e->Next(4, st, &n), S_FALSE);
    EXPECT_EQ(n, 3u);
    // Each name was allocated for the caller, who has to free it.
    for (ULONG i = 0; i < n; i++)
        CoTaskMemFree(st[i].pwcsName);
    e->Release();
    EXPECT_EQ(root->CreateStream(u"More", create, 0, 0, &s), STG_E_ACCESSDENIED) << "opened for reading";
    root->Release();
}

TEST_F(Storages, RefusesMissingAndForeignFilesAndKeepsTransactedChangesUntilCommit)
{
    IStorage* stg = nullptr;
    std::string missing = test_temp_path("missing.stg"), plain = test_temp_path("plain.txt");
    // stg stays null through the failures that follow, as checked below.
    EXPECT_EQ(StgOpenStorage(wide(missing).c_str(), nullptr, STGM_READ, nullptr, 0, &stg), STG_E_FILENOTFOUND);
    std::ofstream(plain) << "not a compound file, just text that is long enough to be looked at";
    EXPECT_EQ(StgOpenStorage(wide(plain).c_str(), nullptr, STGM_READ, nullptr, 0, &stg), STG_E_INVALIDHEADER);
    EXPECT_EQ(stg, nullptr);
    // Without STGM_CREATE the text file that is already there is not overwritten.
    EXPECT_EQ(StgCreateDocfile(wide(plain).c_str(), STGM_READWRITE, 0, &stg), STG_E_FILEALREADYEXISTS);

    std::string path = test_temp_path("transacted.stg");
    const DWORD mode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;
    ASSERT_EQ(StgCreateDocfile(wide(path).c_str(), mode, 0, &stg), S_OK);
    IStream* s = nullptr;
    ASSERT_EQ(stg->CreateStream(u"Kept", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s), S_OK);
    s->Release();
    // Writes "Kept" to the file; what is created after this waits for another commit.
    ASSERT_EQ(stg->Commit(STGC_DEFAULT), S_OK);
    ASSERT_EQ(stg->CreateStream(u"Dropped", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s), S_OK);
    s->Release();
    stg->Release();   // transacted: no commit, no write

    ASSERT_EQ(StgOpenStorage(wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &stg), S_OK);
    EXPECT_EQ(stg->OpenStream(u"Kept", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s), S_OK);
    s->Release();
    // "Dropped" was created after the last commit, so the release discarded it, while the
    // committed stream is still there.
    EXPECT_EQ(stg->OpenStream(u"Dropped", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s), STG_E_FILENOTFOUND);
    stg->Release();
}

}  // namespace
