// exceptions.h - the framework's exceptions and the helpers that throw them.
//
// Model: exceptions are thrown BY VALUE and caught by reference:
//
//     try { ... } catch (CArchiveException& e) { ... } catch (CException& e) { ... }
//
// Nothing is allocated for the caller to free (there is no Delete), a
// handler that does not finish the job rethrows with `throw;`, and a catch
// of CException& sees every framework failure. The throw helpers
// (AfxThrow...) never return. Code that calls the standard library may also
// meet std::bad_alloc; the COM boundary (see cmdtarget.h) treats it as a
// memory exception, so framework code does not need to convert it.
//
// Every exception can describe itself (GetErrorMessage), which is what a
// control shows in a message box or hands to an error event.
#pragma once

#include "platform/framework/cstring.h"

typedef LONG HRESULT;   // the same declarations as the COM layer's
typedef LONG SCODE;

class CException {
public:
    virtual ~CException() = default;
    // The message and its help context (0 when it has none); empty text
    // when the exception has nothing to say.
    virtual CString GetErrorText(UINT* help_context = nullptr) const;
    // The message cut to max - 1 bytes and terminated; FALSE (and "") when
    // there is none or max is 0.
    BOOL GetErrorMessage(LPTSTR buf, UINT max, PUINT help_context = nullptr) const;
};

class CMemoryException : public CException {
public:
    CString GetErrorText(UINT* help_context = nullptr) const override;
};

// A platform resource (a device context, a handle) could not be had.
class CResourceException : public CException {
public:
    CString GetErrorText(UINT* help_context = nullptr) const override;
};

class CFileException : public CException {
public:
    enum {
        none = 0, genericException = 1, fileNotFound = 2, badPath = 3, tooManyOpenFiles = 4,
        accessDenied = 5, invalidFile = 6, removeCurrentDir = 7, directoryFull = 8, badSeek = 9,
        hardIO = 10, sharingViolation = 11, lockViolation = 12, diskFull = 13, endOfFile = 14,
    };
    explicit CFileException(int cause = none, LONG os_error = -1, LPCTSTR file = nullptr)
        : m_cause(cause), m_lOsError(os_error), m_strFileName(file) {}
    CString GetErrorText(UINT* help_context = nullptr) const override;
    // The cause for a platform error code (GetLastError's).
    static int OsErrorToException(LONG os_error);
    [[noreturn]] static void ThrowOsError(LONG os_error, LPCTSTR file = nullptr);

    int     m_cause;          // one of the values above
    LONG    m_lOsError;       // the platform error code, -1 when none
    CString m_strFileName;    // the file concerned, may be empty
};

class CArchiveException : public CException {
public:
    enum {
        none = 0, genericException = 1, readOnly = 2, endOfFile = 3, writeOnly = 4, badIndex = 5,
        badClass = 6, badSchema = 7, badFormat = 8,
    };
    explicit CArchiveException(int cause = none, LPCTSTR file = nullptr) : m_cause(cause), m_strFileName(file) {}
    CString GetErrorText(UINT* help_context = nullptr) const override;

    int     m_cause;          // readOnly: stored into a loading archive; writeOnly: read from a storing one
    CString m_strFileName;    // the archive's file, may be empty
};

class COleException : public CException {
public:
    explicit COleException(SCODE sc) : m_sc(sc) {}
    CString GetErrorText(UINT* help_context = nullptr) const override;
    SCODE m_sc;               // the failure code
};

// An automation error. Exactly one of m_wCode (a 16-bit application code)
// and m_scError (an HRESULT) is non-zero, as in the exception information
// a dispatch call hands back.
class COleDispatchException : public CException {
public:
    COleDispatchException(LPCTSTR description, UINT help_context, WORD code)
        : m_wCode(code), m_strDescription(description), m_dwHelpContext(help_context) {}
    CString GetErrorText(UINT* help_context = nullptr) const override;

    WORD    m_wCode;          // application error code, 0 when m_scError is used
    CString m_strDescription; // text for the user
    DWORD   m_dwHelpContext;  // help topic, 0 for none
    CString m_strHelpFile;    // may be empty: the application's help file
    CString m_strSource;      // may be empty: the application's name
    SCODE   m_scError = 0;    // the failure code, 0 when m_wCode is used
};

// Internet error codes (the platform's values).
#define INTERNET_ERROR_BASE                  12000
#define ERROR_INTERNET_TIMEOUT               12002
#define ERROR_INTERNET_EXTENDED_ERROR        12003
#define ERROR_INTERNET_INTERNAL_ERROR        12004
#define ERROR_INTERNET_INVALID_URL           12005
#define ERROR_INTERNET_UNRECOGNIZED_SCHEME   12006
#define ERROR_INTERNET_NAME_NOT_RESOLVED     12007
#define ERROR_INTERNET_CANNOT_CONNECT        12029
#define ERROR_INTERNET_CONNECTION_ABORTED    12030
#define ERROR_INTERNET_CONNECTION_RESET      12031
#define ERROR_HTTP_INVALID_SERVER_RESPONSE   12152
#define ERROR_HTTP_REDIRECT_FAILED           12156

class CInternetException : public CException {
public:
    explicit CInternetException(DWORD error, LPCTSTR detail = nullptr) : m_dwError(error), m_strDetail(detail) {}
    CString GetErrorText(UINT* help_context = nullptr) const override;

    DWORD     m_dwError;      // ERROR_INTERNET_..., or a platform code (ERROR_FILE_NOT_FOUND, ...)
    DWORD_PTR m_dwContext = 1;
    CString   m_strDetail;    // what went wrong, in the transfer's words; may be empty
};

// Thrown once the user has been told what went wrong (a dialog's data
// check showed its prompt): whoever catches it ends quietly.
class CUserException : public CException {};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowFileException(int cause, LONG os_error = -1, LPCTSTR file = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR file = nullptr);
[[noreturn]] void AfxThrowOleException(SCODE sc);
[[noreturn]] void AfxThrowInternetException(DWORD error, LPCTSTR detail = nullptr);
// With a text: help context as given (0 for none).
[[noreturn]] void AfxThrowOleDispatchException(WORD code, LPCTSTR description, UINT help_context = 0);
// With a string id: the description is that string of the resource module
// (at most 255 characters); help id (UINT)-1 makes the string id the help
// context.
[[noreturn]] void AfxThrowOleDispatchException(WORD code, UINT description_id, UINT help_id = (UINT)-1);
