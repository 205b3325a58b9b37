// storage.cpp - IStorage as a real compound file, through libgsf.
//
// A compound file is read whole into a tree of nodes (storages with their
// class IDs and state bits, streams with their bytes) and written whole
// from it: libgsf's writer only writes a file from start to end, so every
// change is made in the tree, and the tree is written out by the root's
// Commit and, unless the root was opened transacted, by its last Release.
// The bytes go to the file through a temporary file and rename, or to the
// ILockBytes the storage was made on. Streams and storages opened from a
// storage share its tree; what they change after the root has gone is
// lost (the platform calls them reverted then).
#include "com/enum_p.h"
#include "com/stream_p.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

using namespace plat;

namespace {

// Counted in UTF-16 units, so a character outside the basic plane uses two of the 31.
constexpr size_t kMaxName = 31;   // characters in an element's name

// One type serves both kinds of element: a stream leaves children empty and a storage leaves data
// empty. Nodes are shared, so an open stream or storage keeps its node alive even after the
// element has been taken out of the tree.
struct Node {
    bool                               storage;       // a storage, else a stream
    std::u16string                     name;
    std::string                        data;          // a stream's bytes
    std::vector<std::shared_ptr<Node>> children;      // a storage's elements
    CLSID                              clsid = GUID_NULL;
    DWORD                              state_bits = 0;
};

// One compound file: its tree and where it goes.
struct Document {
    std::shared_ptr<Node> root;
    std::string           path;              // the file ('/'-separated); empty for lock bytes or memory
    ILockBytes*           bytes = nullptr;   // one reference, or null
    // Set once when the document is made or opened. It caps every handle: a storage whose own mode
    // allows writing still refuses changes when this is false.
    bool                  writable = false;
    ~Document()
    {
        // Runs when the last storage or stream sharing the document goes. It only gives back the
        // reference; writing the tree out is left to the root Storage.
        if (bytes)
            bytes->Release();
    }
};

std::string utf8_of(const std::u16string& s)
{
    // The length is passed explicitly, so the count has no terminator in it and nothing has to be
    // trimmed afterwards, unlike in u16_of_utf8.
    int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::u16string u16_of_utf8(const char* s)
{
    // A length of -1 converts through the terminator, so "abc" gives n = 4 and the last unit is
    // dropped below. A failed conversion gives 0 and an empty string, which is why pop_back is
    // guarded.
    int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
    std::u16string out(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, s, -1, out.data(), n);
    if (!out.empty())
        out.pop_back();   // the terminator
    return out;
}

// Shared by the compound file's class IDs and by WriteClassStm, and must stay the exact inverse of
// clsid_from_bytes. A Data1 of 0x00020906 becomes 06 09 02 00; Data4 is already a byte array and
// is copied as it is.
void clsid_to_bytes(REFCLSID c, guint8 b[16])
{
    // As the directory entry stores it: the three numbers little-endian.
    for (int i = 0; i < 4; i++)
        b[i] = static_cast<guint8>(c.Data1 >> (8 * i));
    b[4] = static_cast<guint8>(c.Data2);
    b[5] = static_cast<guint8>(c.Data2 >> 8);
    b[6] = static_cast<guint8>(c.Data3);
    b[7] = static_cast<guint8>(c.Data3 >> 8);
    std::memcpy(b + 8, c.Data4, 8);
}

CLSID clsid_from_bytes(const guint8 b[16])
{
    CLSID c;
    // The casts come before the shifts because a plain byte promotes to int, and a top byte of
    // 0x80 or more shifted by 24 would not fit in one.
    c.Data1 = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    c.Data2 = static_cast<uint16_t>(b[4] | b[5] << 8);
    c.Data3 = static_cast<uint16_t>(b[6] | b[7] << 8);
    std::memcpy(c.Data4, b + 8, 8);
    return c;
}

void gsf_once()
{
    // Both parse and serialise come through here, possibly on several threads; call_once lets one
    // run gsf_init while the others wait for it to finish.
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

// {==== reading and writing the file

bool read_dir(GsfInfile* dir, Node* node, int depth)
{
    // The root is depth 0, so nesting down to depth 64 is read. Anything deeper fails the whole
    // file rather than cutting the tree short, and the limit also bounds the recursion.
    if (depth > 64)
        return false;
    if (GSF_IS_INFILE_MSOLE(dir)) {
        guint8 id[16];
        if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(dir), id))
            node->clsid = clsid_from_bytes(id);
    }
    int n = gsf_infile_num_children(dir);
    for (int i = 0; i < n; i++) {
        const char* name = gsf_infile_name_by_index(dir, i);
        GsfInput* child = gsf_infile_child_by_index(dir, i);
        if (!child || !name) {
            if (child)
                g_object_unref(child);
            // One unreadable element fails the whole read. Skipping it would give a tree without
            // that element, and the next save would then drop it from the file.
            return false;
        }
        auto c = std::make_shared<Node>();
        c->name = u16_of_utf8(name);
        bool ok = true;
        // The type test alone does not tell the kinds apart, as a stream can also be a GsfInfile;
        // its child count is then negative. An empty storage answers 0 and so still counts as a
        // storage.
        if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
            c->storage = true;
            ok = read_dir(GSF_INFILE(child), c.get(), depth + 1);
        } else {
            c->storage = false;
            gsf_off_t size = gsf_input_size(child);
            // The sign is tested first because the cast would turn a negative size into a huge
            // unsigned one.
            ok = size >= 0 && static_cast<uint64_t>(size) < kStreamMax;
            // gsf_input_read answers null for a zero-length read, which would look like a failure,
            // so an empty stream skips it and keeps its empty data.
            if (ok && size > 0) {
                c->data.resize(static_cast<size_t>(size));
                ok = gsf_input_read(child, static_cast<size_t>(size), reinterpret_cast<guint8*>(c->data.data()));
            }
        }
        // Released before ok is looked at, so the success and failure paths both give the
        // reference back.
        g_object_unref(child);
        if (!ok)
            return false;
        node->children.push_back(std::move(c));
    }
    return true;
}

