// types.h - the basic types, records and handle kinds of the platform layer.
//
// The engine speaks the platform's own vocabulary (HDC, RECT, COLORREF, ...).
// These are our declarations of it, sized as the platform sizes them: LONG
// and DWORD are 32 bits, handles and WPARAM/LPARAM are pointer-sized.
//
// Handles are typed pointers whose value is a small integer (index and a
// generation count) into the layer's handle table, never a real address:
// a handle survives a round trip through a signed 32-bit int, and a stale
// or wrong-kind handle is detected on use.
#pragma once

#include <cstddef>
#include <cstdint>

// {==== scalar types
typedef int                BOOL;
typedef unsigned char      BYTE;
typedef unsigned short     WORD;
typedef uint32_t           DWORD;
typedef int32_t            LONG;
typedef uint32_t           ULONG;
typedef unsigned int       UINT;
typedef int                INT;
typedef short              SHORT;
typedef unsigned short     USHORT;
typedef char               CHAR;
typedef unsigned char      UCHAR;
typedef float              FLOAT;
typedef int64_t            LONGLONG;
typedef uint64_t           ULONGLONG;
typedef intptr_t           INT_PTR;
typedef uintptr_t          UINT_PTR;
typedef intptr_t           LONG_PTR;
typedef uintptr_t          ULONG_PTR;
typedef ULONG_PTR          DWORD_PTR;
typedef ULONG_PTR          SIZE_T;
typedef UINT_PTR           WPARAM;
typedef LONG_PTR           LPARAM;
typedef LONG_PTR           LRESULT;
typedef DWORD              COLORREF;
typedef WORD               ATOM;
typedef WORD               LANGID;
typedef DWORD              LCID;
typedef void*              LPVOID;
typedef const void*        LPCVOID;
typedef char*              LPSTR;
typedef const char*        LPCSTR;
typedef BYTE*              LPBYTE;
typedef DWORD*             LPDWORD;
typedef LONG*              LPLONG;

#ifndef TRUE
#define TRUE  1
#define FALSE 0
#endif
#define CALLBACK
#define WINAPI
#define APIENTRY
// }====

// {==== handles
#define PLATFORM_DECLARE_HANDLE(name) struct name##__ { int unused; }; typedef struct name##__* name
typedef void* HANDLE;    // any kernel object (files, global memory, modules)
typedef void* HGDIOBJ;   // any graphics object
PLATFORM_DECLARE_HANDLE(HDC);
PLATFORM_DECLARE_HANDLE(HPEN);
PLATFORM_DECLARE_HANDLE(HBRUSH);
PLATFORM_DECLARE_HANDLE(HFONT);
PLATFORM_DECLARE_HANDLE(HBITMAP);
PLATFORM_DECLARE_HANDLE(HPALETTE);
PLATFORM_DECLARE_HANDLE(HRGN);
PLATFORM_DECLARE_HANDLE(HMETAFILE);
PLATFORM_DECLARE_HANDLE(HENHMETAFILE);
PLATFORM_DECLARE_HANDLE(HWND);
PLATFORM_DECLARE_HANDLE(HINSTANCE);
PLATFORM_DECLARE_HANDLE(HICON);
PLATFORM_DECLARE_HANDLE(HMENU);
PLATFORM_DECLARE_HANDLE(HRSRC);
typedef HICON     HCURSOR;
typedef HINSTANCE HMODULE;
typedef HANDLE    HGLOBAL;
typedef HANDLE    HLOCAL;
// }====

// {==== geometry records
struct POINT  { LONG x, y; };
struct SIZE   { LONG cx, cy; };
struct RECT   { LONG left, top, right, bottom; };
struct POINTS { SHORT x, y; };
typedef POINT* LPPOINT;
typedef SIZE*  LPSIZE;
typedef RECT*  LPRECT;
typedef const RECT* LPCRECT;
// }====

// {==== packing helpers
#define LOWORD(l)   ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l)   ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w)   ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w)   ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
#define MAKEWORD(a, b) ((WORD)(((BYTE)(a)) | ((WORD)((BYTE)(b))) << 8))
#define MAKELONG(a, b) ((LONG)(((WORD)(a)) | ((DWORD)((WORD)(b))) << 16))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)
#define MAKELANGID(p, s) ((WORD)((((WORD)(s)) << 10) | (WORD)(p)))
#define PRIMARYLANGID(l) ((WORD)(l) & 0x3ff)
#define SUBLANGID(l)     ((WORD)(l) >> 10)
// }====

// {==== common results and limits
#define MAX_PATH 260
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define ERROR_SUCCESS               0
#define ERROR_FILE_NOT_FOUND        2
#define ERROR_PATH_NOT_FOUND        3
#define ERROR_ACCESS_DENIED         5
#define ERROR_INVALID_HANDLE        6
#define ERROR_NOT_ENOUGH_MEMORY     8
#define ERROR_WRITE_FAULT           29
#define ERROR_READ_FAULT            30
#define ERROR_HANDLE_EOF            38
#define ERROR_INVALID_PARAMETER     87
#define ERROR_DISK_FULL             112
#define ERROR_CALL_NOT_IMPLEMENTED  120
#define ERROR_INSUFFICIENT_BUFFER   122
#define ERROR_MOD_NOT_FOUND         126
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814
#define ERROR_INVALID_WINDOW_HANDLE 1400
#define ERROR_CLASS_ALREADY_EXISTS  1410
#define ERROR_CLASS_DOES_NOT_EXIST  1411
// }====
