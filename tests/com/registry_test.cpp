// registry_test.cpp - the registry file: round trips of every value form,
// names without regard to case, enumeration, deleting trees, malformed
// files refused without being touched, changes by others seen, and the
// memory-only registry when QEL3D_REGISTRY is unset.
#include "com/com_test_util.h"
#include "common/temp_path.h"
#include "platform/registry.h"

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Reads in binary so that line ends and raw bytes compare exactly. A file that cannot be opened
// gives an empty string.
std::string read_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Replaces the whole file. The stream closes on return, so the text is on disk before the caller's
// next registry call.
void write_file(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

// Gives each test a registry file path of its own and checks at the end that every key handle was
// closed. The file itself does not exist until a test writes something.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = test_temp_path("registry.txt");
        setenv("QEL3D_REGISTRY", file_.c_str(), 1);
        // Drops what is held in memory, so nothing from an earlier test or another file is seen.
        // The variable is set first so that the next load uses the new path.
        platform_registry_reset();
        keys_ = platform_live_registry_keys();
    }
    void TearDown() override
    {
        // Compared with the count taken in SetUp, not with zero, so handles opened before this
        // test do not count against it.
        EXPECT_EQ(platform_live_registry_keys(), keys_) << "key handles left open";
        unsetenv("QEL3D_REGISTRY");
        platform_registry_reset();
    }
    // Creates the key with all the levels above it, or opens it if it is there. The caller must
    // close the handle, or TearDown reports it. EXPECT is used because ASSERT cannot return from a
    // function with a result; on failure the handle is null.
    HKEY create(HKEY root, const char* path)
    {
        HKEY k = nullptr;
        EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
        return k;
    }
    std::string file_;
    int keys_ = 0;
};

// The data is kept as raw bytes with its length, terminators included, since the registry stores
// exactly the bytes it is given.
struct Value { const char* name; DWORD type; std::string data; };

std::vector<Value> sample_values()
{
    // The lengths are passed explicitly because a std::string built from a plain literal stops at
    // the first NUL: the blob 00 FF 10 would come out empty. "Multi" is 5 bytes: a, NUL, b, NUL
    // and the closing NUL. "NoTerminator" leaves its NUL out, and the file must not add one.
    return {
        { "", REG_SZ, std::string("Chart control\0", 14) },
        { "Path", REG_EXPAND_SZ, std::string("%QEL3D_HOME%\\help\0", 19) },
        { "Count", REG_DWORD, std::string("\x07\x00\x00\x80", 4) },
        { "Blob", REG_BINARY, std::string("\x00\xFF\x10", 3) },
        { "Multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5) },
        { "Odd \"%[]\\ name", REG_SZ, std::string("tab\there \"q\" 100% [x] caf\xE9\0", 28) },
        { "NoTerminator", REG_SZ, std::string("abc", 3) },
        { "Empty", REG_BINARY, std::string() },
    };
}

TEST_F(RegistryTest, EveryValueFormSurvivesTheFile)
{
    HKEY k = create(HKEY_CLASSES_ROOT, "CLSID\\{BBFE3130-FC0E-40DA-B4E0-26C07D7D9B05}\\InprocServer32");
    for (const Value& v : sample_values())
        ASSERT_EQ(RegSetValueExA(k, v.name, 0, v.type, reinterpret_cast<const BYTE*>(v.data.data()),
                                 static_cast<DWORD>(v.data.size())), ERROR_SUCCESS) << v.name;
    RegCloseKey(k);
    HKEY lm = create(HKEY_LOCAL_MACHINE, "Software\\Quendravolix\\Chart\\8.0");
    RegCloseKey(lm);

    // No save call comes before this: the changes must have reached the file by themselves.
    std::string text = read_file(file_);
    // rfind with position 0 can match only at the start, so this checks that the header is the
    // very first line.
    EXPECT_EQ(text.rfind("QEL3D-REGISTRY 1\n", 0), 0u);
    // The default value, set under the empty name, is written as @ and stands first because it was
    // set first.
    EXPECT_NE(text.find("[HKEY_CLASSES_ROOT\\CLSID\\{BBFE3130-FC0E-40DA-B4E0-26C07D7D9B05}\\InprocServer32]\n"
                        "@=sz:\"Chart control\"\n"),
              std::string::npos) << text;
    // The four bytes 07 00 00 80 are little-endian, so the number is 0x80000007. The high bit
    // shows that it is written as unsigned.
    EXPECT_NE(text.find("\"Count\"=dword:0x80000007\n"), std::string::npos);
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Quendravolix\\Chart\\8.0]"), std::string::npos);

    platform_registry_reset();   // read back from the file alone
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "clsid\\{bbfe3130-fc0e-40da-b4e0-26c07d7d9b05}\\inprocserver32", 0,
                            KEY_READ, &k), ERROR_SUCCESS);
    // sample_values builds the same list again, so the bytes read are compared with fresh data and
    // not with anything the registry call could have touched.
    for (const Value& v : sample_values()) {
        SCOPED_TRACE(v.name);
        // size goes in as the room in buf and comes back as the bytes stored, so it has to start
        // at 64 for each value.
        DWORD type = 0, size = 64;
        BYTE buf[64];
        ASSERT_EQ(RegQueryValueExA(k, v.name, nullptr, &type, buf, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, v.type);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), size), v.data);
    }
    RegCloseKey(k);
    // Written through a temporary file that is gone again.
    DIR* d = opendir(test_temp_dir().c_str());
    // Names that begin with a dot are skipped, which leaves out the entries for the folder itself
    // and its parent. The one file left is the registry.
    int files = 0;
    while (dirent* e = readdir(d))
        files += e->d_name[0] != '.';
    closedir(d);
    EXPECT_EQ(files, 1);
}