// The tree of a compound file's bytes; null when they are none.
std::shared_ptr<Node> parse(const std::string& bytes)
{
    gsf_once();
    // FALSE leaves the buffer with the caller: libgsf reads straight from `bytes`, which must
    // outlive the input. The nodes copy what they need, so the finished tree no longer depends on
    // it.
    GsfInput* in = gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                        static_cast<gsf_off_t>(bytes.size()), FALSE);
    if (!in)
        return nullptr;
    GError* err = nullptr;
    GsfInfile* ole = gsf_infile_msole_new(in, &err);
    // The infile holds its own reference to the input, so ours can go at once, whether or not
    // opening worked.
    g_object_unref(in);
    if (err)
        g_error_free(err);
    if (!ole)
        return nullptr;
    auto root = std::make_shared<Node>();
    root->storage = true;
    bool ok = read_dir(ole, root.get(), 0);
    g_object_unref(ole);
    return ok ? root : nullptr;
}

bool write_dir(GsfOutfile* dir, const Node& node)
{
    // A null class ID is not written, and read_dir likewise leaves a node at GUID_NULL when it
    // gets none, so the absence survives a round trip.
    if (!IsEqualGUID(node.clsid, GUID_NULL)) {
        guint8 id[16];
        clsid_to_bytes(node.clsid, id);
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(dir), id);
    }
    for (const auto& c : node.children) {
        GsfOutput* out = gsf_outfile_new_child(dir, utf8_of(c->name).c_str(), c->storage);
        if (!out)
            return false;
        // Storages recurse and streams write their bytes in one call. The first failure ends the
        // walk at every level, and serialise then hands out no bytes.
        bool ok = c->storage ? write_dir(GSF_OUTFILE(out), *c)
                             : gsf_output_write(out, c->data.size(), reinterpret_cast<const guint8*>(c->data.data()));
        // The close stands on the left of && so that it runs even after a failed write.
        ok = gsf_output_close(out) && ok;
        g_object_unref(out);
        if (!ok)
            return false;
    }
    return true;
}

