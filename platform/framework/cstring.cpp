// cstring.cpp - CString members that are more than one line.
//
// Clamping follows the framework: a negative start or count counts as 0, a
// start past the end gives an empty result, and a count past the end stops
// at the end. Nothing here throws except for memory.
#include "platform/framework/cstring.h"
#include "platform/framework/app.h"
#include "platform/kernel.h"
#include "framework/framework_p.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

CString::CString(LPCTSTR text, int length)
{
    if (text && length > 0)
        m_s.assign(text, (size_t)length);
}

int CString::Compare(LPCTSTR text) const
{
    int r = std::strcmp(m_s.c_str(), text ? text : "");
    return r < 0 ? -1 : r > 0;
}

int CString::Compare(const CString& s) const
{
    int r = m_s.compare(s.m_s);
    return r < 0 ? -1 : r > 0;
}

int CString::CompareNoCase(LPCTSTR text) const
{
    const unsigned char* a = (const unsigned char*)m_s.c_str();
    const unsigned char* b = (const unsigned char*)(text ? text : "");
    for (;; a++, b++) {
        unsigned char x = fw::fold_lower(*a), y = fw::fold_lower(*b);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    size_t start = (size_t)std::max(first, 0);
    if (count <= 0 || start >= m_s.size())
        return CString();
    return CString(m_s.substr(start, (size_t)count));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    int n = std::clamp(count, 0, GetLength());
    return CString(m_s.substr(m_s.size() - (size_t)n));
}

int CString::Find(TCHAR ch, int start) const
{
    if (start < 0 || (size_t)start >= m_s.size())
        return -1;
    size_t at = m_s.find(ch, (size_t)start);
    return at == std::string::npos ? -1 : (int)at;
}

int CString::Find(LPCTSTR sub, int start) const
{
    if (!sub || start < 0 || (size_t)start > m_s.size())
        return -1;
    size_t at = m_s.find(sub, (size_t)start);
    return at == std::string::npos ? -1 : (int)at;
}

int CString::ReverseFind(TCHAR ch) const
{
    size_t at = m_s.rfind(ch);
    return at == std::string::npos ? -1 : (int)at;
}

int CString::Replace(TCHAR from, TCHAR to)
{
    int n = 0;
    for (char& c : m_s)
        if (c == from) {
            c = to;
            n++;
        }
    return n;
}

int CString::Replace(LPCTSTR from, LPCTSTR to)
{
    size_t from_len = from ? std::strlen(from) : 0;
    if (!from_len)
        return 0;
    std::string with = to ? to : "";
    int n = 0;
    for (size_t at = m_s.find(from); at != std::string::npos; at = m_s.find(from, at + with.size())) {
        m_s.replace(at, from_len, with);
        n++;
    }
    return n;
}

CString& CString::MakeUpper()
{
    for (char& c : m_s)
        c = (char)fw::fold_upper((unsigned char)c);
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_s)
        c = (char)fw::fold_lower((unsigned char)c);
    return *this;
}

namespace {
const char kSpace[] = " \t\r\n\f\v";
}

CString& CString::TrimLeft() { return TrimLeft(kSpace); }
CString& CString::TrimRight() { return TrimRight(kSpace); }

CString& CString::TrimLeft(TCHAR ch)
{
    const char set[2] = { ch, 0 };
    return TrimLeft(set);
}

CString& CString::TrimRight(TCHAR ch)
{
    const char set[2] = { ch, 0 };
    return TrimRight(set);
}

CString& CString::TrimLeft(LPCTSTR set)
{
    size_t at = m_s.find_first_not_of(set ? set : "");
    m_s.erase(0, at == std::string::npos ? m_s.size() : at);
    return *this;
}

CString& CString::TrimRight(LPCTSTR set)
{
    size_t at = m_s.find_last_not_of(set ? set : "");
    m_s.erase(at == std::string::npos ? 0 : at + 1);
    return *this;
}

void CString::Format(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR format, va_list args)
{
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format ? format : "", args);
    if (n < 0) {
        va_end(again);
        m_s.clear();
        return;
    }
    std::string out((size_t)n, '\0');
    std::vsnprintf(out.data(), out.size() + 1, format ? format : "", again);
    va_end(again);
    m_s.swap(out);
}

BOOL CString::LoadString(UINT id)
{
    // Strings of a table hold at most 65535 bytes; read in one go.
    std::string buf(65536, '\0');
    int n = LoadStringA(AfxGetResourceHandle(), id, buf.data(), (int)buf.size());
    buf.resize(n > 0 ? (size_t)n : 0);
    m_s.swap(buf);
    return n > 0;
}

LPTSTR CString::GetBuffer(int min_length)
{
    if (min_length > GetLength())
        m_s.resize((size_t)min_length);
    return m_s.data();
}

LPTSTR CString::GetBufferSetLength(int length)
{
    m_s.resize((size_t)std::max(length, 0));
    return m_s.data();
}

void CString::ReleaseBuffer(int new_length)
{
    size_t n = new_length < 0 ? strnlen(m_s.data(), m_s.size()) : std::min((size_t)new_length, m_s.size());
    m_s.resize(n);
}

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
CString operator+(const CString& a, LPCTSTR b) { CString r(a); r += b; return r; }
CString operator+(LPCTSTR a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, TCHAR b) { CString r(a); r += b; return r; }
CString operator+(TCHAR a, const CString& b) { return CString(a) + b; }