TEST_F(RegistryTest, NamesMatchWithoutCaseAndKeepTheirOwn)
{
    HKEY k = create(HKEY_CLASSES_ROOT, "QvVirez3U8.Control.1\\CLSID\\");   // empty names are skipped
    ASSERT_EQ(RegSetValueExA(k, "ReferenceCount", 0, REG_DWORD, reinterpret_cast<const BYTE*>("\x01\0\0\0"), 4),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(k, "REFERENCECOUNT", 0, REG_DWORD, reinterpret_cast<const BYTE*>("\x02\0\0\0"), 4),
              ERROR_SUCCESS);
    RegCloseKey(k);
    DWORD disposition = 0;
    HKEY again;
    // The key was made with other capitals and a trailing backslash, and this path must still lead
    // to it. The disposition tells an opened key from a newly created one.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "qvvirez3u8.control.1\\clsid", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &again, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKeyA(again, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(values, 1u) << "the second set replaced the first";
    char name[32];
    // size counts characters with room for the terminator on the way in, and without it on the way
    // out.
    DWORD size = sizeof name, type, data, data_size = 4;
    ASSERT_EQ(RegEnumValueA(again, 0, name, &size, nullptr, &type, reinterpret_cast<BYTE*>(&data), &data_size),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, "ReferenceCount") << "the first spelling stays";
    EXPECT_EQ(data, 2u);
    RegCloseKey(again);
    HKEY parent;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "QVVIREZ3U8.CONTROL.1", 0, KEY_READ, &parent), ERROR_SUCCESS);
    // The call above left the length of "ReferenceCount" here, so the room has to be stated again.
    size = sizeof name;
    ASSERT_EQ(RegEnumKeyExA(parent, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "CLSID");
    EXPECT_EQ(size, 5u);
    RegCloseKey(parent);
    // Accented letters of the code page fold too.
    RegCloseKey(create(HKEY_CURRENT_USER, "Caf\xE9"));
    // The bytes E9 and C9 are the small and the capital e with an acute accent in Windows-1252.
    // Folding only A to Z would not find the key.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "CAF\xC9", 0, KEY_READ, &k), ERROR_SUCCESS);
    RegCloseKey(k);
}