// The bytes of a compound file holding `root`; false when libgsf fails.
bool serialise(const Node& root, std::string* bytes)
{
    // Needed here as well as in parse: a newly created document is serialised without anything
    // having been parsed first.
    gsf_once();
    GsfOutput* mem = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(mem);
    bool ok = ole && write_dir(ole, root);
    if (ole) {
        // Closing the outfile is what lays out the compound file in `mem`, so the bytes can be
        // fetched only after it, and a failed close means there is no usable image.
        ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
        g_object_unref(ole);
    }
    if (ok) {
        const guint8* p = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(mem));
        bytes->assign(reinterpret_cast<const char*>(p), static_cast<size_t>(gsf_output_size(mem)));
    }
    // Closed and released last because `p` points into memory that `mem` owns; by now the bytes
    // have been copied.
    gsf_output_close(mem);
    g_object_unref(mem);
    return ok;
}

HRESULT read_file(const std::string& path, std::string* bytes)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    // Only a missing file is reported as not found; every other reason for a failed open becomes
    // access denied.
    if (!f)
        return errno == ENOENT ? STG_E_FILENOTFOUND : STG_E_ACCESSDENIED;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes->append(buf, n);
    // fread answers 0 both at the end of the file and on an error, so the error flag has to tell
    // them apart, and it must be read before fclose.
    bool bad = std::ferror(f);
    std::fclose(f);
    return bad ? STG_E_READFAULT : S_OK;
}

HRESULT read_bytes(ILockBytes* lb, std::string* bytes)
{
    STATSTG st;
    HRESULT hr = lb->Stat(&st, STATFLAG_NONAME);
    if (FAILED(hr))
        return hr;
    // Exactly 2 GiB still passes and one byte more is refused. The check comes before the buffer
    // is allocated and also keeps the size within the ULONG that ReadAt takes.
    if (st.cbSize.QuadPart > (uint64_t(1) << 31))
        return STG_E_INSUFFICIENTMEMORY;
    bytes->resize(static_cast<size_t>(st.cbSize.QuadPart));
    ULONG got = 0;
    hr = lb->ReadAt(ULARGE_INTEGER{ 0 }, bytes->data(), static_cast<ULONG>(bytes->size()), &got);
    // Cut to what was delivered, so that the zeros from the first resize are not parsed as file
    // contents after a short read.
    bytes->resize(got);
    return hr;
}

// Writes the document out where it came from.
HRESULT save(Document& d)
{
    // The whole image is built in memory first, so a libgsf failure returns before the file or the
    // lock bytes have been touched.
    std::string bytes;
    if (!serialise(*d.root, &bytes))
        return STG_E_WRITEFAULT;
    if (d.bytes) {
        ULONG put = 0;
        // The size is set before writing so that no tail of a longer earlier image remains: going
        // from 5120 bytes to 3584 cuts the last 1536. Unlike the file case, the lock bytes are
        // overwritten in place.
        HRESULT hr = d.bytes->SetSize(ULARGE_INTEGER{ bytes.size() });
        if (SUCCEEDED(hr))
            hr = d.bytes->WriteAt(ULARGE_INTEGER{ 0 }, bytes.data(), static_cast<ULONG>(bytes.size()), &put);
        return hr;
    }
    // A document with neither lock bytes nor a path lives in memory only, so saving it succeeds
    // with nothing to write.
    if (d.path.empty())
        return S_OK;
    // The temporary file sits beside the target ("a/b.doc.tmp" for "a/b.doc"), hence on the same
    // file system, which rename needs. Until the rename the old file keeps its contents.
    std::string tmp = d.path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only here, so a full disk can first show up in fclose. Its
    // result must count before the rename replaces the old file.
    if (f)
        ok = std::fclose(f) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), d.path.c_str()) == 0;
    if (!ok) {
        std::remove(tmp.c_str());
        return STG_E_WRITEFAULT;
    }
    return S_OK;
}
// }====

