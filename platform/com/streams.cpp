// streams.cpp - the shared stream base, and the streams over global
// memory blocks (CreateStreamOnHGlobal), over files
// (SHCreateStreamOnFileA), and lock bytes over global memory
// (CreateILockBytesOnHGlobal).
//
// A memory stream's data is a kernel global block, shared by the stream
// and its clones with one size between them; the block may be larger
// than the stream (it grows by half again at least, so many small writes
// stay linear). A file stream is a POSIX descriptor shared by its clones.
#include "com/stream_p.h"
#include "platform/kernel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace plat {

// Private identifiers that find our own objects behind an interface.
constexpr IID kIID_HGlobalStream = { 0x1C0B8E50, 0x3F2A, 0x4D6B, { 0x8E, 0x11, 0x6A, 0x5D, 0x00, 0x73, 0x9B, 0x01 } };
// Kept distinct from the stream's identifier because hglobal_of casts the answer to a fixed type;
// with one shared identifier, lock bytes passed to GetHGlobalFromStream would be cast to the wrong
// class.
constexpr IID kIID_HGlobalBytes  = { 0x1C0B8E50, 0x3F2A, 0x4D6B, { 0x8E, 0x11, 0x6A, 0x5D, 0x00, 0x73, 0x9B, 0x02 } };

HRESULT StreamBase::QueryInterface(REFIID riid, void** ppv)
{
    // The private interface is asked for first. A miss leaves *ppv null and falls through to the
    // public table, and a null ppv skips straight to it.
    if (ppv && (*ppv = query_more(riid)) != nullptr) {
        AddRef();
        return S_OK;
    }
    return query_table(this, riid, ppv,
                       { { &IID_IUnknown, this }, { &IID_ISequentialStream, this }, { &IID_IStream, this } });
}

HRESULT StreamBase::Read(void* buf, ULONG bytes, ULONG* read)
{
    if (read)
        *read = 0;
    if (!buf && bytes)
        return STG_E_INVALIDPOINTER;
    return com_guard([&] {
        ULONG got = 0;
        // read_at may deliver some bytes and still fail, so the position and *read follow `got`
        // and not the result. Reading at or past the end gives S_OK with 0 bytes. There is no mode
        // check here: a file opened write-only fails in pread and comes back as STG_E_READFAULT.
        HRESULT hr = read_at(position_, buf, bytes, &got);
        position_ += got;
        if (read)
            *read = got;
        return hr;
    });
}

HRESULT StreamBase::Write(const void* buf, ULONG bytes, ULONG* written)
{
    if (written)
        *written = 0;
    if (!buf && bytes)
        return STG_E_INVALIDPOINTER;
    if (!writable())
        return STG_E_ACCESSDENIED;
    // The sum cannot wrap: position_ is held to at most 2^62 and `bytes` is below 2^32.
    if (position_ + bytes > kStreamMax)
        return STG_E_MEDIUMFULL;
    return com_guard([&] {
        HRESULT hr = write_at(position_, buf, bytes);
        // write_at has no way to report a partial count, so the position and *written change just
        // when the whole write succeeded.
        if (SUCCEEDED(hr)) {
            position_ += bytes;
            if (written)
                *written = bytes;
        }
        return hr;
    });
}

HRESULT StreamBase::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position)
{
    return com_guard([&] {
        int64_t base;
        switch (origin) {
        case STREAM_SEEK_SET: base = 0; break;
        case STREAM_SEEK_CUR: base = static_cast<int64_t>(position_); break;
        case STREAM_SEEK_END: base = static_cast<int64_t>(size()); break;
        default: return STG_E_INVALIDFUNCTION;
        }
        // Both tests run before the addition so that it can neither overflow nor go below 0. From
        // position 10, a move of -10 gives 0, while -11 is refused and leaves the position at 10.
        // Moving past the end is allowed; a later write there fills the gap with zeros.
        if ((move.QuadPart < 0 && base + move.QuadPart < 0) ||
            (move.QuadPart > 0 && static_cast<uint64_t>(move.QuadPart) > kStreamMax - static_cast<uint64_t>(base)))
            return STG_E_INVALIDFUNCTION;
        position_ = static_cast<uint64_t>(base + move.QuadPart);
        if (position)
            position->QuadPart = position_;
        return S_OK;
    });
}

