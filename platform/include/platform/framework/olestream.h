// olestream.h - COleStreamFile: a CFile over a COM stream, so archives
// read and write IStreams (a host's stream, a storage's stream, a stream
// over memory).
//
// The stream is borrowed (one reference held while attached). Failures of
// the stream throw CFileException with the stream's HRESULT as the OS error.
#pragma once

#include "platform/framework/file.h"
#include "platform/ole.h"

class COleStreamFile : public CFile {
public:
    explicit COleStreamFile(IStream* stream = nullptr);
    ~COleStreamFile() override;

    void     Attach(IStream* stream);   // adds a reference
    IStream* Detach();                  // hands the reference back

    UINT      Read(void* buf, UINT count) override;
    void      Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override;
    ULONGLONG GetPosition() const override;
    void      Flush() override;
    void      Close() override;
    void      Abort() override;

private:
    [[noreturn]] void fail(HRESULT hr, int cause) const;
    IStream* m_lpStream = nullptr;   // one reference while attached
};
