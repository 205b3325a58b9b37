// archive.h - CArchive, the framework's binary serialisation over a CFile.
//
// Values are little-endian and unaligned, exactly their size: BYTE, char
// and bool 1 byte (bool as 0 or 1), WORD and short 2, LONG, DWORD, int and
// float 4, double, LONGLONG and ULONGLONG 8 (int is LONG and unsigned is
// DWORD here, so they take those forms). The archive buffers
// `buffer_size` bytes; a storing archive writes them to the file on Flush,
// Close or when full, a loading one reads ahead and, on Flush or Close,
// puts the file back just after what was consumed (so a stream holding an
// archive and more data stays positioned).
//
// Failures throw: a value cut off by the end of the input is
// CArchiveException endOfFile; storing into a loading archive readOnly,
// loading from a storing one writeOnly; file errors pass through as the
// file throws them. Read(buf, n) is the one call that answers a short count
// at the end instead.
//
// Strings (operator<< / >> of CString): the length first, then the bytes:
//   length < 255:           1 byte
//   length < 0xFFFE:        0xFF, then a WORD
//   else:                   0xFF, 0xFFFF, then a DWORD
// A string written by a wide-character program carries 0xFF, 0xFFFE before
// that length and two bytes (UTF-16) per character; it is read and turned
// into 8-bit text (code page 1252, '?' for what it lacks). Strings are
// always written in the 8-bit form. A length longer than the remaining
// input fails with endOfFile before anything is allocated for it.
//
// Destroying an archive that was not closed flushes a storing one and
// swallows errors there; call Close to learn of them.
#pragma once

#include "platform/framework/file.h"

#include <bit>
#include <cstring>
#include <string>

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // `file` stays the caller's and must outlive the archive.
    CArchive(CFile* file, UINT mode, int buffer_size = 4096);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL   IsLoading() const { return m_loading; }
    BOOL   IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_file; }

    // Up to `count` bytes; fewer only at the end of the input.
    UINT Read(void* buf, UINT count);
    // Loading: the bytes still to be read (buffered and in the file), for
    // counts read from the input that must not ask for more; ~0 when the
    // file cannot tell. Storing: 0.
    ULONGLONG GetRemaining() { return m_loading ? remaining_input() : 0; }
    // Exactly `bytes` more bytes appended to `out`, or endOfFile; memory is
    // taken only as the bytes arrive (for lengths read from the input).
    void ReadExact(std::string& out, ULONGLONG bytes) { read_into(out, bytes); }
    void Write(const void* buf, UINT count);
    void Flush();
    // Flushes and detaches from the file (which stays open).
    void Close();
    // Detaches without flushing or throwing.
    void Abort();

    CArchive& operator<<(BYTE v) { return put(v); }
    CArchive& operator<<(char v) { return put(v); }
    CArchive& operator<<(bool v) { return put((BYTE)(v ? 1 : 0)); }
    CArchive& operator<<(WORD v) { return put(v); }
    CArchive& operator<<(short v) { return put(v); }
    CArchive& operator<<(LONG v) { return put(v); }
    CArchive& operator<<(DWORD v) { return put(v); }
    CArchive& operator<<(LONGLONG v) { return put(v); }
    CArchive& operator<<(ULONGLONG v) { return put(v); }
    CArchive& operator<<(float v) { return put(v); }
    CArchive& operator<<(double v) { return put(v); }

    CArchive& operator>>(BYTE& v) { return get(v); }
    CArchive& operator>>(char& v) { return get(v); }
    CArchive& operator>>(bool& v);
    CArchive& operator>>(WORD& v) { return get(v); }
    CArchive& operator>>(short& v) { return get(v); }
    CArchive& operator>>(LONG& v) { return get(v); }
    CArchive& operator>>(DWORD& v) { return get(v); }
    CArchive& operator>>(LONGLONG& v) { return get(v); }
    CArchive& operator>>(ULONGLONG& v) { return get(v); }
    CArchive& operator>>(float& v) { return get(v); }
    CArchive& operator>>(double& v) { return get(v); }

    friend CArchive& operator<<(CArchive& ar, const CString& s);
    friend CArchive& operator>>(CArchive& ar, CString& s);

private:
    static_assert(std::endian::native == std::endian::little, "the archive format is little-endian");

    template <class T> CArchive& put(T v)
    {
        if (m_loading || (size_t)(m_end - m_cur) < sizeof v)
            make_room(sizeof v);
        std::memcpy(m_cur, &v, sizeof v);
        m_cur += sizeof v;
        return *this;
    }
    template <class T> CArchive& get(T& v)
    {
        if (!m_loading || (size_t)(m_end - m_cur) < sizeof v)
            fill(sizeof v);
        std::memcpy(&v, m_cur, sizeof v);
        m_cur += sizeof v;
        return *this;
    }
    void make_room(size_t bytes);    // storing: at least `bytes` free in the buffer, or throws
    void fill(size_t bytes);         // loading: at least `bytes` buffered, or throws endOfFile
    void write_buffer();             // storing: hands the buffered bytes to the file
    [[noreturn]] void fail(int cause) const;
    ULONGLONG remaining_input();     // loading: bytes left (buffered + file); ~0 when unknown
    void read_exact(void* buf, size_t count);   // loading: all `count` bytes or endOfFile
    // Loading: the string's length in characters; *wide when it is UTF-16.
    ULONGLONG read_string_length(bool* wide);
    // Loading: `bytes` more bytes appended to `out`, memory taken only as
    // they arrive; endOfFile when they are not all there.
    void read_into(std::string& out, ULONGLONG bytes);

    CFile* m_file;        // borrowed; null once closed
    bool   m_loading;     // the direction, fixed at construction
    bool   m_flush_on_delete;
    BYTE*  m_buf;         // owned, m_size bytes
    size_t m_size;        // buffer size [bytes], at least 16
    BYTE*  m_cur;         // next byte to read or write
    BYTE*  m_end;         // loading: end of the buffered bytes; storing: end of the buffer
};

CArchive& operator<<(CArchive& ar, const CString& s);
CArchive& operator>>(CArchive& ar, CString& s);
