// archive.cpp - CArchive's buffer handling and its string form.
//
// The fixed-size values go through the inline put/get in the header and
// reach this file only when the buffer is full (storing) or short
// (loading), so a run of values costs a memcpy each.
//
// Reading a string never trusts its length: the length is checked against
// what the input still holds, and the bytes are taken in bounded chunks as
// they arrive, so a hostile length cannot make a large allocation.
#include "platform/framework/archive.h"
#include "platform/com.h"
#include "platform/kernel.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {
constexpr size_t kMinBuffer = 16;          // room for any fixed-size value, twice
constexpr size_t kStringChunk = 1 << 20;   // string bytes taken per step when reading
}

CArchive::CArchive(CFile* file, UINT mode, int buffer_size)
    : m_file(file), m_loading((mode & load) != 0), m_flush_on_delete(!(mode & bNoFlushOnDelete)),
      m_size(std::max<size_t>(buffer_size > 0 ? (size_t)buffer_size : 0, kMinBuffer))
{
    m_buf = new (std::nothrow) BYTE[m_size];
    if (!m_buf)
        AfxThrowMemoryException();
    m_cur = m_buf;
    m_end = m_loading ? m_buf : m_buf + m_size;
}

CArchive::~CArchive()
{
    if (m_file && (m_loading || m_flush_on_delete)) {
        try {
            Close();
        } catch (...) {
            // A destructor cannot report; Close is where errors are seen.
        }
    }
    delete[] m_buf;
}

void CArchive::fail(int cause) const
{
    AfxThrowArchiveException(cause, m_file ? (LPCTSTR)m_file->GetFilePath() : nullptr);
}

void CArchive::write_buffer()
{
    size_t n = (size_t)(m_cur - m_buf);
    m_cur = m_buf;   // taken before writing: a failed write is not retried by Close
    if (n)
        m_file->Write(m_buf, (UINT)n);
}

void CArchive::make_room(size_t bytes)
{
    if (m_loading)
        fail(CArchiveException::readOnly);
    if (!m_file)
        fail(CArchiveException::genericException);
    if ((size_t)(m_end - m_cur) < bytes)
        write_buffer();
}

void CArchive::fill(size_t bytes)
{
    if (!m_loading)
        fail(CArchiveException::writeOnly);
    if (!m_file)
        fail(CArchiveException::genericException);
    size_t left = (size_t)(m_end - m_cur);
    std::memmove(m_buf, m_cur, left);
    m_cur = m_buf;
    m_end = m_buf + left;
    while ((size_t)(m_end - m_cur) < bytes) {
        UINT got = m_file->Read(m_end, (UINT)(m_size - (size_t)(m_end - m_buf)));
        if (!got)
            fail(CArchiveException::endOfFile);
        m_end += got;
    }
}

UINT CArchive::Read(void* buf, UINT count)
{
    if (!m_loading)
        fail(CArchiveException::writeOnly);
    if (!m_file)
        fail(CArchiveException::genericException);
    BYTE* out = (BYTE*)buf;
    size_t done = std::min<size_t>(count, (size_t)(m_end - m_cur));
    std::memcpy(out, m_cur, done);
    m_cur += done;
    while (done < count) {
        size_t want = count - done;
        if (want >= m_size) {   // large reads skip the buffer
            UINT got = m_file->Read(out + done, (UINT)want);
            if (!got)
                break;
            done += got;
            continue;
        }
        m_cur = m_end = m_buf;
        UINT got = m_file->Read(m_buf, (UINT)m_size);
        if (!got)
            break;
        m_end = m_buf + got;
        size_t n = std::min<size_t>(want, got);
        std::memcpy(out + done, m_cur, n);
        m_cur += n;
        done += n;
    }
    return (UINT)done;
}

void CArchive::Write(const void* buf, UINT count)
{
    make_room(0);
    if ((size_t)(m_end - m_cur) < count) {
        write_buffer();
        if (count >= m_size) {   // large writes skip the buffer
            m_file->Write(buf, count);
            return;
        }
    }
    std::memcpy(m_cur, buf, count);
    m_cur += count;
}

