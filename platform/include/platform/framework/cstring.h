// cstring.h - CString, the framework's 8-bit text value.
//
// A CString owns its characters (code page 1252, as the engine's texts) and
// is always terminated, so operator LPCTSTR hands out a C string valid until
// the next change. Embedded zeros are kept by the length-taking
// constructor and by the archive, and cut by C-string views as usual.
// Positions and counts are in bytes; out-of-range arguments are clamped the
// way the framework clamps them (Mid, Left, Right never fail). Case rules
// (CompareNoCase, MakeUpper, MakeLower) follow code page 1252, so accented
// capitals fold with their small letters.
//
// GetBuffer/ReleaseBuffer: GetBuffer(n) answers a writable array of at
// least n + 1 characters holding the text; ReleaseBuffer(len) ends the
// write (len -1: up to the first zero). No other member may be called in
// between.
#pragma once

#include "platform/types.h"

#include <cstdarg>
#include <string>

typedef char        TCHAR;
typedef char*       LPTSTR;
typedef const char* LPCTSTR;
typedef UINT*       PUINT;
typedef char16_t*   BSTR;   // as the COM layer declares it (com.h)
#ifndef _T
#define _T(x) x
#endif

class CString {
public:
    CString() = default;
    CString(LPCTSTR text) : m_s(text ? text : "") {}               // NULL: empty
    CString(LPCTSTR text, int length);                               // keeps zeros
    explicit CString(TCHAR ch, int repeat = 1) : m_s(repeat > 0 ? (size_t)repeat : 0, ch) {}
    CString(std::string s) : m_s(std::move(s)) {}
    // UTF-16 text (zero-terminated; NULL: empty) in code page 1252, '?'
    // for what it lacks.
    explicit CString(const char16_t* wide);

    int     GetLength() const { return (int)m_s.size(); }
    BOOL    IsEmpty() const { return m_s.empty(); }
    void    Empty() { m_s.clear(); }
    TCHAR   GetAt(int i) const { return m_s.at((size_t)i); }
    void    SetAt(int i, TCHAR ch) { m_s.at((size_t)i) = ch; }
    TCHAR   operator[](int i) const { return GetAt(i); }
    operator LPCTSTR() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

    CString& operator=(LPCTSTR text) { m_s = text ? text : ""; return *this; }
    CString& operator=(TCHAR ch) { m_s.assign(1, ch); return *this; }
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(LPCTSTR text) { if (text) m_s += text; return *this; }
    CString& operator+=(TCHAR ch) { m_s += ch; return *this; }

    // <0, 0, >0 as strcmp; NoCase folds code-page-1252 letters.
    int     Compare(LPCTSTR text) const;
    int     Compare(const CString& s) const;                         // all bytes
    int     CompareNoCase(LPCTSTR text) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // Position of the first match at or after `start`, -1 when none.
    int     Find(TCHAR ch, int start = 0) const;
    int     Find(LPCTSTR sub, int start = 0) const;
    int     ReverseFind(TCHAR ch) const;
    // Number of replacements made.
    int     Replace(TCHAR from, TCHAR to);
    int     Replace(LPCTSTR from, LPCTSTR to);

    CString& MakeUpper();
    CString& MakeLower();
    // Without an argument: spaces, tabs, line ends and form feeds.
    CString& TrimLeft();
    CString& TrimRight();
    CString& TrimLeft(TCHAR ch);
    CString& TrimRight(TCHAR ch);
    CString& TrimLeft(LPCTSTR set);
    CString& TrimRight(LPCTSTR set);
    CString& Trim() { TrimRight(); return TrimLeft(); }

    // printf formatting; the text is replaced.
    void    Format(LPCTSTR format, ...) __attribute__((format(printf, 2, 3)));
    void    FormatV(LPCTSTR format, va_list args);

    // String `id` of the resource module (AfxGetResourceHandle); FALSE and
    // empty when it is missing.
    BOOL    LoadString(UINT id);

    // The text as a new BSTR (the caller frees it); throws
    // CMemoryException when it cannot be made.
    BSTR    AllocSysString() const;

    LPTSTR  GetBuffer(int min_length);
    LPTSTR  GetBufferSetLength(int length);
    void    ReleaseBuffer(int new_length = -1);

private:
    std::string m_s;   // the characters; std::string keeps the terminator
};

// A BSTR's text (all of it, zeros included) in code page 1252.
CString AfxStringFromBSTR(BSTR b);

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCTSTR b);
CString operator+(LPCTSTR a, const CString& b);
CString operator+(const CString& a, TCHAR b);
CString operator+(TCHAR a, const CString& b);

// Comparisons are by bytes (as Compare); a NULL text counts as empty.
// Against a C string the comparison stops at the CString's first zero.
inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
inline bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, LPCTSTR b) { return !(a == b); }
inline bool operator!=(LPCTSTR a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCTSTR b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, LPCTSTR b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, LPCTSTR b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, LPCTSTR b) { return a.Compare(b) >= 0; }
