// exceptions.cpp - what each exception says, and the throw helpers.
//
// Texts come from tables keyed by cause, one row each; a file name, when
// the exception has one, is put into the text so a message box tells the
// user which file failed.
#include "platform/framework/exceptions.h"
#include "platform/framework/app.h"
#include "platform/kernel.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

struct CauseText { int cause; const char* text; };   // text may hold one %s: the file

const CauseText kFileTexts[] = {
    { CFileException::none,             "No error occurred." },
    { CFileException::genericException, "An unspecified error occurred while accessing %s." },
    { CFileException::fileNotFound,     "%s was not found." },
    { CFileException::badPath,          "%s contains an invalid path." },
    { CFileException::tooManyOpenFiles, "%s could not be opened because there are too many open files." },
    { CFileException::accessDenied,     "Access to %s was denied." },
    { CFileException::invalidFile,      "An invalid file handle was associated with %s." },
    { CFileException::removeCurrentDir, "%s could not be removed because it is the current directory." },
    { CFileException::directoryFull,    "%s could not be created because the directory is full." },
    { CFileException::badSeek,          "Seek failed on %s." },
    { CFileException::hardIO,           "A hardware I/O error was reported while accessing %s." },
    { CFileException::sharingViolation, "A sharing violation occurred while accessing %s." },
    { CFileException::lockViolation,    "A locking violation occurred while accessing %s." },
    { CFileException::diskFull,         "Disk full while accessing %s." },
    { CFileException::endOfFile,        "An attempt was made to access %s past its end." },
};

const CauseText kArchiveTexts[] = {
    { CArchiveException::none,             "No error occurred." },
    { CArchiveException::genericException, "An unexpected error occurred while reading or writing %s." },
    { CArchiveException::readOnly,         "An attempt was made to write to %s while it was being read." },
    { CArchiveException::endOfFile,        "An unexpected end of file was found while reading %s." },
    { CArchiveException::writeOnly,        "An attempt was made to read from %s while it was being written." },
    { CArchiveException::badIndex,         "%s has an invalid format." },
    { CArchiveException::badClass,         "%s contains an unexpected object." },
    { CArchiveException::badSchema,        "%s contains an incorrect schema." },
    { CArchiveException::badFormat,        "%s has an invalid format." },
};

struct OsCause { LONG os_error; int cause; };
const OsCause kOsCauses[] = {
    { ERROR_FILE_NOT_FOUND,       CFileException::fileNotFound },
    { ERROR_PATH_NOT_FOUND,       CFileException::badPath },
    { ERROR_FILENAME_EXCED_RANGE, CFileException::badPath },
    { ERROR_TOO_MANY_OPEN_FILES,  CFileException::tooManyOpenFiles },
    { ERROR_ACCESS_DENIED,        CFileException::accessDenied },
    { ERROR_FILE_EXISTS,          CFileException::accessDenied },
    { ERROR_ALREADY_EXISTS,       CFileException::accessDenied },
    { ERROR_INVALID_HANDLE,       CFileException::invalidFile },
    { ERROR_NEGATIVE_SEEK,        CFileException::badSeek },
    { ERROR_READ_FAULT,           CFileException::hardIO },
    { ERROR_WRITE_FAULT,          CFileException::hardIO },
    { ERROR_DISK_FULL,            CFileException::diskFull },
    { ERROR_HANDLE_EOF,           CFileException::endOfFile },
};

struct CodeText { DWORD code; const char* text; };
const CodeText kInternetTexts[] = {
    { ERROR_FILE_NOT_FOUND,               "The requested file was not found." },
    { ERROR_ACCESS_DENIED,                "Access to the requested file was denied." },
    { ERROR_NOT_ENOUGH_MEMORY,            "The download is larger than the allowed size." },
    { ERROR_INTERNET_TIMEOUT,             "The operation timed out." },
    { ERROR_INTERNET_EXTENDED_ERROR,      "The server returned an error." },
    { ERROR_INTERNET_INTERNAL_ERROR,      "An internal error occurred in the internet session." },
    { ERROR_INTERNET_INVALID_URL,         "The URL is invalid." },
    { ERROR_INTERNET_UNRECOGNIZED_SCHEME, "The URL does not use a recognized protocol." },
    { ERROR_INTERNET_NAME_NOT_RESOLVED,   "The server name could not be resolved." },
    { ERROR_INTERNET_CANNOT_CONNECT,      "The attempt to connect to the server failed." },
    { ERROR_INTERNET_CONNECTION_ABORTED,  "The connection with the server was terminated abnormally." },
    { ERROR_INTERNET_CONNECTION_RESET,    "The connection with the server was reset." },
    { ERROR_HTTP_INVALID_SERVER_RESPONSE, "The server response could not be parsed." },
    { ERROR_HTTP_REDIRECT_FAILED,         "The redirection failed." },
};

