// kernel.h - the kernel calls of the platform layer: last error, global
// memory blocks, files, modules with string tables and version information,
// locale names and the environment.
//
// Kernel objects (memory blocks, files, modules) live in one handle table
// of their own: a handle is an odd value holding a slot, a generation and
// the object's kind, never an address, so a stale, closed or wrong-kind
// handle (or a graphics handle) is refused with the platform's failure
// result and ERROR_INVALID_HANDLE, and is never dereferenced. The one
// exception is a GMEM_FIXED block, whose handle is its own address as on
// the platform; it is still looked up before use. Single-threaded, like
// the engine that calls it.
//
// [SECTION] system information   [SECTION] errors   [SECTION] global memory   [SECTION] files
// [SECTION] modules and resources   [SECTION] version information
// [SECTION] locale   [SECTION] environment   [SECTION] layer settings
#pragma once

#include "platform/types.h"

// {==== [SECTION] system information
struct FILETIME { DWORD dwLowDateTime, dwHighDateTime; };   // 100 ns since 1601-01-01
#define VER_PLATFORM_WIN32_NT 2
struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;   // sizeof(OSVERSIONINFOA), set by the caller
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;          // VER_PLATFORM_WIN32_NT
    CHAR  szCSDVersion[128];
};
typedef OSVERSIONINFOA* LPOSVERSIONINFOA;
// Reports an NT-family system of version 10.0 (build 19041); FALSE with
// ERROR_INVALID_PARAMETER when the size field is not the record's.
BOOL     GetVersionExA(LPOSVERSIONINFOA info);
// The Windows and system folders are whatever the environment variables
// QEL3D_WINDOWS_DIR and QEL3D_SYSTEM_DIR name (no trailing separator
// added); when unset there is none: 0 with ERROR_FILE_NOT_FOUND. Sizes
// as GetEnvironmentVariableA.
UINT     GetWindowsDirectoryA(LPSTR buf, UINT size);
UINT     GetSystemDirectoryA(LPSTR buf, UINT size);
// }====

// {==== [SECTION] errors
#define NO_ERROR                 0
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_BAD_FORMAT         11
#define ERROR_GEN_FAILURE        31
#define ERROR_FILE_EXISTS        80
#define ERROR_NEGATIVE_SEEK      131
#define ERROR_DISCARDED          157
#define ERROR_NOT_LOCKED         158
#define ERROR_ALREADY_EXISTS     183
#define ERROR_BAD_EXE_FORMAT     193
#define ERROR_ENVVAR_NOT_FOUND   203
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_INVALID_FLAGS      1004
DWORD    GetLastError();
void     SetLastError(DWORD code);
// The system's text for error code `id`, as the platform words it (ending
// in "\r\n"), into `buf` of `size` bytes: the characters written without
// the terminator. Only FORMAT_MESSAGE_FROM_SYSTEM is served (inserts are
// never expanded, `source`, `lang` and `args` are not read); 0 with
// ERROR_MR_MID_NOT_FOUND for a code without a text, ERROR_INSUFFICIENT_BUFFER
// when it does not fit, ERROR_INVALID_PARAMETER for other requests.
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_SYSTEM    0x00001000
#define ERROR_MR_MID_NOT_FOUND        317
DWORD    FormatMessageA(DWORD flags, LPCVOID source, DWORD id, DWORD lang, LPSTR buf, DWORD size, void* args);
// }====

