// stream_p.h - the one IStream implementation that memory, file and
// storage streams share, over four primitives of each. Private to
// platform/com.
//
// The base keeps the seek position and does what is the same for every
// stream: argument checks, the seek arithmetic (never before 0), CopyTo
// as a loop of Read and Write, Stat, and the methods no stream of ours
// supports (region locks). Positions and sizes are 64-bit; a read or
// write never goes beyond 2^63.
#pragma once

#include "com/com_p.h"
#include "platform/ole.h"

namespace plat {

class StreamBase : public IStream, protected ComRefCounted {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    PLATFORM_COM_REFCOUNT
    HRESULT STDMETHODCALLTYPE Read(void* buf, ULONG bytes, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void* buf, ULONG bytes, ULONG* written) override;
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* dest, ULARGE_INTEGER bytes, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** out) override;

protected:
    explicit StreamBase(DWORD mode) : mode_(mode) {}
    // Up to `bytes` at `offset` into `buf`; *got short at the end.
    virtual HRESULT read_at(uint64_t offset, void* buf, ULONG bytes, ULONG* got) = 0;
    // All `bytes` at `offset`, growing the stream as needed.
    virtual HRESULT write_at(uint64_t offset, const void* buf, ULONG bytes) = 0;
    virtual uint64_t size() = 0;
    virtual HRESULT resize(uint64_t size) = 0;
    // A new stream over the same data at `position`.
    virtual HRESULT clone_at(uint64_t position, IStream** out) = 0;
    // The stream's name for Stat (empty: none).
    virtual std::u16string name() { return std::u16string(); }
    // Another interface the stream answers (a private one that finds it).
    virtual void* query_more(REFIID) { return nullptr; }
    bool writable() const { return (mode_ & (STGM_WRITE | STGM_READWRITE)) != 0; }

    DWORD    mode_;          // STGM_... it was opened with
    uint64_t position_ = 0;  // [bytes]
};

// A copy of a NULL-terminated name in task memory (Stat's pwcsName).
LPOLESTR task_name(const std::u16string& name);

// The limit of positions and sizes [bytes].
constexpr uint64_t kStreamMax = uint64_t(1) << 62;

}  // namespace plat