void CArchive::Flush()
{
    if (!m_file)
        return;
    if (!m_loading) {
        write_buffer();
        m_file->Flush();
        return;
    }
    // Give back what was read ahead; a file that cannot seek keeps it here.
    size_t ahead = (size_t)(m_end - m_cur);
    if (ahead) {
        try {
            m_file->Seek(-(LONGLONG)ahead, CFile::current);
        } catch (CFileException&) {
            return;
        }
    }
    m_cur = m_end = m_buf;
}

void CArchive::Close()
{
    if (!m_file)
        return;
    try {
        Flush();
    } catch (...) {
        m_file = nullptr;
        throw;
    }
    m_file = nullptr;
}

void CArchive::Abort()
{
    m_file = nullptr;
    m_cur = m_buf;
    m_end = m_loading ? m_buf : m_buf + m_size;
}

CArchive& CArchive::operator>>(bool& v)
{
    BYTE b;
    get(b);
    v = b != 0;
    return *this;
}

ULONGLONG CArchive::remaining_input()
{
    ULONGLONG buffered = (ULONGLONG)(m_end - m_cur);
    try {
        ULONGLONG length = m_file->GetLength(), position = m_file->GetPosition();
        return buffered + (length > position ? length - position : 0);
    } catch (CFileException&) {
        return ~0ULL;
    }
}

void CArchive::read_exact(void* buf, size_t count)
{
    if (Read(buf, (UINT)count) != count)
        fail(CArchiveException::endOfFile);
}

void CArchive::read_into(std::string& out, ULONGLONG bytes)
{
    if (bytes > remaining_input())
        fail(CArchiveException::endOfFile);
    size_t at = out.size();
    while (bytes) {
        size_t n = (size_t)std::min<ULONGLONG>(bytes, kStringChunk);
        out.resize(at + n);
        read_exact(out.data() + at, n);
        at += n;
        bytes -= n;
    }
}

ULONGLONG CArchive::read_string_length(bool* wide)
{
    *wide = false;
    for (;;) {
        BYTE b;
        *this >> b;
        if (b < 0xFF)
            return b;
        WORD w;
        *this >> w;
        if (w < 0xFFFE)
            return w;
        if (w == 0xFFFF) {
            DWORD d;
            *this >> d;
            if (d == 0xFFFFFFFF)   // the 64-bit form: never written, refused
                fail(CArchiveException::badFormat);
            return d;
        }
        if (*wide)                 // the wide marker comes once
            fail(CArchiveException::badFormat);
        *wide = true;
    }
}

CArchive& operator<<(CArchive& ar, const CString& s)
{
    size_t n = (size_t)s.GetLength();
    if (n < 0xFF) {
        ar << (BYTE)n;
    } else if (n < 0xFFFE) {
        ar << (BYTE)0xFF << (WORD)n;
    } else if (n < 0xFFFFFFFF) {
        ar << (BYTE)0xFF << (WORD)0xFFFF << (DWORD)n;
    } else {
        ar.fail(CArchiveException::genericException);
    }
    ar.Write((LPCTSTR)s, (UINT)n);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& s)
{
    bool wide;
    ULONGLONG n = ar.read_string_length(&wide);
    std::string bytes;
    ar.read_into(bytes, wide ? n * 2 : n);
    if (wide) {
        std::vector<char16_t> units(n);
        if (n)
            std::memcpy(units.data(), bytes.data(), bytes.size());
        std::string text;
        if (n) {
            int size = WideCharToMultiByte(CP_ACP, 0, units.data(), (int)n, nullptr, 0, nullptr, nullptr);
            text.resize((size_t)std::max(size, 0));
            WideCharToMultiByte(CP_ACP, 0, units.data(), (int)n, text.data(), size, nullptr, nullptr);
        }
        s = CString(std::move(text));
    } else {
        s = CString(std::move(bytes));
    }
    return ar;
}
