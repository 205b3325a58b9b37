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
// [SECTION] errors   [SECTION] global memory   [SECTION] files
// [SECTION] layer settings
#pragma once

#include "platform/types.h"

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

// {==== [SECTION] layer settings (not platform calls: knobs for tests and hosts)
// Fails the Nth global memory allocation from now (GlobalAlloc, and
// GlobalReAlloc when it needs memory; 1 = the next one); 0 turns it off.
void     platform_fail_nth_alloc(int n);
// Live global memory blocks and open files (leak checks).
int      platform_live_global_blocks();
int      platform_live_files();
// }====