HRESULT StreamBase::SetSize(ULARGE_INTEGER size)
{
    if (!writable())
        return STG_E_ACCESSDENIED;
    if (size.QuadPart > kStreamMax)
        return STG_E_MEDIUMFULL;
    // The position is left alone, so after a shrink it can lie past the end. Reads then return 0
    // bytes until the caller seeks back or the stream grows.
    return com_guard([&] { return resize(size.QuadPart); });
}

HRESULT StreamBase::CopyTo(IStream* dest, ULARGE_INTEGER bytes, ULARGE_INTEGER* read, ULARGE_INTEGER* written)
{
    if (read)
        read->QuadPart = 0;
    if (written)
        written->QuadPart = 0;
    if (!dest)
        return STG_E_INVALIDPOINTER;
    return com_guard([&] {
        // The buffer caps one round at 64 KiB: copying 150000 bytes takes rounds of 65536, 65536
        // and 18928. Each round uses Read and the target's Write, so both streams' positions move
        // on.
        std::vector<uint8_t> buf(65536);
        uint64_t left = bytes.QuadPart;
        while (left > 0) {
            ULONG want = static_cast<ULONG>(left < buf.size() ? left : buf.size()), got = 0, put = 0;
            HRESULT hr = Read(buf.data(), want, &got);
            if (FAILED(hr))
                return hr;
            // The source ended before `bytes` was reached. That is a success, so a caller may pass
            // a huge count to copy the rest of the stream and learn the real length from *read.
            if (got == 0)
                break;
            if (read)
                read->QuadPart += got;
            hr = dest->Write(buf.data(), got, &put);
            // Added before the result is tested, so the totals are also right for what was copied
            // before a failure.
            if (written)
                written->QuadPart += put;
            if (FAILED(hr))
                return hr;
            left -= got;
        }
        return S_OK;
    });
}

HRESULT StreamBase::Stat(STATSTG* stat, DWORD flags)
{
    if (!stat)
        return STG_E_INVALIDPOINTER;
    return com_guard([&] {
        // Clears the times, the class identifier and pwcsName, so a stream without a name reports
        // null there.
        std::memset(stat, 0, sizeof *stat);
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = size();
        stat->grfMode = mode_;
        // With STATFLAG_NONAME nothing is allocated. Otherwise the caller owns pwcsName and frees
        // it with CoTaskMemFree.
        if (!(flags & STATFLAG_NONAME)) {
            std::u16string n = name();
            if (!n.empty() && !(stat->pwcsName = task_name(n)))
                return STG_E_INSUFFICIENTMEMORY;
        }
        return S_OK;
    });
}

HRESULT StreamBase::Clone(IStream** out)
{
    if (!out)
        return STG_E_INVALIDPOINTER;
    *out = nullptr;
    // The clone starts at the current position and then moves independently; the data stays
    // shared, so a write through one is seen through the other.
    return com_guard([&] { return clone_at(position_, out); });
}

LPOLESTR task_name(const std::u16string& name)
{
    // One unit more than the name for the terminator: a name of 3 units takes 4 * 2 = 8 bytes.
    // Null is returned when the allocation fails, and Stat turns that into an error.
    auto* p = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
    if (p) {
        std::memcpy(p, name.data(), name.size() * sizeof(OLECHAR));
        p[name.size()] = 0;
    }
    return p;
}

