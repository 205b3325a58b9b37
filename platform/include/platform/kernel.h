// kernel.h - the kernel calls of the platform layer: last error, global
// memory blocks, files, modules with string tables and version information,
// and locale names.
//
// [SECTION] errors   [SECTION] global memory   [SECTION] files
// [SECTION] modules and resources   [SECTION] locale
#pragma once

#include "platform/types.h"

// {==== [SECTION] errors
DWORD    GetLastError();
void     SetLastError(DWORD code);
// }====

// {==== [SECTION] global memory
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE GMEM_SHARE
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
HGLOBAL  GlobalAlloc(UINT flags, SIZE_T bytes);
HGLOBAL  GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
LPVOID   GlobalLock(HGLOBAL mem);
BOOL     GlobalUnlock(HGLOBAL mem);
SIZE_T   GlobalSize(HGLOBAL mem);
HGLOBAL  GlobalFree(HGLOBAL mem);   // NULL on success, the block on failure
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
// Paths accept '\' as well as '/' as the separator.
HANDLE   CreateFileA(LPCSTR path, DWORD access, DWORD share, void* security, DWORD disposition,
                     DWORD flags, HANDLE template_file);
BOOL     ReadFile(HANDLE f, LPVOID buf, DWORD bytes, LPDWORD read, void* overlapped);
BOOL     WriteFile(HANDLE f, LPCVOID buf, DWORD bytes, LPDWORD written, void* overlapped);
DWORD    SetFilePointer(HANDLE f, LONG distance, LONG* distance_high, DWORD method);
DWORD    GetFileSize(HANDLE f, LPDWORD high);
BOOL     CloseHandle(HANDLE h);
BOOL     DeleteFileA(LPCSTR path);
// }====