HRESULT check_name(const OLECHAR* name)
{
    if (!name)
        return STG_E_INVALIDPOINTER;
    std::u16string n = u16_of(name);
    if (n.empty() || n.size() > kMaxName)
        return STG_E_INVALIDNAME;
    for (char16_t c : n)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'!')
            return STG_E_INVALIDNAME;
    return S_OK;
}

// A linear search that answers the first match. DestroyElement compares with the same names_equal,
// so what is found here is also what gets deleted there. The returned pointer keeps the node alive
// if it is removed meanwhile.
std::shared_ptr<Node> child_of(const Node& n, const OLECHAR* name)
{
    for (const auto& c : n.children)
        if (names_equal(c->name.c_str(), name))
            return c;
    return nullptr;
}

// Supplies StreamBase with storage at explicit offsets. All streams opened on one element work on
// the same node, so a write through one is seen by the others at once, but it reaches the file
// only when the root saves.
class StorageStream final : public StreamBase {
public:
    StorageStream(std::shared_ptr<Document> doc, std::shared_ptr<Node> node, DWORD mode, uint64_t position)
        : StreamBase(mode), doc_(std::move(doc)), node_(std::move(node))
    {
        position_ = position;
    }

protected:
    HRESULT read_at(uint64_t o, void* buf, ULONG n, ULONG* got) override
    {
        // Clips the read at the end of the data: with 10 bytes, reading 5 at offset 8 gives 2, and
        // at offset 10 gives 0. Reading nothing is still a success.
        uint64_t size = node_->data.size();
        *got = o >= size ? 0 : static_cast<ULONG>(size - o < n ? size - o : n);
        std::memcpy(buf, node_->data.data() + o, *got);
        return S_OK;
    }
    HRESULT write_at(uint64_t o, const void* buf, ULONG n) override
    {
        // Writing past the end grows the stream and fills any gap with zeros: 2 bytes written at
        // offset 10 of a 4-byte stream make it 12 long with bytes 4 to 9 zero. A write inside the
        // data never shortens it.
        if (o + n > node_->data.size())
            node_->data.resize(static_cast<size_t>(o + n));
        std::memcpy(node_->data.data() + o, buf, n);
        return S_OK;
    }
    uint64_t size() override { return node_->data.size(); }
    HRESULT resize(uint64_t n) override
    {
        node_->data.resize(static_cast<size_t>(n));
        return S_OK;
    }
    // The clone shares the node, and so the bytes, but has its own position, starting at `p`.
    HRESULT clone_at(uint64_t p, IStream** out) override
    {
        *out = new StorageStream(doc_, node_, mode_, p);
        return S_OK;
    }
    // Read from the node each time, so a RenameElement on the parent shows in streams that are
    // already open.
    std::u16string name() override { return node_->name; }

private:
    std::shared_ptr<Document> doc_;    // keeps the tree
    std::shared_ptr<Node>     node_;
};

// The root and the nested storages are the same class over different nodes of one tree. Changes
// made through a nested storage are in the shared tree at once; only the object with root_ set
// ever writes that tree out.
class Storage final : public IStorage, private ComRefCounted {
public:
    Storage(std::shared_ptr<Document> doc, std::shared_ptr<Node> node, DWORD mode, bool root)
        : doc_(std::move(doc)), node_(std::move(node)), mode_(mode), root_(root)
    {
    }
    ~Storage() override
    {
        // A transacted root is skipped, so what was not committed is dropped. The result of this
        // save has nowhere to go; a caller that must know whether writing worked gets it from
        // Commit. doc_ is still valid here, as members are destroyed after this body.
        if (root_ && doc_->writable && !(mode_ & STGM_TRANSACTED))
            save(*doc_);
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return query_table(this, riid, ppv, { { &IID_IUnknown, this }, { &IID_IStorage, this } });
    }
    PLATFORM_COM_REFCOUNT