namespace {

// {==== memory

// A global block shared by a stream and its clones (or by lock bytes).
struct Block {
    HGLOBAL  mem = nullptr;      // the kernel's block
    // The stream's end is here, not at the end of the block. Bytes between `size` and the block's
    // end are leftovers and must be zeroed before `size` moves over them.
    uint64_t size = 0;           // the data's size [bytes], <= GlobalSize
    // Has no initial value; make_block sets it right after construction, before the destructor can
    // read it.
    bool     free_on_release;    // GlobalFree when the last user goes
    // Runs when the last shared_ptr goes, so a clone can outlive the stream it came from and still
    // use the block.
    ~Block()
    {
        if (free_on_release && mem)
            GlobalFree(mem);
    }
    // Makes the block hold at least `need` bytes, without changing `size` or clearing the new
    // bytes; write and resize do that. It never shrinks the block.
    HRESULT reserve(uint64_t need)
    {
        SIZE_T have = GlobalSize(mem);
        if (need <= have)
            return S_OK;
        // Grow by half, or to `need` if that is more: from 1000 bytes, a need of 1001 asks for
        // 1500 and a need of 4000 asks for 4000. If the generous size cannot be had, the exact one
        // is tried next.
        uint64_t want = need < have + have / 2 ? have + have / 2 : need;
        HGLOBAL m = GlobalReAlloc(mem, static_cast<SIZE_T>(want), GMEM_MOVEABLE);
        if (!m && want > need)
            m = GlobalReAlloc(mem, static_cast<SIZE_T>(need), GMEM_MOVEABLE);
        if (!m)
            return E_OUTOFMEMORY;
        // Reallocation can return another handle. Storing it in the shared Block brings it to all
        // clones at once; on failure the old handle stays in use.
        mem = m;
        return S_OK;
    }
    // Clips the request to the data: with size 10, 5 bytes at offset 8 give 2. An offset at or
    // past the end gives 0 bytes and S_OK, and the comparison with `size` comes first so that the
    // subtraction cannot wrap.
    HRESULT read(uint64_t offset, void* buf, ULONG bytes, ULONG* got)
    {
        *got = offset >= size ? 0 : static_cast<ULONG>(size - offset < bytes ? size - offset : bytes);
        if (*got == 0)
            return S_OK;
        auto* p = static_cast<uint8_t*>(GlobalLock(mem));
        if (!p)
            return E_HANDLE;
        std::memcpy(buf, p + offset, *got);
        GlobalUnlock(mem);
        return S_OK;
    }
    HRESULT write(uint64_t offset, const void* buf, ULONG bytes)
    {
        // Must come before GlobalLock, since growing may move the memory and leave a locked
        // pointer stale. A write of 0 bytes stops here and does not move the end, even at an
        // offset past it.
        HRESULT hr = reserve(offset + bytes);
        if (FAILED(hr) || bytes == 0)
            return hr;
        auto* p = static_cast<uint8_t*>(GlobalLock(mem));
        if (!p)
            return E_HANDLE;
        // Writing past the end must not expose leftovers: with size 10, 4 bytes at offset 16 first
        // zero bytes 10 to 15, and the size becomes 20.
        if (offset > size)
            std::memset(p + size, 0, static_cast<size_t>(offset - size));
        std::memcpy(p + offset, buf, bytes);
        GlobalUnlock(mem);
        if (offset + bytes > size)
            size = offset + bytes;
        return S_OK;
    }
    HRESULT resize(uint64_t n)
    {
        // Growing zeroes the added range, because an earlier shrink leaves old bytes in the block.
        // After 100 to 40 and back to 60, bytes 40 to 59 read as zeros. Shrinking just lowers
        // `size` and keeps the memory.
        if (n > size) {
            HRESULT hr = reserve(n);
            if (FAILED(hr))
                return hr;
            auto* p = static_cast<uint8_t*>(GlobalLock(mem));
            if (!p)
                return E_HANDLE;
            std::memset(p + size, 0, static_cast<size_t>(n - size));
            GlobalUnlock(mem);
        }
        // Set last, so a failed growth leaves the old size in force.
        size = n;
        return S_OK;
    }
};

// A block for `mem` (NULL: a new moveable one); null when out of memory.
std::shared_ptr<Block> make_block(HGLOBAL mem, BOOL free_on_release)
{
    auto b = std::make_shared<Block>();
    b->free_on_release = free_on_release != FALSE;
    if (mem) {
        // A handle with no size, whether invalid or empty, is refused. b->mem is still null at
        // this point, so the Block's destructor does not free the caller's handle.
        if (!GlobalSize(mem))
            return nullptr;
        b->mem = mem;
        // The whole of a given block counts as data, including any extra bytes the kernel's size
        // covers beyond what its owner asked for.
        b->size = GlobalSize(mem);
    } else {
        b->mem = GlobalAlloc(GMEM_MOVEABLE, 0);
        b->size = 0;
        if (!b->mem)
            return nullptr;
    }
    return b;
}

// Adapts a Block to the four primitives of StreamBase. The mode is fixed to STGM_READWRITE, so the
// base's write checks pass for every memory stream.
class HGlobalStream final : public StreamBase {
public:
    explicit HGlobalStream(std::shared_ptr<Block> b, uint64_t position = 0)
        : StreamBase(STGM_READWRITE), block_(std::move(b))
    {
        position_ = position;
    }
    // Read from the shared Block at each call, so it is the current handle even after a write
    // through a clone made the block grow.
    HGLOBAL mem() const { return block_->mem; }

protected:
    HRESULT read_at(uint64_t o, void* buf, ULONG n, ULONG* got) override { return block_->read(o, buf, n, got); }
    HRESULT write_at(uint64_t o, const void* buf, ULONG n) override { return block_->write(o, buf, n); }
    uint64_t size() override { return block_->size; }
    HRESULT resize(uint64_t n) override { return block_->resize(n); }
    HRESULT clone_at(uint64_t p, IStream** out) override
    {
        *out = new HGlobalStream(block_, p);
        return S_OK;
    }
    // Must return the HGlobalStream pointer itself and not a base pointer, because the answer
    // travels as void* and hglobal_of casts it straight back to this class.
    void* query_more(REFIID riid) override { return IsEqualIID(riid, kIID_HGlobalStream) ? this : nullptr; }

private:
    std::shared_ptr<Block> block_;   // shared with clones
};

// Lock bytes over the same Block, but without a seek position: each call brings its own offset, so
// nothing of StreamBase is needed.
class HGlobalBytes final : public ILockBytes, private ComRefCounted {
public:
    explicit HGlobalBytes(std::shared_ptr<Block> b) : block_(std::move(b)) {}
    HGLOBAL mem() const { return block_->mem; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return query_table(this, riid, ppv,
                           { { &IID_IUnknown, this }, { &IID_ILockBytes, this }, { &kIID_HGlobalBytes, this } });   // the object itself
    }
    PLATFORM_COM_REFCOUNT
    HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER offset, void* buf, ULONG bytes, ULONG* read) override
    {
        ULONG got = 0;
        if (!buf && bytes)
            return STG_E_INVALIDPOINTER;
        // `got` is passed on even when the read fails, and a read past the end is S_OK with 0
        // bytes.
        HRESULT hr = block_->read(offset.QuadPart, buf, bytes, &got);
        if (read)
            *read = got;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE WriteAt(ULARGE_INTEGER offset, const void* buf, ULONG bytes, ULONG* written) override
    {
        if (written)
            *written = 0;
        if ((!buf && bytes) || offset.QuadPart + bytes > kStreamMax)
            return STG_E_INVALIDPOINTER;
        HRESULT hr = block_->write(offset.QuadPart, buf, bytes);
        if (SUCCEEDED(hr) && written)
            *written = bytes;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Flush() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override
    {
        return size.QuadPart > kStreamMax ? STG_E_MEDIUMFULL : block_->resize(size.QuadPart);
    }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    // The flags are ignored because no name is ever given; pwcsName stays null from the clearing.
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override
    {
        if (!stat)
            return STG_E_INVALIDPOINTER;
        std::memset(stat, 0, sizeof *stat);
        stat->type = STGTY_LOCKBYTES;
        stat->cbSize.QuadPart = block_->size;
        return S_OK;
    }

private:
    std::shared_ptr<Block> block_;
};
// }====

// {==== files

struct Descriptor {
    int fd = -1;   // owned
    // Closes when the last stream sharing the descriptor goes, and also when SHCreateStreamOnFileA
    // returns early after opening. A failed open leaves -1 and nothing to close.
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Codes outside the list, such as EIO, become STG_E_WRITEFAULT. Call it before anything that may
// change errno.
HRESULT from_errno(int e)
{
    switch (e) {
    case ENOENT: case ENOTDIR: return STG_E_FILENOTFOUND;
    case EACCES: case EPERM: case EISDIR: case EROFS: return STG_E_ACCESSDENIED;
    case ENOSPC: case EFBIG: return STG_E_MEDIUMFULL;
    case ENOMEM: return STG_E_INSUFFICIENTMEMORY;
    default: return STG_E_WRITEFAULT;
    }
}

// Reads and writes name their offset through pread and pwrite and leave the descriptor's own file
// position unused. That is what lets clones share one descriptor while each keeps its own
// position.
class FileStream final : public StreamBase {
public:
    FileStream(std::shared_ptr<Descriptor> d, DWORD mode, std::u16string name, uint64_t position)
        : StreamBase(mode), file_(std::move(d)), name_(std::move(name))
    {
        position_ = position;
    }

protected:
    HRESULT read_at(uint64_t o, void* buf, ULONG n, ULONG* got) override
    {
        *got = 0;
        // pread may return less than asked, so the loop goes on from what has arrived: if 60 of
        // 100 bytes come, the next call asks for 40 at o + 60. A signal repeats the call, and 0
        // means the end of the file, which leaves *got short with S_OK.
        while (*got < n) {
            ssize_t r = ::pread(file_->fd, static_cast<uint8_t*>(buf) + *got, n - *got, static_cast<off_t>(o + *got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                return STG_E_READFAULT;
            if (r == 0)
                break;
            *got += static_cast<ULONG>(r);
        }
        return S_OK;
    }
    HRESULT write_at(uint64_t o, const void* buf, ULONG n) override
    {
        ULONG done = 0;
        // Repeats until all bytes are stored, as write_at promises. Writing past the end needs no
        // filling here: the file system makes the gap read as zeros.
        while (done < n) {
            ssize_t w = ::pwrite(file_->fd, static_cast<const uint8_t*>(buf) + done, n - done,
                                 static_cast<off_t>(o + done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return from_errno(errno);
            done += static_cast<ULONG>(w);
        }
        return S_OK;
    }
    uint64_t size() override
    {
        // Asked afresh each time, so growth through a clone or another process is seen. If fstat
        // fails the stream counts as empty.
        struct stat st;
        return ::fstat(file_->fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    }
    HRESULT resize(uint64_t n) override
    {
        return ::ftruncate(file_->fd, static_cast<off_t>(n)) == 0 ? S_OK : from_errno(errno);
    }
    HRESULT clone_at(uint64_t p, IStream** out) override
    {
        *out = new FileStream(file_, mode_, name_, p);
        return S_OK;
    }
    std::u16string name() override { return name_; }

private:
    std::shared_ptr<Descriptor> file_;   // shared with clones
    std::u16string              name_;   // the path as given
};
// }====

}  // namespace
}  // namespace plat

using namespace plat;

namespace {

// A new `T` (stream or lock bytes) over `mem`, answered as `I`.
template <class T, class I> HRESULT on_hglobal(HGLOBAL mem, BOOL delete_on_release, I** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    return com_guard([&] {
        auto b = make_block(mem, delete_on_release);
        // make_block gives null for two reasons, and `mem` tells them apart: a given handle was
        // unusable, or a new block could not be allocated.
        if (!b)
            return mem ? E_INVALIDARG : E_OUTOFMEMORY;
        *out = new T(std::move(b));
        return S_OK;
    });
}

// The block of one of our `T` found behind `unk` by its private `iid`.
template <class T> HRESULT hglobal_of(IUnknown* unk, REFIID iid, HGLOBAL* mem)
{
    if (!unk || !mem)
        return E_INVALIDARG;
    *mem = nullptr;
    void* p = nullptr;
    // An object that is not ours does not know the private identifier and fails here, before the
    // cast below can go wrong.
    if (FAILED(unk->QueryInterface(iid, &p)) || !p)
        return E_INVALIDARG;
    auto* t = static_cast<T*>(p);   // the private identifier answers the object itself
    *mem = t->mem();
    // Gives back the reference from QueryInterface. The handle handed out still belongs to the
    // stream or lock bytes, so it is good no longer than they keep it.
    t->Release();
    return S_OK;
}

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL mem, BOOL delete_on_release, IStream** out)
{
    return on_hglobal<HGlobalStream>(mem, delete_on_release, out);
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* mem)
{
    return hglobal_of<HGlobalStream>(stream, kIID_HGlobalStream, mem);
}

HRESULT CreateILockBytesOnHGlobal(HGLOBAL mem, BOOL delete_on_release, ILockBytes** out)
{
    return on_hglobal<HGlobalBytes>(mem, delete_on_release, out);
}

HRESULT GetHGlobalFromILockBytes(ILockBytes* bytes, HGLOBAL* mem)
{
    return hglobal_of<HGlobalBytes>(bytes, kIID_HGlobalBytes, mem);
}

HRESULT SHCreateStreamOnFileA(LPCSTR path, DWORD mode, IStream** out)
{
    if (!path || !out)
        return E_INVALIDARG;
    *out = nullptr;
    return com_guard([&] {
        bool write = mode & (STGM_WRITE | STGM_READWRITE);
        // STGM_READ is 0 and cannot be tested as a bit, so reading is what remains when neither
        // write bit is set. The other bits of `mode`, apart from STGM_CREATE, choose nothing here
        // but are reported by Stat.
        int flags = (mode & STGM_READWRITE) ? O_RDWR : (mode & STGM_WRITE) ? O_WRONLY : O_RDONLY;
        if (mode & STGM_CREATE)
            flags |= O_CREAT | O_TRUNC;
        // Must be tested before open, where O_TRUNC could otherwise empty a file that was asked
        // for reading.
        if (!write && (mode & STGM_CREATE))
            return STG_E_INVALIDPARAMETER;
        std::string p = path;
        // Just the copy used for opening is changed: dir\a.bin opens dir/a.bin, while Stat reports
        // the path with its backslash.
        for (char& c : p)
            if (c == '\\')
                c = '/';
        auto d = std::make_shared<Descriptor>();
        // O_CLOEXEC keeps the descriptor from leaking into programs started later. A created file
        // gets mode 0644 less the process's umask.
        d->fd = ::open(p.c_str(), flags | O_CLOEXEC, 0644);
        if (d->fd < 0)
            return from_errno(errno);
        struct stat st;
        // open succeeds on a directory when reading, and on pipes and devices; they are turned
        // away here because the stream needs offsets and a size. `d` closes the descriptor on this
        // return.
        if (::fstat(d->fd, &st) != 0 || !S_ISREG(st.st_mode))
            return STG_E_ACCESSDENIED;
        std::u16string name;
        for (const char* c = path; *c; c++)
            name.push_back(static_cast<char16_t>(cp1252_to_unicode(static_cast<uint8_t>(*c))));
        *out = new FileStream(std::move(d), mode, std::move(name), 0);
        return S_OK;
    });
}