TEST_F(RegistryTest, EnumeratesInOrderAndReportsSizes)
{
    HKEY k = create(HKEY_LOCAL_MACHINE, "Order");
    // Created out of order on purpose. Keys are listed sorted without regard to case; a plain byte
    // comparison would put "ALPHA2" before "Alpha", since capital L sorts before small l.
    for (const char* sub : { "beta", "Alpha", "gamma", "ALPHA2" })
        RegCloseKey(create(k, sub));
    const char* want[] = { "Alpha", "ALPHA2", "beta", "gamma" };
    for (DWORD i = 0; i < 4; i++) {
        char name[16];
        DWORD size = sizeof name;
        ASSERT_EQ(RegEnumKeyExA(k, i, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
        EXPECT_STREQ(name, want[i]);
    }
    char name[16];
    DWORD size = sizeof name;
    // Four subkeys have the indices 0 to 3, so 4 is the first past the end, which is how a
    // caller's loop finds out it is done.
    EXPECT_EQ(RegEnumKeyExA(k, 4, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    size = 5;   // "ALPHA2" and its terminator need 7
    EXPECT_EQ(RegEnumKeyExA(k, 1, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    // This older form takes the room by value and does not report the length.
    EXPECT_EQ(RegEnumKeyA(k, 0, name, sizeof name), ERROR_SUCCESS);

    // Unlike the keys, values are not sorted: "z", "a", "m" come back in just that order. Each
    // holds six bytes, five digits and the terminator.
    for (const char* v : { "z", "a", "m" })
        ASSERT_EQ(RegSetValueExA(k, v, 0, REG_SZ, reinterpret_cast<const BYTE*>("12345"), 6), ERROR_SUCCESS);
    for (DWORD i = 0; i < 3; i++) {
        size = sizeof name;
        ASSERT_EQ(RegEnumValueA(k, i, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
        EXPECT_EQ(name[0], "zam"[i]) << "values in creation order";
    }
    char small[4];
    // Four bytes of room for six of data: the call fails but still reports 6, so a caller can
    // allocate and try again.
    DWORD type = 0, data_size = sizeof small;
    EXPECT_EQ(RegQueryValueExA(k, "a", nullptr, &type, reinterpret_cast<BYTE*>(small), &data_size), ERROR_MORE_DATA);
    EXPECT_EQ(data_size, 6u) << "the size needed";
    // With no buffer at all, asking for the size is a success and not ERROR_MORE_DATA, even though
    // the room given is 0.
    data_size = 0;
    EXPECT_EQ(RegQueryValueExA(k, "a", nullptr, &type, nullptr, &data_size), ERROR_SUCCESS);
    EXPECT_EQ(data_size, 6u);
    EXPECT_EQ(RegQueryValueExA(k, "missing", nullptr, &type, nullptr, &data_size), ERROR_FILE_NOT_FOUND);
    // Deleting "A" removes the value set as "a", so the second delete finds nothing.
    ASSERT_EQ(RegDeleteValueA(k, "A"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(k, "a"), ERROR_FILE_NOT_FOUND);

    // Default values through the short forms.
    ASSERT_EQ(RegSetValueA(k, "Sub\\Deep", REG_SZ, "text", 4), ERROR_SUCCESS);
    char text[16];
    LONG text_size = sizeof text;
    ASSERT_EQ(RegQueryValueA(k, "sub\\deep", text, &text_size), ERROR_SUCCESS);
    EXPECT_STREQ(text, "text");
    // Four bytes were passed in without a terminator. The size read back is 5 because the
    // terminator is counted here.
    EXPECT_EQ(text_size, 5);
    RegCloseKey(k);
}

TEST_F(RegistryTest, DeletesKeysAndTreesAndStaleHandlesSaySo)
{
    HKEY top = create(HKEY_CLASSES_ROOT, "TypeLib\\{AC82DA6D-CD3F-43BF-AF2E-56591B5585D8}\\8.0\\0\\win64");
    RegCloseKey(top);
    HKEY lib;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "TypeLib\\{AC82DA6D-CD3F-43BF-AF2E-56591B5585D8}", 0, KEY_ALL_ACCESS,
                            &lib), ERROR_SUCCESS);
    HKEY deep;
    // Held open across the deletion below, to see what a handle says when its key is gone.
    ASSERT_EQ(RegOpenKeyExA(lib, "8.0\\0", 0, KEY_READ, &deep), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(lib, "8.0"), ERROR_ACCESS_DENIED) << "it has subkeys";
    EXPECT_EQ(RegDeleteKeyA(lib, "nothing"), ERROR_FILE_NOT_FOUND);
    // Removes 8.0 and everything under it, which RegDeleteKeyA has just refused to do.
    ASSERT_EQ(RegDeleteTreeA(lib, "8.0"), ERROR_SUCCESS);
    DWORD subkeys = 9;
    // The handle is still open but its key is not there any more. That has an error of its own,
    // and the handle must still be closed.
    EXPECT_EQ(RegQueryInfoKeyA(deep, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    // The parent's handle goes on working. subkeys starts at 9, so the 0 is known to come from
    // this call.
    EXPECT_EQ(RegQueryInfoKeyA(lib, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 0u);
    RegCloseKey(deep);
    // A closed handle is recognised as such: closing it twice gives an error and does no harm to
    // another key.
    EXPECT_EQ(RegCloseKey(deep), ERROR_INVALID_HANDLE);
    // A NULL subkey empties the key and keeps it.
    RegCloseKey(create(lib, "a\\b"));
    ASSERT_EQ(RegSetValueExA(lib, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_SUCCESS);
    // Both the subkeys and the value "v" must go, while lib itself stays usable for the query that
    // follows.
    ASSERT_EQ(RegDeleteTreeA(lib, nullptr), ERROR_SUCCESS);
    DWORD values = 9;
    ASSERT_EQ(RegQueryInfoKeyA(lib, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // Both counts are unsigned, so a sum of 0 here means that each of them is 0.
    EXPECT_EQ(subkeys + values, 0u);
    RegCloseKey(lib);
    // Read-only handles refuse writes.
    HKEY ro;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "TypeLib", 0, KEY_READ, &ro), ERROR_SUCCESS);
    // The access asked for on opening is kept with the handle and checked on each write; KEY_READ
    // does not include setting values.
    EXPECT_EQ(RegSetValueExA(ro, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_ACCESS_DENIED);
    RegCloseKey(ro);
}

TEST_F(RegistryTest, MalformedFilesAreRefusedAndLeftAlone)
{
    // Each text breaks one rule of the format. Examples are a value before any key, an empty name
    // inside a path, %G0 where two hex digits belong, an odd number of digits in bin:abc, and a
    // type number that does not fit in 32 bits.
    const char* texts[] = {
        "QEL3D-REGISTRY 2\n",
        "not a registry\n[HKEY_USERS\\a]\n",
        "QEL3D-REGISTRY 1\n@=sz:\"before any key\"\n",
        "QEL3D-REGISTRY 1\n[HKEY_NOWHERE\\a]\n",
        "QEL3D-REGISTRY 1\n[HKEY_USERS\\a\n",
        "QEL3D-REGISTRY 1\n[HKEY_USERS\\a\\\\b]\n",
        "QEL3D-REGISTRY 1\n[HKEY_USERS\\a%G0]\n",
        "QEL3D-REGISTRY 1\n[HKEY_USERS\\a]\n\"v\"=sz:\"unterminated\n",
        "QEL3D-REGISTRY 1\n[HKEY_USERS\\a]\n\"v\"=dword:0x123\n",
        "QEL3D-REGISTRY 1\n[HKEY_USERS\\a]\n\"v\"=bin:abc\n",
        "QEL3D-REGISTRY 1\n[HKEY_USERS\\a]\n\"v\"=type99999999999:00\n",
        "QEL3D-REGISTRY 1\n[HKEY_USERS\\a]\n\"v\"=word:\"x\"\n",
        "QEL3D-REGISTRY 1\n[HKEY_USERS\\a]\n\"v\"=sz:\"x\" trailing\n",
        "QEL3D-REGISTRY 1\n[HKEY_USERS\\a]\n\"\"=sz:\"named but empty\"\n",
        "QEL3D-REGISTRY 1\n[HKEY_USERS\\a]\ngarbage\n",
        "QEL3D-REGISTRY 1\n[HKEY_USERS\\a]\n\"v\"=sz:\"raw \x01 byte\"\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        write_file(file_, text);
        // Makes the next call load the new text; what was found out about the previous one must
        // not carry over.
        platform_registry_reset();
        // A non-null start shows that a failed open sets the handle to null.
        HKEY k = reinterpret_cast<HKEY>(1);
        EXPECT_EQ(RegOpenKeyExA(HKEY_USERS, "a", 0, KEY_READ, &k), ERROR_BADDB);
        EXPECT_EQ(k, nullptr);
        // Writing has to fail as well as reading. A create that went ahead with an empty registry
        // would save it over a file that someone might still repair by hand.
        EXPECT_EQ(RegCreateKeyExA(HKEY_USERS, "b", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_BADDB);
        // The root is used directly here, without opening a key first, and meets the same refusal.
        EXPECT_EQ(RegSetValueExA(HKEY_USERS, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_BADDB);
        EXPECT_EQ(read_file(file_), text) << "the file stays as it was";
    }
    // Mended on disk, it is read again.
    write_file(file_, "QEL3D-REGISTRY 1\r\n# fine now\r\n\r\n[HKEY_USERS\\a]\r\n@=sz:\"ok\"\r\n");
    // There is no reset after the file is replaced, so the earlier failure must not stick. The new
    // text also shows that CRLF line ends, # comments and blank lines are accepted.
    char text[8];
    LONG size = sizeof text;
    ASSERT_EQ(RegQueryValueA(HKEY_USERS, "a", text, &size), ERROR_SUCCESS);
    EXPECT_STREQ(text, "ok");
}

TEST_F(RegistryTest, SeesChangesAnotherProcessWrote)
{
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "Mine", REG_SZ, "first", 5), ERROR_SUCCESS);
    std::string text = read_file(file_);
    size_t at = text.find("first");
    ASSERT_NE(at, std::string::npos);
    // Five characters give way to ten, so the length of the file changes along with its content.
    text.replace(at, 5, "second one");
    write_file(file_, text);
    char got[16];
    LONG size = sizeof got;
    // No reset comes first: the query itself has to notice that the file is different from what is
    // in memory.
    ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "Mine", got, &size), ERROR_SUCCESS);
    EXPECT_STREQ(got, "second one");
}

TEST_F(RegistryTest, AChangeThatCannotBeWrittenIsUndone)
{
    // The folder does not exist, so the file cannot be created whatever rights the test runs with.
    // Taking away write permission would not stop a privileged user.
    std::string unwritable = test_temp_dir() + "/no-such-folder/registry.txt";
    // The path changes without a reset, so the registry has to follow the variable as it is now.
    setenv("QEL3D_REGISTRY", unwritable.c_str(), 1);
    EXPECT_EQ(RegSetValueA(HKEY_CURRENT_USER, "Lost", REG_SZ, "value", 5), ERROR_WRITE_FAULT);
    HKEY k;
    // Had the key stayed in memory after the failed write, this would succeed and show a change
    // that is nowhere on disk.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Lost", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Lost", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_WRITE_FAULT);
    // A create that is undone must not leave a handle behind; TearDown would count it.
    EXPECT_EQ(k, nullptr);
}

TEST_F(RegistryTest, WithoutTheVariableNothingIsWritten)
{
    unsetenv("QEL3D_REGISTRY");
    // SetUp had set the variable, so the reset is needed to start again without a file.
    platform_registry_reset();
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "InMemory", REG_SZ, "yes", 3), ERROR_SUCCESS);
    char got[8];
    LONG size = sizeof got;
    ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "InMemory", got, &size), ERROR_SUCCESS);
    EXPECT_STREQ(got, "yes");
    DIR* d = opendir(test_temp_dir().c_str());
    int files = 0;
    while (dirent* e = readdir(d))
        files += e->d_name[0] != '.';
    closedir(d);
    // SetUp only chose a path, so an empty folder means that the value stayed in memory.
    EXPECT_EQ(files, 0);
    platform_registry_reset();
    // With no file to load from, a reset loses everything, which proves that the value was held
    // nowhere else.
    EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "InMemory", got, &size), ERROR_FILE_NOT_FOUND);
}

}  // namespace