// {==== [SECTION] global memory
// A GMEM_FIXED block's handle is its address (usable without GlobalLock,
// lock count always 0). A GMEM_MOVEABLE block's handle is a table handle,
// distinct from the address GlobalLock answers; the lock count saturates
// at GMEM_LOCKCOUNT. A moveable block of 0 bytes has no memory: GlobalLock
// answers NULL with ERROR_DISCARDED.
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE GMEM_SHARE
#define GMEM_LOCKCOUNT 0x00FF
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
HGLOBAL  GlobalAlloc(UINT flags, SIZE_T bytes);
// Resizes a block, keeping its content (GMEM_ZEROINIT zeroes what grows).
// A locked moveable block, or a fixed one, moves only when `flags` has
// GMEM_MOVEABLE; a fixed block that moves gets a new handle (its new
// address). NULL on failure, the block unchanged. GMEM_MODIFY is refused.
HGLOBAL  GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
LPVOID   GlobalLock(HGLOBAL mem);
// TRUE while still locked; FALSE with NO_ERROR once unlocked, FALSE with
// ERROR_NOT_LOCKED when it was not locked. Fixed blocks: FALSE, NO_ERROR.
BOOL     GlobalUnlock(HGLOBAL mem);
SIZE_T   GlobalSize(HGLOBAL mem);      // 0 for a bad handle
HGLOBAL  GlobalFree(HGLOBAL mem);      // NULL on success, the block on failure
// The machine's memory [bytes]: physical memory and what is free of it
// (dwLength must be set by the caller; other sizes are filled alike).
struct MEMORYSTATUS {
    DWORD  dwLength;          // sizeof(MEMORYSTATUS)
    DWORD  dwMemoryLoad;      // percent of physical memory in use
    SIZE_T dwTotalPhys;
    SIZE_T dwAvailPhys;
    SIZE_T dwTotalPageFile;
    SIZE_T dwAvailPageFile;
    SIZE_T dwTotalVirtual;
    SIZE_T dwAvailVirtual;
};
typedef MEMORYSTATUS* LPMEMORYSTATUS;
void     GlobalMemoryStatus(LPMEMORYSTATUS status);
// }====

// {==== [SECTION] files
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x1
#define FILE_SHARE_WRITE 0x2
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_NORMAL 0x80
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
// Paths accept '\' as well as '/' as the separator. Only regular files
// open (a directory, device or pipe fails with ERROR_ACCESS_DENIED);
// sharing modes, security, flags and templates are accepted and ignored.
// CREATE_ALWAYS and OPEN_ALWAYS on an existing file succeed and leave
// ERROR_ALREADY_EXISTS, else NO_ERROR. INVALID_HANDLE_VALUE on failure.
HANDLE   CreateFileA(LPCSTR path, DWORD access, DWORD share, void* security, DWORD disposition,
                     DWORD flags, HANDLE template_file);
// Reads until `bytes` or the end of the file: TRUE with *read < bytes at
// the end, TRUE with 0 past it.
BOOL     ReadFile(HANDLE f, LPVOID buf, DWORD bytes, LPDWORD read, void* overlapped);
// Writes everything or fails: a full device gives FALSE with
// ERROR_DISK_FULL and *written = what did reach the file.
BOOL     WriteFile(HANDLE f, LPCVOID buf, DWORD bytes, LPDWORD written, void* overlapped);
// Without `distance_high` the move is a signed 32-bit distance and the new
// position must fit in 32 bits. Success leaves NO_ERROR (so a position of
// 0xFFFFFFFF with a high part can be told from failure).
DWORD    SetFilePointer(HANDLE f, LONG distance, LONG* distance_high, DWORD method);
DWORD    GetFileSize(HANDLE f, LPDWORD high);
BOOL     CloseHandle(HANDLE h);        // files only
BOOL     DeleteFileA(LPCSTR path);
// }====

