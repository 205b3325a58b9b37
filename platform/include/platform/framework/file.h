// file.h - CFile (a file of the platform's kernel) and CMemFile (a file in
// memory).
//
// Both report every failure by throwing CFileException (memory: a
// CMemoryException), never by a short count: Read answers fewer bytes only
// at the end of the file, Write moves every byte or throws. Open is the one
// member that answers FALSE instead, filling the exception the caller
// passes. A CFile that opened its file closes it when destroyed, ignoring
// errors there; call Close to see them.
//
// CMemFile ownership: a growable memory file owns its block and frees it;
// Detach hands the block to the caller (free it with std::free). A file
// made over the caller's buffer (Attach or the buffer constructor) never
// frees or reallocates that buffer: it is fixed in size, and writing past
// its end throws CFileException diskFull.
#pragma once

#include "platform/framework/exceptions.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000, modeWrite = 0x0001, modeReadWrite = 0x0002,
        shareCompat = 0x0000, shareExclusive = 0x0010, shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030, shareDenyNone = 0x0040, modeNoInherit = 0x0080,
        modeCreate = 0x1000, modeNoTruncate = 0x2000, typeText = 0x4000, typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static inline const HANDLE hFileNull = INVALID_HANDLE_VALUE;

    CFile() = default;
    explicit CFile(HANDLE file) : m_hFile(file) {}            // not owned: not closed by us
    CFile(LPCTSTR path, UINT flags);                           // throws CFileException
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens `path` (modeCreate: created or emptied, with modeNoTruncate kept;
    // else it must exist). FALSE on failure, `error` (when given) filled.
    virtual BOOL Open(LPCTSTR path, UINT flags, CFileException* error = nullptr);
    virtual UINT Read(void* buf, UINT count);
    virtual void Write(const void* buf, UINT count);
    // New position from `from` (begin, current, end); a position before the
    // start throws badSeek.
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void      SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();
    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;

    static void Remove(LPCTSTR path);                          // throws CFileException
    static void Rename(LPCTSTR from, LPCTSTR to);              // throws CFileException

    HANDLE m_hFile = hFileNull;   // the kernel file; hFileNull when closed

protected:
    [[noreturn]] void throw_last_error() const;

    bool    m_bCloseOnDelete = false;  // we opened it, so we close it
    CString m_strFileName;             // the path given to Open
};

class CMemFile : public CFile {
public:
    // A growable empty file; it grows in steps of at least `grow_bytes`.
    explicit CMemFile(UINT grow_bytes = 1024);
    // Over the caller's buffer; see Attach.
    CMemFile(BYTE* buffer, UINT size, UINT grow_bytes = 0);
    ~CMemFile() override;

    // Uses the caller's buffer (not owned, never reallocated). grow_bytes 0:
    // the buffer's bytes are the file's content (length = size); otherwise
    // the file starts empty and may fill the buffer. Any earlier block is
    // freed first.
    void  Attach(BYTE* buffer, UINT size, UINT grow_bytes = 0);
    // The block (owned by the caller from now on when the file owned it),
    // leaving the file empty. Its length is GetLength() before the call.
    BYTE* Detach();

    UINT      Read(void* buf, UINT count) override;
    void      Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;   // past the end is allowed
    ULONGLONG GetLength() const override { return m_nFileSize; }
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void      SetLength(ULONGLONG length);
    void      Flush() override {}
    void      Close() override;
    void      Abort() override { Close(); }

private:
    void grow_to(size_t bytes);   // capacity of at least `bytes`, or throws

    BYTE*  m_lpBuffer = nullptr;   // the content; owned when m_bOwnsBuffer
    size_t m_nBufferSize = 0;      // bytes allocated (or the attached size)
    size_t m_nFileSize = 0;        // bytes of content
    size_t m_nPosition = 0;        // read/write position; may pass the end
    UINT   m_nGrowBytes;           // growth step; 0 after Attach(…, 0)
    bool   m_bOwnsBuffer = true;   // false for the caller's buffer
};
