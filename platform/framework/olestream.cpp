// olestream.cpp - COleStreamFile.
#include "platform/framework/olestream.h"

COleStreamFile::COleStreamFile(IStream* stream)
{
    m_strFileName = "stream";
    Attach(stream);
}

// Destruction and Close both go through Abort, which releases the stream without committing it.
COleStreamFile::~COleStreamFile() { Abort(); }

void COleStreamFile::Attach(IStream* stream)
{
    Abort();
    m_lpStream = stream;
    if (stream)
        stream->AddRef();
}

// The reference goes to the caller, so nothing is released here. With the member null, a later
// Abort has nothing left to release.
IStream* COleStreamFile::Detach()
{
    IStream* s = m_lpStream;
    m_lpStream = nullptr;
    return s;
}

void COleStreamFile::fail(HRESULT hr, int cause) const
{
    AfxThrowFileException(cause, (LONG)hr, m_strFileName);
}

UINT COleStreamFile::Read(void* buf, UINT count)
{
    if (!m_lpStream)
        fail(E_HANDLE, CFileException::invalidFile);
    ULONG got = 0;
    // A count of 0 never reaches the stream. A read at the end of the stream is a success code, so
    // it shows up as a short or zero return value, not as an exception.
    HRESULT hr = count ? m_lpStream->Read(buf, count, &got) : S_OK;
    if (FAILED(hr))
        fail(hr, CFileException::hardIO);
    return got > count ? count : (UINT)got;
}

void COleStreamFile::Write(const void* buf, UINT count)
{
    if (!m_lpStream)
        fail(E_HANDLE, CFileException::invalidFile);
    ULONG put = 0;
    HRESULT hr = count ? m_lpStream->Write(buf, count, &put) : S_OK;
    if (FAILED(hr))
        fail(hr, hr == STG_E_MEDIUMFULL ? CFileException::diskFull : CFileException::hardIO);
    // A stream may report success and still take fewer bytes: 6 of 10 written ends here as
    // diskFull.
    if (put != count)
        fail(STG_E_MEDIUMFULL, CFileException::diskFull);
}

ULONGLONG COleStreamFile::Seek(LONGLONG offset, UINT from)
{
    if (!m_lpStream)
        fail(E_HANDLE, CFileException::invalidFile);
    LARGE_INTEGER move = { offset };
    ULARGE_INTEGER at = { 0 };
    HRESULT hr = m_lpStream->Seek(move, from, &at);
    if (FAILED(hr))
        fail(hr, CFileException::badSeek);
    return at.QuadPart;
}

ULONGLONG COleStreamFile::GetPosition() const
{
    // A move of 0 from the current position changes nothing and returns where the stream stands.
    // The cast is needed because Seek is not const.
    return const_cast<COleStreamFile*>(this)->Seek(0, current);
}

ULONGLONG COleStreamFile::GetLength() const
{
    if (!m_lpStream)
        fail(E_HANDLE, CFileException::invalidFile);
    STATSTG st = {};
    if (SUCCEEDED(m_lpStream->Stat(&st, STATFLAG_NONAME)))
        return st.cbSize.QuadPart;
    // A stream without Stat: measure it by seeking.
    COleStreamFile* self = const_cast<COleStreamFile*>(this);
    // The position is noted first because finding the end moves it, and callers of a const method
    // expect to go on reading from the same place.
    ULONGLONG here = self->Seek(0, current);
    ULONGLONG end = self->Seek(0, CFile::end);
    self->Seek((LONGLONG)here, begin);
    return end;
}

void COleStreamFile::Flush()
{
    if (m_lpStream)
        m_lpStream->Commit(STGC_DEFAULT);
}

void COleStreamFile::Close() { Abort(); }

void COleStreamFile::Abort()
{
    if (m_lpStream)
        m_lpStream->Release();
    m_lpStream = nullptr;
}