    HRESULT STDMETHODCALLTYPE CreateStream(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStream** out) override
    {
        // The four create and open methods differ only in the two flags, create and storage. The
        // cast to void** relies on open_element storing a pointer of exactly the interface type
        // asked for.
        return open_element(name, mode, true, false, reinterpret_cast<void**>(out));
    }
    HRESULT STDMETHODCALLTYPE OpenStream(const OLECHAR* name, void*, DWORD mode, DWORD, IStream** out) override
    {
        return open_element(name, mode, false, false, reinterpret_cast<void**>(out));
    }
    HRESULT STDMETHODCALLTYPE CreateStorage(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStorage** out) override
    {
        return open_element(name, mode, true, true, reinterpret_cast<void**>(out));
    }
    HRESULT STDMETHODCALLTYPE OpenStorage(const OLECHAR* name, IStorage*, DWORD mode, SNB, DWORD,
                                          IStorage** out) override
    {
        return open_element(name, mode, false, true, reinterpret_cast<void**>(out));
    }
    HRESULT STDMETHODCALLTYPE CopyTo(DWORD, const IID*, SNB, IStorage* dest) override
    {
        if (!dest)
            return STG_E_INVALIDPOINTER;
        // Elements of the same name in `dest` are asked to be replaced, through the STGM_CREATE in
        // copy_element; nothing here removes its other elements.
        return com_guard([&] { return copy_into(*node_, dest); });
    }
    HRESULT STDMETHODCALLTYPE MoveElementTo(const OLECHAR* name, IStorage* dest, const OLECHAR* new_name,
                                            DWORD flags) override
    {
        if (!dest || !name || !new_name)
            return STG_E_INVALIDPOINTER;
        return com_guard([&] {
            auto c = child_of(*node_, name);
            if (!c)
                return STG_E_FILENOTFOUND;
            // A move is a copy followed by a delete, and the delete runs only when the copy
            // succeeded, so a failed copy leaves the source in place. `c` holds the node during
            // the copy.
            HRESULT hr = copy_element(*c, new_name, dest);
            if (SUCCEEDED(hr) && flags == 0)   // STGMOVE_MOVE
                hr = DestroyElement(name);
            return hr;
        });
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override
    {
        // On a nested storage this succeeds without writing, since its changes already sit in the
        // shared tree and wait for the root. For a transacted root it is the one way to get them
        // to the file.
        if (!root_ || !doc_->writable)
            return S_OK;
        return com_guard([&] { return save(*doc_); });
    }
    HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** out) override;
    HRESULT STDMETHODCALLTYPE DestroyElement(const OLECHAR* name) override
    {
        HRESULT hr = check_name(name);
        if (FAILED(hr))
            return hr;
        if (!writable())
            return STG_E_ACCESSDENIED;
        auto& kids = node_->children;
        for (auto it = kids.begin(); it != kids.end(); ++it)
            if (names_equal((*it)->name.c_str(), name)) {
                // Only the tree's reference goes. Streams or storages still open on the element
                // keep working on the detached node, but their changes no longer reach the file.
                // The erase invalidates the iterator, hence the immediate return.
                kids.erase(it);
                return S_OK;
            }
        return STG_E_FILENOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE RenameElement(const OLECHAR* old_name, const OLECHAR* new_name) override
    {
        HRESULT hr = check_name(new_name);
        if (FAILED(hr))
            return hr;
        if (!writable())
            return STG_E_ACCESSDENIED;
        return com_guard([&] {
            auto c = old_name ? child_of(*node_, old_name) : nullptr;
            if (!c)
                return STG_E_FILENOTFOUND;
            auto other = child_of(*node_, new_name);
            // Finding the element itself is no clash, so it may be given a name that names_equal
            // treats as the same as its present one.
            if (other && other != c)
                return STG_E_FILEALREADYEXISTS;
            c->name = u16_of(new_name);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE SetElementTimes(const OLECHAR*, const FILETIME*, const FILETIME*,
                                              const FILETIME*) override
    {
        return S_OK;   // the file keeps no times of ours
    }
    HRESULT STDMETHODCALLTYPE SetClass(REFCLSID clsid) override
    {
        if (!writable())
            return STG_E_ACCESSDENIED;
        node_->clsid = clsid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetStateBits(DWORD bits, DWORD mask) override
    {
        if (!writable())
            return STG_E_ACCESSDENIED;
        // Only bits set in `mask` change: from 0xA with bits 0x5 and mask 0x3, 0x8 is kept and 0x1
        // comes in, giving 0x9.
        node_->state_bits = (node_->state_bits & ~mask) | (bits & mask);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override
    {
        if (!stat)
            return STG_E_INVALIDPOINTER;
        return com_guard([&] {
            describe(*node_, stat, flags);
            stat->grfMode = mode_;
            if (!(flags & STATFLAG_NONAME) && root_ && !doc_->path.empty()) {
                // The root node has no name of its own, so the root reports the document's path
                // instead. The name describe allocated is freed first, or it would leak when the
                // pointer is replaced.
                CoTaskMemFree(stat->pwcsName);
                std::u16string p;
                for (char c : doc_->path)
                    p.push_back(static_cast<char16_t>(static_cast<uint8_t>(c)));
                stat->pwcsName = task_name(p);
            }
            return S_OK;
        });
    }

    static void describe(const Node& n, STATSTG* stat, DWORD flags)
    {
        // Clearing everything first leaves the times zero, and pwcsName null when STATFLAG_NONAME
        // is given. Otherwise the caller owns the name and frees it with CoTaskMemFree.
        std::memset(stat, 0, sizeof *stat);
        stat->type = n.storage ? STGTY_STORAGE : STGTY_STREAM;
        stat->cbSize.QuadPart = n.storage ? 0 : n.data.size();
        stat->clsid = n.clsid;
        stat->grfStateBits = n.state_bits;
        if (!(flags & STATFLAG_NONAME))
            stat->pwcsName = task_name(n.name);
    }

private:
    // Both the document and this handle's own mode must allow writing, so a nested storage opened
    // for reading refuses changes even in a writable document. STGM_READ is zero and can only be
    // recognised by the absence of the other two.
    bool writable() const { return doc_->writable && (mode_ & (STGM_WRITE | STGM_READWRITE)); }

    HRESULT open_element(const OLECHAR* name, DWORD mode, bool create, bool storage, void** out)
    {
        if (!out)
            return STG_E_INVALIDPOINTER;
        *out = nullptr;
        HRESULT hr = check_name(name);
        if (FAILED(hr))
            return hr;
        // Besides creating, opening an existing element for writing needs a writable parent;
        // opening it for reading works on any storage.
        if ((create || (mode & (STGM_WRITE | STGM_READWRITE))) && !writable())
            return STG_E_ACCESSDENIED;
        return com_guard([&] {
            auto c = child_of(*node_, name);
            if (create) {
                if (c && !(mode & STGM_CREATE))
                    return STG_E_FILEALREADYEXISTS;
                // With STGM_CREATE an existing element of either kind is removed, not emptied, so
                // handles open on it keep the old node while the new one starts empty at the end
                // of the list.
                if (c)
                    DestroyElement(name);
                c = std::make_shared<Node>();
                c->storage = storage;
                c->name = u16_of(name);
                node_->children.push_back(c);
            } else if (!c || c->storage != storage) {
                // A stream asked for as a storage, or the reverse, is reported as not found, just
                // like a missing name.
                return STG_E_FILENOTFOUND;
            }
            // The cast to the interface comes before the conversion to void*: with several base
            // classes the interface pointer need not equal the object's address. The new object
            // starts with the reference that the caller then owns.
            if (storage)
                *out = static_cast<IStorage*>(new Storage(doc_, c, mode, false));
            else
                *out = static_cast<IStream*>(new StorageStream(doc_, c, mode, 0));
            return S_OK;
        });
    }

    // Copies element `n` into `dest` as `name`.
    static HRESULT copy_element(const Node& n, const OLECHAR* name, IStorage* dest)
    {
        // STGM_CREATE makes the destination replace an element of the same name instead of
        // failing.
        DWORD mode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
        if (n.storage) {
            IStorage* sub = nullptr;
            HRESULT hr = dest->CreateStorage(name, mode, 0, 0, &sub);
            if (FAILED(hr))
                return hr;
            // copy_element and copy_into call each other to walk down the tree. The destination is
            // reached only through IStorage and IStream, so it may be another implementation.
            // `sub` is released whether or not the copy worked.
            hr = copy_into(n, sub);
            sub->Release();
            return hr;
        }
        IStream* s = nullptr;
        HRESULT hr = dest->CreateStream(name, mode, 0, 0, &s);
        if (FAILED(hr))
            return hr;
        ULONG put = 0;
        hr = s->Write(n.data.data(), static_cast<ULONG>(n.data.size()), &put);
        s->Release();
        return hr;
    }
    // Copies everything of storage `n` into `dest`.
    static HRESULT copy_into(const Node& n, IStorage* dest)
    {
        HRESULT hr = dest->SetClass(n.clsid);
        // Stops at the first failure, and whatever was copied before it stays in `dest`.
        for (size_t i = 0; SUCCEEDED(hr) && i < n.children.size(); i++)
            hr = copy_element(*n.children[i], n.children[i]->name.c_str(), dest);
        return hr;
    }

    std::shared_ptr<Document> doc_;
    std::shared_ptr<Node>     node_;    // this storage
    DWORD                     mode_;
    bool                      root_;    // writes the document when it goes
};

// Tells ListEnum how to hand out nodes as STATSTG entries. An entry is filled when it is copied
// out, so it shows the node's name and size at that moment. drop is empty because the shared
// pointer releases itself.
struct StatItems {
    typedef std::shared_ptr<Node> Item;
    static HRESULT copy(const Item& item, STATSTG* out)
    {
        Storage::describe(*item, out, STATFLAG_DEFAULT);
        // A name was asked for, so a null one means its allocation failed.
        return out->pwcsName ? S_OK : STG_E_INSUFFICIENTMEMORY;
    }
    static void clear(STATSTG* out) { CoTaskMemFree(out->pwcsName); }
    static void drop(Item&) {}
};
typedef ListEnum<IEnumSTATSTG, STATSTG, StatItems> StatEnum;

// Defined outside the class because StatItems calls Storage::describe and so has to come after
// Storage.
HRESULT Storage::EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** out)
{
    if (!out)
        return STG_E_INVALIDPOINTER;
    *out = nullptr;
    return com_guard([&] {
        return StatEnum::make(IID_IEnumSTATSTG, node_->children, out);
    });
}

bool mode_writes(DWORD mode) { return (mode & (STGM_WRITE | STGM_READWRITE)) != 0; }

std::string native(const OLECHAR* name)
{
    std::string p = text_of_units(name, u16_of(name).size());
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

// A new root storage over a document's root node.
HRESULT new_root(std::shared_ptr<Document> doc, DWORD mode, IStorage** out)
{
    // Taken out in a statement of its own: in one call with std::move(doc), the order of
    // evaluation could leave `doc` empty before its root is read.
    auto root = doc->root;
    *out = new Storage(std::move(doc), std::move(root), mode, true);
    return S_OK;
}

}  // namespace

namespace {

// A new, empty document written to `path` or `bytes` at once (so the file
// exists from now on), answered as its root.
HRESULT create_document(const std::string& path, ILockBytes* bytes, DWORD mode, IStorage** out)
{
    auto doc = std::make_shared<Document>();
    doc->root = std::make_shared<Node>();
    doc->root->storage = true;
    doc->writable = true;
    doc->path = path;
    doc->bytes = bytes;
    // Matches the Release in ~Document, which also covers the case where the save below fails and
    // the document is dropped.
    if (bytes)
        bytes->AddRef();
    HRESULT hr = save(*doc);
    // STGM_READWRITE is added so that the root of a new document passes writable() whatever mode
    // the caller gave.
    return FAILED(hr) ? hr : new_root(std::move(doc), mode | STGM_READWRITE, out);
}

// The document in `data` (read from `path` or `bytes`), answered as its root.
HRESULT open_document(const std::string& data, const std::string& path, ILockBytes* bytes, DWORD mode,
                      IStorage** out)
{
    auto doc = std::make_shared<Document>();
    doc->root = parse(data);
    // Leaves before doc->bytes is set; otherwise ~Document would release a reference that was
    // never taken.
    if (!doc->root)
        return STG_E_INVALIDHEADER;
    doc->path = path;
    doc->bytes = bytes;
    if (bytes)
        bytes->AddRef();
    doc->writable = mode_writes(mode);
    return new_root(std::move(doc), mode, out);
}

}  // namespace

HRESULT StgCreateDocfile(const OLECHAR* name, DWORD mode, DWORD, IStorage** out)
{
    if (!out)
        return STG_E_INVALIDPOINTER;
    *out = nullptr;
    return com_guard([&] {
        // Without a name the path stays empty, which makes a document that lives in memory only.
        std::string path = name ? native(name) : std::string();
        if (name && !(mode & STGM_CREATE)) {
            // Opening for reading serves as the test for existence. With STGM_CREATE the test is
            // skipped and the save replaces the old file.
            if (FILE* f = std::fopen(path.c_str(), "rb")) {
                std::fclose(f);
                return STG_E_FILEALREADYEXISTS;
            }
        }
        return create_document(path, nullptr, mode, out);
    });
}

HRESULT StgOpenStorage(const OLECHAR* name, IStorage*, DWORD mode, SNB, DWORD, IStorage** out)
{
    if (!out || !name)
        return STG_E_INVALIDPOINTER;
    *out = nullptr;
    return com_guard([&] {
        std::string path = native(name), data;
        // The file is closed again before parsing, so an open storage holds no file handle; later
        // saves go by the path alone.
        HRESULT hr = read_file(path, &data);
        return FAILED(hr) ? hr : open_document(data, path, nullptr, mode, out);
    });
}

HRESULT StgCreateDocfileOnILockBytes(ILockBytes* bytes, DWORD mode, DWORD, IStorage** out)
{
    if (!out || !bytes)
        return STG_E_INVALIDPOINTER;
    *out = nullptr;
    return com_guard([&] { return create_document(std::string(), bytes, mode, out); });
}

HRESULT StgOpenStorageOnILockBytes(ILockBytes* bytes, IStorage*, DWORD mode, SNB, DWORD, IStorage** out)
{
    if (!out || !bytes)
        return STG_E_INVALIDPOINTER;
    *out = nullptr;
    return com_guard([&] {
        std::string data;
        HRESULT hr = read_bytes(bytes, &data);
        // The lock bytes are passed on so that a writable root saves back into the same object it
        // was read from.
        return FAILED(hr) ? hr : open_document(data, std::string(), bytes, mode, out);
    });
}

HRESULT ReadClassStg(IStorage* storage, CLSID* clsid)
{
    if (!storage || !clsid)
        return E_INVALIDARG;
    STATSTG st;
    // Asking for no name means there is no allocated string to free afterwards.
    HRESULT hr = storage->Stat(&st, STATFLAG_NONAME);
    if (FAILED(hr))
        return hr;
    *clsid = st.clsid;
    return S_OK;
}

HRESULT WriteClassStg(IStorage* storage, REFCLSID clsid)
{
    return storage ? storage->SetClass(clsid) : E_INVALIDARG;
}

HRESULT ReadClassStm(IStream* stream, CLSID* clsid)
{
    if (!stream || !clsid)
        return E_INVALIDARG;
    guint8 b[16];
    ULONG got = 0;
    HRESULT hr = stream->Read(b, 16, &got);
    if (FAILED(hr))
        return hr;
    // Fewer than 16 bytes are an error even when Read itself succeeded, and `clsid` is then left
    // unchanged. The read starts at the stream's current position.
    if (got != 16)
        return STG_E_READFAULT;
    *clsid = clsid_from_bytes(b);
    return S_OK;
}

HRESULT WriteClassStm(IStream* stream, REFCLSID clsid)
{
    if (!stream)
        return E_INVALIDARG;
    guint8 b[16];
    clsid_to_bytes(clsid, b);
    ULONG put = 0;
    // Writes the 16 bytes at the current position, in the layout ReadClassStm expects.
    return stream->Write(b, 16, &put);
}