// {==== [SECTION] modules and resources
// A module is a data file of our own format holding resources: a string
// table and a version block (see platform/kernel_module.h for the format
// and its writer). Loading one reads and checks the file and never runs
// code; a malformed file fails with ERROR_BAD_EXE_FORMAT. A name with a
// separator is opened as given; a bare name is tried as given (relative to
// the working directory), then in the folder of the program's module file.
// Loading a file already loaded answers the same handle and counts it;
// FreeLibrary releases one count.
//
// The program's own instance (GetModuleHandleA(NULL)) stands for the
// program's module file: by default the running executable, which holds no
// resources; platform_set_program_module_file names the module file that
// holds the program's resources instead (the engine, linked into the
// program, finds its language modules beside it and reads its version
// information from it). Module paths answered are absolute, '/'-separated.
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
HMODULE  LoadLibraryA(LPCSTR name);
HMODULE  LoadLibraryExA(LPCSTR name, HANDLE reserved, DWORD flags);
BOOL     FreeLibrary(HMODULE module);    // the program's instance: TRUE, stays
// NULL answers the program's instance; a name finds a loaded module by its
// file name (case ignored, ".dll" optional) without counting it.
HMODULE  GetModuleHandleA(LPCSTR name);
// Copies the module's path, cut to size - 1 characters and terminated;
// answers the characters copied, or `size` with ERROR_INSUFFICIENT_BUFFER
// when cut; 0 for a bad handle. NULL answers the program's module file.
DWORD    GetModuleFileNameA(HMODULE module, LPSTR buf, DWORD size);
// A module that holds code (a shared library COM loaded, or the program)
// found by an address inside it, with GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
// (`name` is then that address); without the flag as GetModuleHandleA.
// A shared library becomes a module whose file name is its path and which
// holds no resources; it is counted like LoadLibraryA (FreeLibrary lets
// it go) unless GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, which leaves
// a library not met before known for the rest of the process. FALSE with
// ERROR_MOD_NOT_FOUND when the address lies in no module.
#define GET_MODULE_HANDLE_EX_FLAG_PIN                0x1
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x2
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS       0x4
BOOL     GetModuleHandleExA(DWORD flags, LPCSTR name, HMODULE* module);
// Copies string `id` of the module's table, cut to size - 1 bytes and
// terminated; answers the bytes copied, 0 for a missing id (with
// ERROR_RESOURCE_NAME_NOT_FOUND; the buffer then holds ""), a bad handle
// or size < 1. NULL instance: the program's.
int      LoadStringA(HINSTANCE instance, UINT id, LPSTR buf, int size);
// }====

// {==== [SECTION] version information
#define VS_FFI_SIGNATURE     0xFEEF04BDu
#define VS_FFI_STRUCVERSION  0x00010000u
#define VS_FFI_FILEFLAGSMASK 0x0000003Fu
#define VS_FF_DEBUG          0x00000001u
#define VS_FF_PRERELEASE     0x00000002u
#define VOS_NT_WINDOWS32     0x00040004u
#define VFT_APP              0x00000001u
#define VFT_DLL              0x00000002u
struct VS_FIXEDFILEINFO {
    DWORD dwSignature;          // VS_FFI_SIGNATURE
    DWORD dwStrucVersion;       // VS_FFI_STRUCVERSION
    DWORD dwFileVersionMS;      // major << 16 | minor
    DWORD dwFileVersionLS;      // build << 16 | revision
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;      // which bits of dwFileFlags are valid
    DWORD dwFileFlags;          // VS_FF_...
    DWORD dwFileOS;             // VOS_...
    DWORD dwFileType;           // VFT_...
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
// Size of the version block of the module file at `path`; 0 when it cannot
// be read (ERROR_FILE_NOT_FOUND, ...), is no module (ERROR_BAD_EXE_FORMAT)
// or has no version block (ERROR_RESOURCE_TYPE_NOT_FOUND). *handle = 0.
DWORD    GetFileVersionInfoSizeA(LPCSTR path, LPDWORD handle);
// Copies the version block into `data`; FALSE with ERROR_INSUFFICIENT_BUFFER
// (nothing copied) when `size` is below the block's size.
BOOL     GetFileVersionInfoA(LPCSTR path, DWORD handle, DWORD size, LPVOID data);
// Finds a value in a block from GetFileVersionInfoA: "\" gives the
// VS_FIXEDFILEINFO (*len = its size), "\VarFileInfo\Translation" the DWORD
// pairs language | code page << 16 (*len in bytes), and
// "\StringFileInfo\<lang><codepage>\<name>" (8 hex digits, case ignored,
// like "040904E4") a terminated string (*len in characters with the
// terminator). *value points into `block`. FALSE when missing or when the
// block is not a well-formed version block.
BOOL     VerQueryValueA(LPCVOID block, LPCSTR sub_block, LPVOID* value, UINT* len);
// }====

// {==== [SECTION] locale
#define LANG_NEUTRAL         0x00
#define LANG_ENGLISH         0x09
#define LANG_GERMAN          0x07
#define SUBLANG_NEUTRAL      0x00
#define SUBLANG_DEFAULT      0x01
#define SUBLANG_SYS_DEFAULT  0x02
#define SORT_DEFAULT         0x0
#define LANG_USER_DEFAULT    0x0400
#define LANG_SYSTEM_DEFAULT  0x0800
#define MAKELCID(lang, sort) ((DWORD)((((DWORD)(sort)) << 16) | (DWORD)(WORD)(lang)))
#define LANGIDFROMLCID(lcid) ((WORD)(lcid))
#define LOCALE_USER_DEFAULT   MAKELCID(LANG_USER_DEFAULT, SORT_DEFAULT)
#define LOCALE_SYSTEM_DEFAULT MAKELCID(LANG_SYSTEM_DEFAULT, SORT_DEFAULT)
#define LOCALE_SABBREVLANGNAME 0x00000003
typedef DWORD LCTYPE;
// Copies the locale's value with its terminator; answers the characters
// written with the terminator, or with size 0 the size needed. 0 with
// ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER (unknown locale) or
// ERROR_INVALID_FLAGS (unknown value type). LANG_USER_DEFAULT and
// LANG_SYSTEM_DEFAULT (and language 0) stand for the user's language.
int      GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR buf, int size);
// The user's language: the setting below, else LC_ALL, LC_MESSAGES or LANG
// (first one set) mapped through the layer's locale table (de_DE -> 0x0407,
// de_CH -> 0x0807, de -> 0x0407), else US English 0x0409. The system's
// language is the same one.
LANGID   GetUserDefaultLangID();
LANGID   GetSystemDefaultLangID();
LCID     GetUserDefaultLCID();
// }====

