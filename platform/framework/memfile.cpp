// memfile.cpp - CMemFile, a file whose content is one block of memory.
//
// The block grows geometrically (at least by the grow step, at least by
// half its size) so that writing n bytes in small pieces costs O(n); the
// step the caller gives is only the smallest growth. The position may pass
// the end: reading there gives 0 bytes, writing there fills the gap with
// zeros first.
#include "platform/framework/file.h"
#include "platform/kernel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

CMemFile::CMemFile(UINT grow_bytes) : m_nGrowBytes(grow_bytes ? grow_bytes : 1024)
{
    m_strFileName = "memory file";
}

CMemFile::CMemFile(BYTE* buffer, UINT size, UINT grow_bytes) : m_nGrowBytes(0)
{
    m_strFileName = "memory file";
    Attach(buffer, size, grow_bytes);
}

CMemFile::~CMemFile() { Close(); }

void CMemFile::Attach(BYTE* buffer, UINT size, UINT grow_bytes)
{
    Close();
    m_lpBuffer = buffer;
    m_nBufferSize = buffer ? size : 0;
    m_nFileSize = grow_bytes == 0 ? m_nBufferSize : 0;
    m_nPosition = 0;
    m_nGrowBytes = 0;
    m_bOwnsBuffer = false;
}

BYTE* CMemFile::Detach()
{
    BYTE* block = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bOwnsBuffer = true;
    if (!m_nGrowBytes)
        m_nGrowBytes = 1024;
    return block;
}

void CMemFile::grow_to(size_t bytes)
{
    if (bytes <= m_nBufferSize)
        return;
    if (!m_bOwnsBuffer)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
    size_t step = std::max<size_t>(m_nGrowBytes, m_nBufferSize / 2);
    size_t want = std::max(bytes, m_nBufferSize + step);
    want = (want + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    BYTE* block = (BYTE*)std::realloc(m_lpBuffer, want);
    if (!block)
        AfxThrowMemoryException();
    m_lpBuffer = block;
    m_nBufferSize = want;
}

UINT CMemFile::Read(void* buf, UINT count)
{
    if (m_nPosition >= m_nFileSize)
        return 0;
    size_t n = std::min<size_t>(count, m_nFileSize - m_nPosition);
    std::memcpy(buf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return (UINT)n;
}

void CMemFile::Write(const void* buf, UINT count)
{
    if (!count)
        return;
    size_t end = m_nPosition + count;
    grow_to(end);
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, buf, count);
    m_nPosition = end;
    m_nFileSize = std::max(m_nFileSize, end);
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = from == begin ? 0 : from == current ? (LONGLONG)m_nPosition
                  : from == end ? (LONGLONG)m_nFileSize : -1;
    if (base < 0 || (offset < 0 && -offset > base))
        AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK, m_strFileName);
    m_nPosition = (size_t)(base + offset);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG length)
{
    grow_to((size_t)length);
    if (length > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, (size_t)length - m_nFileSize);
    m_nFileSize = (size_t)length;
    m_nPosition = std::min(m_nPosition, m_nFileSize);
}

void CMemFile::Close()
{
    if (m_bOwnsBuffer)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bOwnsBuffer = true;
    if (!m_nGrowBytes)
        m_nGrowBytes = 1024;
}