// The row's text with the file name (or "an unnamed file") in place of %s.
CString cause_text(const CauseText* rows, size_t n, int cause, const CString& file)
{
    const char* text = rows[1].text;   // generic
    for (size_t i = 0; i < n; i++)
        if (rows[i].cause == cause)
            text = rows[i].text;
    CString out;
    out.Format(text, file.IsEmpty() ? "an unnamed file" : (LPCTSTR)file);
    return out;
}

}  // namespace

CString CException::GetErrorText(UINT* help_context) const
{
    if (help_context)
        *help_context = 0;
    return CString();
}

BOOL CException::GetErrorMessage(LPTSTR buf, UINT max, PUINT help_context) const
{
    CString text = GetErrorText(help_context);
    if (!buf || max == 0)
        return FALSE;
    size_t n = std::min((size_t)text.GetLength(), (size_t)max - 1);
    std::memcpy(buf, (LPCTSTR)text, n);
    buf[n] = 0;
    return !text.IsEmpty();
}

CString CMemoryException::GetErrorText(UINT* help_context) const
{
    if (help_context)
        *help_context = 0;
    return "Insufficient memory to perform operation.";
}

CString CResourceException::GetErrorText(UINT* help_context) const
{
    if (help_context)
        *help_context = 0;
    return "A required resource was unavailable.";
}

CString CFileException::GetErrorText(UINT* help_context) const
{
    if (help_context)
        *help_context = 0;
    return cause_text(kFileTexts, std::size(kFileTexts), m_cause, m_strFileName);
}

int CFileException::OsErrorToException(LONG os_error)
{
    for (const OsCause& r : kOsCauses)
        if (r.os_error == os_error)
            return r.cause;
    return genericException;
}

void CFileException::ThrowOsError(LONG os_error, LPCTSTR file)
{
    if (os_error == ERROR_NOT_ENOUGH_MEMORY)
        AfxThrowMemoryException();
    throw CFileException(OsErrorToException(os_error), os_error, file);
}

CString CArchiveException::GetErrorText(UINT* help_context) const
{
    if (help_context)
        *help_context = 0;
    return cause_text(kArchiveTexts, std::size(kArchiveTexts), m_cause, m_strFileName);
}

CString COleException::GetErrorText(UINT* help_context) const
{
    if (help_context)
        *help_context = 0;
    CString out;
    out.Format("An OLE operation failed (error 0x%08X).", (unsigned)m_sc);
    return out;
}

CString COleDispatchException::GetErrorText(UINT* help_context) const
{
    if (help_context)
        *help_context = m_dwHelpContext;
    return m_strDescription;
}

CString CInternetException::GetErrorText(UINT* help_context) const
{
    if (help_context)
        *help_context = 0;
    CString out;
    for (const CodeText& r : kInternetTexts)
        if (r.code == m_dwError)
            out = r.text;
    if (out.IsEmpty())
        out.Format("The internet operation failed (error %u).", (unsigned)m_dwError);
    if (!m_strDetail.IsEmpty())
        out += " (" + m_strDetail + ")";
    return out;
}

void AfxThrowMemoryException() { throw CMemoryException(); }
void AfxThrowUserException() { throw CUserException(); }
void AfxThrowResourceException() { throw CResourceException(); }
void AfxThrowFileException(int cause, LONG os_error, LPCTSTR file) { throw CFileException(cause, os_error, file); }
void AfxThrowArchiveException(int cause, LPCTSTR file) { throw CArchiveException(cause, file); }
void AfxThrowOleException(SCODE sc) { throw COleException(sc); }
void AfxThrowInternetException(DWORD error, LPCTSTR detail) { throw CInternetException(error, detail); }

void AfxThrowOleDispatchException(WORD code, LPCTSTR description, UINT help_context)
{
    throw COleDispatchException(description, help_context, code);
}

void AfxThrowOleDispatchException(WORD code, UINT description_id, UINT help_id)
{
    CString text;
    text.LoadString(description_id);
    if (text.GetLength() > 255)
        text = text.Left(255);
    throw COleDispatchException(text, help_id == (UINT)-1 ? description_id : help_id, code);
}