// {==== [SECTION] environment
// Answers the value's length without the terminator, or the size needed
// with it when `size` is too small (buffer untouched); 0 with
// ERROR_ENVVAR_NOT_FOUND when not set.
DWORD    GetEnvironmentVariableA(LPCSTR name, LPSTR buf, DWORD size);
// Replaces each %NAME% of `text` by the variable's value (an unset one
// stays as written). Answers the characters needed with the terminator;
// `out` gets the text only when that fits in `size`.
DWORD    ExpandEnvironmentStringsA(LPCSTR text, LPSTR out, DWORD size);
// The temporary folder with a trailing '/': TMPDIR when set, else /tmp/.
// Length without the terminator, or the size needed when `size` is small.
DWORD    GetTempPathA(DWORD size, LPSTR buf);
// Makes "<folder>/<first 3 of prefix><hex>.TMP" in `buf` (MAX_PATH bytes).
// unique 0: picks a number whose file does not exist and creates the file
// empty; else uses `unique` and creates nothing. Answers the number, 0 on
// failure (the folder missing: ERROR_PATH_NOT_FOUND; name too long:
// ERROR_FILENAME_EXCED_RANGE).
UINT     GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR buf);
// }====

// {==== [SECTION] layer settings (not platform calls: knobs for tests and hosts)
// Fails the Nth global memory allocation from now (GlobalAlloc, and
// GlobalReAlloc when it needs memory; 1 = the next one); 0 turns it off.
void     platform_fail_nth_alloc(int n);
// Live global memory blocks, open files and loaded modules (leak checks).
int      platform_live_global_blocks();
int      platform_live_files();
int      platform_live_modules();
// Names the module file the program's instance stands for (NULL: the
// running executable again). The file is read when its resources are
// first asked for; a file that is missing or no module gives no resources.
void     platform_set_program_module_file(const char* path);
// Overrides the user's language (0: back to the environment's).
void     platform_set_user_lang_id(LANGID lang);
// }====
