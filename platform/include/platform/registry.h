// registry.h - the registry of the platform layer: keys under four roots,
// named values of a few types, kept in a text file of our own.
//
// Where it lives: the file named by the environment variable
// QEL3D_REGISTRY; when it is unset or empty the registry lives in memory
// only and no file is ever written. The file is read on first use, and
// read again when the variable names another file or the file changed on
// disk since we last read or wrote it (another process registered
// something). Every change rewrites the whole file at once: a temporary
// file beside it, then rename, so a reader never sees half a file. A
// change that cannot be written is undone and fails with
// ERROR_WRITE_FAULT.
//
// A file that breaks the format below is refused as a whole: every call
// fails with ERROR_BADDB while it is so, and it is never overwritten (the
// user's data stays for a look). The format, line by line (LF or CRLF):
//
//   QEL3D-REGISTRY 1                     first line, exactly
//   # text                               a comment; blank lines are ignored
//   [HKEY_CLASSES_ROOT\CLSID\{...}]      a key (made with its parents), root first
//   @=sz:"text"                          the default value of the key above
//   "Name"=dword:0x00000001              a named value
//
// Value forms: sz:"..." (REG_SZ) and expand:"..." (REG_EXPAND_SZ) hold
// text whose data is the text and one 0 byte; dword:0x + 8 hex digits
// (REG_DWORD, little-endian); bin: hex digits, two per byte (REG_BINARY);
// typeN: hex digits for any other type N, and for text values whose data
// is not text and one 0. In key names, value names and texts the bytes
// '%', '"', '[', ']', '\' (in names), below 0x20 and 0x7F are written as
// %HH. Names and texts are code page 1252. Roots are written by their
// names (HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE,
// HKEY_USERS); HKEY_CLASSES_ROOT is a root of its own here, not a view
// of the other two.
//
// Key and value names compare without regard to case (code page 1252
// letters); "\" separates key names; a key keeps the case it was created
// with. Subkeys enumerate in case-insensitive order, values in the order
// they were created. Calls answer Win32 codes (ERROR_...), not HRESULTs.
// An open key is a handle to a path: when the key is deleted meanwhile
// the handle answers ERROR_KEY_DELETED. Thread-safe (one lock).
//
// [SECTION] types and constants   [SECTION] keys   [SECTION] values
// [SECTION] layer settings
#pragma once

#include "platform/kernel.h"

// {==== [SECTION] types and constants
PLATFORM_DECLARE_HANDLE(HKEY);
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef LONG  LSTATUS;
#define HKEY_CLASSES_ROOT  ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER  ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)
#define HKEY_USERS         ((HKEY)(ULONG_PTR)0x80000003u)
#define REG_NONE      0
#define REG_SZ        1
#define REG_EXPAND_SZ 2
#define REG_BINARY    3
#define REG_DWORD     4
#define REG_MULTI_SZ  7
#define REG_QWORD     11
#define KEY_QUERY_VALUE        0x0001
#define KEY_SET_VALUE          0x0002
#define KEY_CREATE_SUB_KEY     0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY             0x0010
#define KEY_READ               0x20019
#define KEY_WRITE              0x20006
#define KEY_ALL_ACCESS         0xF003F
#define REG_OPTION_NON_VOLATILE 0
#define REG_CREATED_NEW_KEY     1
#define REG_OPENED_EXISTING_KEY 2
#define ERROR_MORE_DATA     234
#define ERROR_NO_MORE_ITEMS 259
#define ERROR_BADDB         1009
#define ERROR_BADKEY        1010
#define ERROR_KEY_DELETED   1018
// }====

// {==== [SECTION] keys
// `sub` NULL or "" opens the key itself again (a new handle). Empty
// components (a leading, doubled or trailing "\") are skipped; a name of
// more than 255 bytes is ERROR_INVALID_PARAMETER. A missing key is
// ERROR_FILE_NOT_FOUND; a handle without the access a call needs
// (KEY_SET_VALUE, KEY_CREATE_SUB_KEY, ...) gets ERROR_ACCESS_DENIED.
LSTATUS  RegCreateKeyExA(HKEY key, LPCSTR sub, DWORD reserved, LPSTR key_class, DWORD options, REGSAM sam,
                         void* security, PHKEY result, LPDWORD disposition);
LSTATUS  RegCreateKeyA(HKEY key, LPCSTR sub, PHKEY result);
LSTATUS  RegOpenKeyExA(HKEY key, LPCSTR sub, DWORD options, REGSAM sam, PHKEY result);
LSTATUS  RegOpenKeyA(HKEY key, LPCSTR sub, PHKEY result);
LSTATUS  RegCloseKey(HKEY key);       // a root: ERROR_SUCCESS, nothing happens
// Deletes `sub` when it has no subkeys (ERROR_ACCESS_DENIED otherwise).
LSTATUS  RegDeleteKeyA(HKEY key, LPCSTR sub);
// Deletes `sub` with everything below it; `sub` NULL: everything below
// `key` (its values and subkeys), the key itself stays.
LSTATUS  RegDeleteTreeA(HKEY key, LPCSTR sub);
// Subkey `index` (from 0): its name into `name` (*name_size bytes; on
// success the length without the terminator); ERROR_MORE_DATA when it
// does not fit, ERROR_NO_MORE_ITEMS past the last. Class and time are
// answered empty.
LSTATUS  RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD reserved, LPSTR key_class,
                       LPDWORD class_size, FILETIME* written);
LSTATUS  RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD name_size);
// Counts and longest names of a key (any output may be NULL).
LSTATUS  RegQueryInfoKeyA(HKEY key, LPSTR key_class, LPDWORD class_size, LPDWORD reserved, LPDWORD subkeys,
                          LPDWORD max_subkey_len, LPDWORD max_class_len, LPDWORD values, LPDWORD max_value_name_len,
                          LPDWORD max_value_len, LPDWORD security_size, FILETIME* written);
LSTATUS  RegFlushKey(HKEY key);       // changes are on disk already: ERROR_SUCCESS
// }====

// {==== [SECTION] values
// `name` NULL or "" is the default value. Data is stored as given (a
// REG_SZ's size normally counts its terminator); a REG_DWORD must be 4
// bytes.
LSTATUS  RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// *size: the buffer's size in; the data's size out. `data` NULL asks for
// the size only; a buffer too small gets nothing and ERROR_MORE_DATA with
// the size needed. Text read back without its terminator in the buffer
// gets one added when there is room. ERROR_FILE_NOT_FOUND when missing.
LSTATUS  RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS  RegDeleteValueA(HKEY key, LPCSTR name);
// Value `index` (from 0, in creation order): name as RegEnumKeyExA, data
// as RegQueryValueExA.
LSTATUS  RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD reserved, LPDWORD type,
                       LPBYTE data, LPDWORD data_size);
// The default value of subkey `sub` (made when missing) as REG_SZ; only
// REG_SZ is accepted.
LSTATUS  RegSetValueA(HKEY key, LPCSTR sub, DWORD type, LPCSTR data, DWORD size);
// The default value of `sub` as text (*size in bytes with the
// terminator); an unset default value reads as "".
LSTATUS  RegQueryValueA(HKEY key, LPCSTR sub, LPSTR data, LPLONG size);
// }====

// {==== [SECTION] layer settings (not platform calls: for tests and hosts)
// Open key handles (leak checks).
int      platform_live_registry_keys();
// Forgets the registry held in memory: the file is read again on next use
// and a memory-only registry starts empty.
void     platform_registry_reset();
// }====
