// file.cpp - CFile over the kernel's files.
//
// The kernel already loops over short transfers and maps errno to the
// platform's codes; this layer turns its FALSE results into exceptions
// carrying that code and the file's name, so callers of Read and Write
// handle failure in one place.
#include "platform/framework/file.h"
#include "platform/kernel.h"
#include "kernel/kernel_p.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

CFile::CFile(LPCTSTR path, UINT flags)
{
    CFileException error;
    if (!Open(path, flags, &error))
        throw error;
}

CFile::~CFile()
{
    if (m_bCloseOnDelete)
        Abort();
}

void CFile::throw_last_error() const
{
    CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
}

BOOL CFile::Open(LPCTSTR path, UINT flags, CFileException* error)
{
    if (m_bCloseOnDelete)
        Abort();
    DWORD access = 0;
    switch (flags & 3) {
    case modeRead:      access = GENERIC_READ; break;
    case modeWrite:     access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default:
        if (error)
            *error = CFileException(CFileException::genericException, ERROR_INVALID_PARAMETER, path);
        return FALSE;
    }
    DWORD disposition = !(flags & modeCreate) ? OPEN_EXISTING
                      : (flags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    HANDLE f = CreateFileA(path, access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        LONG os = (LONG)GetLastError();
        if (error)
            *error = CFileException(CFileException::OsErrorToException(os), os, path);
        return FALSE;
    }
    m_hFile = f;
    m_bCloseOnDelete = true;
    m_strFileName = path;
    return TRUE;
}

UINT CFile::Read(void* buf, UINT count)
{
    DWORD got = 0;
    if (count && !ReadFile(m_hFile, buf, count, &got, nullptr))
        throw_last_error();
    return got;
}

void CFile::Write(const void* buf, UINT count)
{
    DWORD put = 0;
    if (count && !WriteFile(m_hFile, buf, count, &put, nullptr))
        throw_last_error();
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    LONG high = (LONG)(offset >> 32);
    SetLastError(NO_ERROR);
    DWORD low = SetFilePointer(m_hFile, (LONG)(offset & 0xFFFFFFFF), &high, from);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        throw_last_error();
    return ((ULONGLONG)(DWORD)high << 32) | low;
}

ULONGLONG CFile::GetLength() const
{
    DWORD high = 0;
    SetLastError(NO_ERROR);
    DWORD low = GetFileSize(m_hFile, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        throw_last_error();
    return ((ULONGLONG)high << 32) | low;
}

ULONGLONG CFile::GetPosition() const
{
    LONG high = 0;
    SetLastError(NO_ERROR);
    DWORD low = SetFilePointer(m_hFile, 0, &high, FILE_CURRENT);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        throw_last_error();
    return ((ULONGLONG)(DWORD)high << 32) | low;
}

// The kernel writes through at once, so there is nothing buffered here.
void CFile::Flush()
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
}

void CFile::Close()
{
    HANDLE f = m_hFile;
    bool owned = m_bCloseOnDelete;
    m_hFile = hFileNull;
    m_bCloseOnDelete = false;
    if (f != hFileNull && owned && !CloseHandle(f))
        throw_last_error();
}

void CFile::Abort()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = false;
}

CString CFile::GetFileName() const
{
    int slash = std::max(m_strFileName.ReverseFind('/'), m_strFileName.ReverseFind('\\'));
    return m_strFileName.Mid(slash + 1);
}

void CFile::Remove(LPCTSTR path)
{
    if (!DeleteFileA(path))
        CFileException::ThrowOsError((LONG)GetLastError(), path);
}

void CFile::Rename(LPCTSTR from, LPCTSTR to)
{
    std::string a = plat::native_path(from), b = plat::native_path(to);
    if (std::rename(a.c_str(), b.c_str()) != 0)
        CFileException::ThrowOsError((LONG)plat::error_from_errno(errno, true), from);
}
