// registry.cpp - the registry: a tree of keys in memory, mirrored in the
// text file that QEL3D_REGISTRY names (format in platform/registry.h).
//
// One lock guards everything. Before each call the store is brought in
// step with the environment: the file named now, read again when another
// name is set or when its identity (inode, size, change time) differs from
// what we last read or wrote. A change is made in memory, the whole tree
// written to "<file>.<pid>.tmp" and renamed over the file; when that
// fails the tree is read back from the file, undoing the change. Handles
// hold a root and a path, resolved again on every use.
#include "com/com_p.h"
#include "com/registry_p.h"
#include "platform/registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

using namespace plat;

namespace {

// Holds names instead of a RegKey pointer because a reload replaces the whole tree and would leave
// such a pointer dangling.
struct OpenKey {
    int                      root;   // 0..3
    std::vector<std::string> path;   // names below the root
    // Access granted when the handle was opened; begin() compares it with what each call needs.
    REGSAM                   sam;
};

// A missing file keeps the default fields, so two looks at a file that is still missing compare
// equal and cause no reload.
struct FileId {
    bool   exists = false;
    dev_t  dev = 0;
    ino_t  ino = 0;
    off_t  size = 0;
    struct timespec ctime = {};
    bool operator==(const FileId& o) const
    {
        return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
               ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

struct Registry {
    std::mutex                    lock;
    RegTree                       tree;
    bool                          loaded = false;   // `tree` holds `file` (or the memory store)
    bool                          bad = false;      // `file` is malformed: every call fails
    std::string                   file;             // empty: memory only
    FileId                        seen;             // the file as we last read or wrote it
    std::map<uintptr_t, OpenKey>  handles;
    // Grows by 4 per handle and is not wound back by a close or a reset, so a closed handle's
    // number is not given out again straight away.
    uintptr_t                     next_handle = 0x1000;
};

Registry& reg()
{
    static Registry r;
    return r;
}

FileId identify(const std::string& path)
{
    FileId id;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        id.exists = true;
        id.dev = st.st_dev;
        id.ino = st.st_ino;
        id.size = st.st_size;
        id.ctime = st.st_ctim;
    }
    return id;
}

// Reads `r.file` into the tree; false (and `bad`) when it is malformed.
void load(Registry& r)
{
    // Everything is reset before the first early return, so a missing file or a memory-only store
    // is simply an empty tree. `loaded` is set even if reading then fails: sync() goes on
    // reporting the bad file without parsing it again until its identity or name changes.
    r.tree = RegTree();
    r.bad = false;
    r.loaded = true;
    if (r.file.empty())
        return;
    // The identity is taken before the contents. If the file changes during the read, the next
    // sync() sees a difference and reads it again; taken afterwards, that change could be missed.
    r.seen = identify(r.file);
    if (!r.seen.exists)
        return;
    std::string text;
    FILE* f = std::fopen(r.file.c_str(), "rb");
    if (!f) {
        // A file that exists but can't be opened counts as bad, not empty. Otherwise the next
        // change would write a nearly empty tree over it.
        r.bad = true;
        return;
    }
    char buf[65536];
    size_t n;
    // Stops once the limit is passed, so an oversized file costs at most one buffer more than the
    // limit before it is refused.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() <= kRegistryMaxBytes)
        text.append(buf, n);
    bool failed = std::ferror(f);
    std::fclose(f);
    if (failed || text.size() > kRegistryMaxBytes || !registry_parse(text, &r.tree)) {
        // Drops whatever the parser had put in the tree before it gave up.
        r.tree = RegTree();
        r.bad = true;
    }
}

// Brings the store in step with QEL3D_REGISTRY and the file.
LSTATUS sync(Registry& r)
{
    const char* env = std::getenv("QEL3D_REGISTRY");
    std::string file = env ? env : "";
    if (!r.loaded || file != r.file) {
        r.file = file;   // a memory-only registry named anew starts empty
        load(r);
    } else if (!r.file.empty() && !(identify(r.file) == r.seen)) {
        load(r);
    }
    return r.bad ? ERROR_BADDB : ERROR_SUCCESS;
}

// Writes the tree out; on failure reads the file back (undoing the change).
LSTATUS persist(Registry& r)
{
    if (r.file.empty())
        return ERROR_SUCCESS;
    std::string text = registry_format(r.tree);
    std::string tmp = r.file + "." + std::to_string(::getpid()) + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered data may reach the disk only at the close, so its result counts too. fclose comes
    // first in the expression so that the file is closed even after a failed write.
    if (f)
        ok = std::fclose(f) == 0 && ok;
    if (ok)
        ok = std::rename(tmp.c_str(), r.file.c_str()) == 0;
    if (!ok) {
        std::remove(tmp.c_str());
        load(r);
        return ERROR_WRITE_FAULT;
    }
    // Without this, the next sync() would take our own write for an outside change and reload the
    // tree.
    r.seen = identify(r.file);
    return ERROR_SUCCESS;
}

// Runs a registry call that may allocate: no exception leaves it.
template <class F> LSTATUS reg_guard(F&& f) noexcept
{
    return guarded<LSTATUS>(ERROR_NOT_ENOUGH_MEMORY, ERROR_GEN_FAILURE, f);
}

// The four predefined handles are numbers, not entries in `handles`: 0x80000002 gives 2, and a
// value outside 0x80000000 to 0x80000003 gives -1.
int root_index(HKEY k)
{
    uintptr_t v = reinterpret_cast<uintptr_t>(k);
    return v >= 0x80000000u && v <= 0x80000003u ? static_cast<int>(v - 0x80000000u) : -1;
}

// The open key behind a handle (roots included), or null.
bool handle_key(Registry& r, HKEY k, OpenKey* out)
{
    int root = root_index(k);
    // Roots carry full access, so only handles opened through a call can be refused for lack of
    // rights.
    if (root >= 0) {
        *out = OpenKey{ root, {}, KEY_ALL_ACCESS };
        return true;
    }
    auto it = r.handles.find(reinterpret_cast<uintptr_t>(k));
    if (it == r.handles.end())
        return false;
    *out = it->second;
    return true;
}

// Splits a subkey path at "\", skipping empty names; false when a name is
// too long.
bool split(LPCSTR sub, std::vector<std::string>* out)
{
    // No path means the key itself, the same as an empty string: the list stays empty.
    if (!sub)
        return true;
    std::string cur;
    for (const char* p = sub;; p++) {
        if (*p == '\\' || *p == 0) {
            if (!cur.empty())
                out->push_back(cur);
            if (cur.size() > kRegistryMaxName)
                return false;
            cur.clear();
            if (!*p)
                return true;
        } else {
            cur.push_back(*p);
        }
    }
}

// The pointer belongs to the tree and is good only while the lock is held and until the next
// load(). An empty path gives the root.
RegKey* find(Registry& r, int root, const std::vector<std::string>& path)
{
    RegKey* k = &r.tree.roots[root];
    for (const std::string& name : path) {
        auto it = k->children.find(name);
        if (it == k->children.end())
            return nullptr;
        k = it->second.get();
    }
    return k;
}

HKEY new_handle(Registry& r, OpenKey key)
{
    uintptr_t h = r.next_handle;
    r.next_handle += 4;
    r.handles.emplace(h, std::move(key));
    return reinterpret_cast<HKEY>(h);
}

// The common start of a call on `key`: in step, a valid handle, the key
// still there, the access asked for. `target` gets the resolved key.
LSTATUS begin(Registry& r, HKEY key, REGSAM need, OpenKey* open, RegKey** target)
{
    LSTATUS st = sync(r);
    if (st != ERROR_SUCCESS)
        return st;
    if (!handle_key(r, key, open))
        return ERROR_INVALID_HANDLE;
    // Every needed bit must be present; a `need` of 0 passes with any handle.
    if ((open->sam & need) != need)
        return ERROR_ACCESS_DENIED;
    *target = find(r, open->root, open->path);
    // The handle is valid but its key has gone, through another handle or a change of the file.
    // Since the path is looked up by name, the handle works again if a key of that name is
    // created.
    return *target ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// A null name means the default value, stored under the empty name. The pointer lasts until the
// list of values next changes.
RegValue* find_value(RegKey* k, LPCSTR name)
{
    std::string n = name ? name : "";
    for (RegValue& v : k->values)
        if (registry_names_equal(v.name, n))
            return &v;
    return nullptr;
}

// Copies `s` and its terminator when `*size` holds them; the protocol of
// the enumerations.
LSTATUS give_name(const std::string& s, LPSTR name, LPDWORD size)
{
    if (!name || !size)
        return ERROR_INVALID_PARAMETER;
    // On the way in *size counts the terminator, on the way out it does not: "Run" needs 4 and
    // reports 3. When the buffer is too small, *size is left as it was.
    if (s.size() + 1 > *size)
        return ERROR_MORE_DATA;
    std::memcpy(name, s.c_str(), s.size() + 1);
    *size = static_cast<DWORD>(s.size());
    return ERROR_SUCCESS;
}

// Data out by the query protocol (see RegQueryValueExA).
LSTATUS give_data(const RegValue& v, LPDWORD type, LPBYTE data, LPDWORD size)
{
    if (type)
        *type = v.type;
    // Without a size only the type can be asked for, as a buffer of unknown length can't be
    // filled.
    if (!size)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    DWORD n = static_cast<DWORD>(v.data.size());
    if (!data) {
        *size = n;
        return ERROR_SUCCESS;
    }
    // The size needed is reported, so the caller can enlarge the buffer and ask again.
    if (n > *size) {
        *size = n;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, v.data.data(), n);
    // Text stored without a terminator gets one if there is room, but it isn't counted: two bytes
    // "ab" read into a buffer of 3 gain a zero and report 2. With a buffer of exactly 2 the text
    // arrives unterminated, so callers can't rely on a zero.
    bool text = v.type == REG_SZ || v.type == REG_EXPAND_SZ;
    if (text && (n == 0 || v.data.back() != 0) && n < *size)
        data[n] = 0;
    *size = n;
    return ERROR_SUCCESS;
}

// Runs `f` (Registry&, OpenKey&, RegKey*) on the key behind `key` with
// the access `need`, under the lock; no exception leaves it.
template <class F> LSTATUS with_key(HKEY key, REGSAM need, F&& f)
{
    return reg_guard([&] {
        Registry& r = reg();
        // The lock is held while `f` runs and is not recursive, so `f` must not call a public
        // registry function that takes it.
        std::lock_guard<std::mutex> g(r.lock);
        OpenKey open;
        RegKey* k;
        LSTATUS st = begin(r, key, need, &open, &k);
        return st != ERROR_SUCCESS ? st : f(r, open, k);
    });
}

LSTATUS create_key(HKEY key, LPCSTR sub, REGSAM sam, PHKEY result, LPDWORD disposition)
{
    Registry& r = reg();
    std::lock_guard<std::mutex> g(r.lock);
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey open;
    RegKey* k;
    std::vector<std::string> names;
    if (!split(sub, &names))
        return ERROR_INVALID_PARAMETER;
    // With no names this only opens another handle to the same key, so the right to create subkeys
    // isn't asked for.
    LSTATUS st = begin(r, key, names.empty() ? 0 : KEY_CREATE_SUB_KEY, &open, &k);
    if (st != ERROR_SUCCESS)
        return st;
    bool created = false;
    // Missing keys are created all along the path, not just the last: A\B\C under an empty key
    // makes three.
    for (const std::string& name : names) {
        auto it = k->children.find(name);
        if (it == k->children.end()) {
            auto child = std::make_unique<RegKey>();
            child->name = name;
            it = k->children.emplace(name, std::move(child)).first;
            created = true;
        }
        k = it->second.get();
        // Records the spelling stored in the tree, which may not be the caller's.
        open.path.push_back(it->second->name);
    }
    // One write covers the whole chain. If it fails, the reload removes every key just made, and
    // no handle is given out.
    if (created) {
        st = persist(r);
        if (st != ERROR_SUCCESS)
            return st;
    }
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    // The new handle has the access asked for here, whatever the parent handle allowed.
    open.sam = sam;
    *result = new_handle(r, std::move(open));
    return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR sub, DWORD, LPSTR, DWORD, REGSAM sam, void*, PHKEY result,
                        LPDWORD disposition)
{
    // The reserved, class, options and security arguments are ignored, so keys have no class.
    return reg_guard([&] { return create_key(key, sub, sam, result, disposition); });
}

LSTATUS RegCreateKeyA(HKEY key, LPCSTR sub, PHKEY result)
{
    return RegCreateKeyExA(key, sub, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR sub, DWORD, REGSAM sam, PHKEY result)
{
    return reg_guard([&] {
        Registry& r = reg();
        std::lock_guard<std::mutex> g(r.lock);
        if (!result)
            return ERROR_INVALID_PARAMETER;
        *result = nullptr;
        OpenKey open;
        RegKey* k;
        std::vector<std::string> names;
        if (!split(sub, &names))
            return ERROR_INVALID_PARAMETER;
        // Asks no rights of the parent handle; only a bad store, a bad handle or a deleted key
        // stops the call here.
        LSTATUS st = begin(r, key, 0, &open, &k);
        if (st != ERROR_SUCCESS)
            return st;
        for (const std::string& name : names) {
            auto it = k->children.find(name);
            // Unlike create_key, a missing name ends the walk, and *result stays null.
            if (it == k->children.end())
                return ERROR_FILE_NOT_FOUND;
            k = it->second.get();
            open.path.push_back(k->name);
        }
        open.sam = sam;
        *result = new_handle(r, std::move(open));
        return ERROR_SUCCESS;
    });
}

LSTATUS RegOpenKeyA(HKEY key, LPCSTR sub, PHKEY result) { return RegOpenKeyExA(key, sub, 0, KEY_ALL_ACCESS, result); }

LSTATUS RegCloseKey(HKEY key)
{
    // Roots are not in the table, so closing one succeeds and changes nothing; it can be used
    // again afterwards.
    if (root_index(key) >= 0)
        return ERROR_SUCCESS;
    // Closing does not sync, so a handle can be released even while the file is malformed. Closing
    // the same handle twice gives ERROR_INVALID_HANDLE.
    Registry& r = reg();
    std::lock_guard<std::mutex> g(r.lock);
    return r.handles.erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace {

// Deletes `sub` of `key`; `tree` allows subkeys (and NULL `sub` empties
// the key itself).
LSTATUS delete_key(HKEY key, LPCSTR sub, bool tree)
{
    Registry& r = reg();
    std::lock_guard<std::mutex> g(r.lock);
    OpenKey open;
    RegKey* k;
    std::vector<std::string> names;
    if (!split(sub, &names))
        return ERROR_INVALID_PARAMETER;
    LSTATUS st = begin(r, key, 0, &open, &k);
    if (st != ERROR_SUCCESS)
        return st;
    if (names.empty()) {
        if (!tree)
            return ERROR_INVALID_PARAMETER;   // a key is deleted through its parent
        // Nothing to remove, so the file isn't rewritten.
        if (k->children.empty() && k->values.empty())
            return ERROR_SUCCESS;
        k->children.clear();
        k->values.clear();
        return persist(r);
    }
    // All names but the last lead to the parent, which owns the key to be deleted: for A\B\C these
    // are A and B.
    std::vector<std::string> parent_path(names.begin(), names.end() - 1);
    RegKey* parent = k;
    for (const std::string& name : parent_path) {
        auto it = parent->children.find(name);
        if (it == parent->children.end())
            return ERROR_FILE_NOT_FOUND;
        parent = it->second.get();
    }
    auto it = parent->children.find(names.back());
    if (it == parent->children.end())
        return ERROR_FILE_NOT_FOUND;
    // A plain delete refuses a key with subkeys, though its values are no obstacle.
    if (!tree && !it->second->children.empty())
        return ERROR_ACCESS_DENIED;
    // The parent owns the child, so this frees its values and everything below it. Handles open on
    // those keys stay in the table and must still be closed.
    parent->children.erase(it);
    return persist(r);
}

}  // namespace

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR sub)
{
    // RegDeleteTreeA accepts an empty path and clears the key itself; here it is refused before
    // the lock is taken.
    if (!sub || !*sub)
        return ERROR_INVALID_PARAMETER;
    return reg_guard([&] { return delete_key(key, sub, false); });
}

LSTATUS RegDeleteTreeA(HKEY key, LPCSTR sub)
{
    return reg_guard([&] { return delete_key(key, sub, true); });
}

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD, LPSTR key_class,
                      LPDWORD class_size, FILETIME* written)
{
    return with_key(key, KEY_ENUMERATE_SUB_KEYS, [&](Registry&, OpenKey&, RegKey* k) {
        LSTATUS st;
        if (index >= k->children.size())
            return ERROR_NO_MORE_ITEMS;
        auto it = k->children.begin();
        // Counts from the first child on every call, so an index is only a position. When a key is
        // added or removed between calls, later ones shift and an enumeration may skip or repeat a
        // name.
        std::advance(it, index);
        st = give_name(it->second->name, name, name_size);
        if (st == ERROR_SUCCESS) {
            // Keys have no class and no time of writing, so these come back empty and zero.
            if (key_class && class_size && *class_size)
                key_class[0] = 0;
            if (class_size)
                *class_size = 0;
            if (written)
                *written = FILETIME{ 0, 0 };
        }
        return st;
    });
}

LSTATUS RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD name_size)
{
    // The size is passed by value, so the caller doesn't learn the name's length and must rely on
    // the terminator.
    return RegEnumKeyExA(key, index, name, &name_size, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS RegQueryInfoKeyA(HKEY key, LPSTR key_class, LPDWORD class_size, LPDWORD, LPDWORD subkeys,
                         LPDWORD max_subkey_len, LPDWORD max_class_len, LPDWORD values, LPDWORD max_value_name_len,
                         LPDWORD max_value_len, LPDWORD security_size, FILETIME* written)
{
    return with_key(key, KEY_QUERY_VALUE, [&](Registry&, OpenKey&, RegKey* k) {
        // Name lengths leave out the terminator, so a buffer for RegEnumKeyExA or RegEnumValueA
        // needs one more than reported. Value lengths are bytes as stored.
        DWORD longest_key = 0, longest_name = 0, longest_value = 0;
        for (const auto& c : k->children)
            longest_key = std::max<DWORD>(longest_key, static_cast<DWORD>(c.second->name.size()));
        for (const RegValue& v : k->values) {
            longest_name = std::max<DWORD>(longest_name, static_cast<DWORD>(v.name.size()));
            longest_value = std::max<DWORD>(longest_value, static_cast<DWORD>(v.data.size()));
        }
        if (key_class && class_size && *class_size)
            key_class[0] = 0;
        if (class_size) *class_size = 0;
        if (subkeys) *subkeys = static_cast<DWORD>(k->children.size());
        if (max_subkey_len) *max_subkey_len = longest_key;
        if (max_class_len) *max_class_len = 0;
        if (values) *values = static_cast<DWORD>(k->values.size());
        if (max_value_name_len) *max_value_name_len = longest_name;
        if (max_value_len) *max_value_len = longest_value;
        if (security_size) *security_size = 0;
        if (written) *written = FILETIME{ 0, 0 };
        return ERROR_SUCCESS;
    });
}

LSTATUS RegFlushKey(HKEY key)
{
    // Each change is already written by the call that makes it, so there is nothing left to flush.
    // This brings the store in step and checks the handle.
    return reg_guard([&] {
        Registry& r = reg();
        std::lock_guard<std::mutex> g(r.lock);
        OpenKey open;
        RegKey* k;
        return begin(r, key, 0, &open, &k);
    });
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    return with_key(key, KEY_SET_VALUE, [&](Registry& r, OpenKey&, RegKey* k) {
        // Checked before the tree is touched, so a refused call changes nothing. Null data is
        // allowed only with size 0, and a REG_DWORD must be exactly 4 bytes.
        if ((!data && size) || (type == REG_DWORD && size != 4) || (name && std::strlen(name) > kRegistryMaxName) ||
            size > kRegistryMaxValue)
            return ERROR_INVALID_PARAMETER;
        // A null pointer is swapped for an empty literal because std::string must not be built
        // from null here.
        std::string bytes(reinterpret_cast<const char*>(data ? data : reinterpret_cast<const BYTE*>("")), size);
        if (RegValue* v = find_value(k, name)) {
            v->type = type;
            v->data = std::move(bytes);
        } else {
            // New values go to the end and rewritten ones keep their place, so RegEnumValueA lists
            // them in the order first written until the store is reloaded.
            k->values.push_back(RegValue{ name ? name : "", type, std::move(bytes) });
        }
        return persist(r);
    });
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    return with_key(key, KEY_QUERY_VALUE, [&](Registry&, OpenKey&, RegKey* k) {
        const RegValue* v = find_value(k, name);
        return v ? give_data(*v, type, data, size) : ERROR_FILE_NOT_FOUND;
    });
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR name)
{
    return with_key(key, KEY_SET_VALUE, [&](Registry& r, OpenKey&, RegKey* k) {
        RegValue* v = find_value(k, name);
        if (!v)
            return ERROR_FILE_NOT_FOUND;
        // Turns the element pointer back into an index to get the iterator erase() needs. Later
        // values move down one, so deleting during an ascending enumeration skips one unless the
        // index is held.
        k->values.erase(k->values.begin() + (v - k->values.data()));
        return persist(r);
    });
}

LSTATUS RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD data_size)
{
    return with_key(key, KEY_QUERY_VALUE, [&](Registry&, OpenKey&, RegKey* k) {
        LSTATUS st;
        if (index >= k->values.size())
            return ERROR_NO_MORE_ITEMS;
        const RegValue& v = k->values[index];
        st = give_name(v.name, name, name_size);
        // Stops before the data, so a name buffer that is too small leaves type and data
        // untouched. If instead the data doesn't fit, the name has been copied and *name_size
        // already shortened; a retry must set it again.
        if (st != ERROR_SUCCESS)
            return st;
        return give_data(v, type, data, data_size);
    });
}

LSTATUS RegSetValueA(HKEY key, LPCSTR sub, DWORD type, LPCSTR data, DWORD)
{
    if (type != REG_SZ || !data)
        return ERROR_INVALID_PARAMETER;
    HKEY k;
    // Creates `sub` when it is missing; a null or empty `sub` gives a second handle to `key`
    // itself. Each of the two calls takes the lock separately.
    LSTATUS st = RegCreateKeyExA(key, sub, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr);
    if (st != ERROR_SUCCESS)
        return st;
    // The caller's size is ignored: the length is measured and the terminator stored too, so "abc"
    // is kept as 4 bytes.
    st = RegSetValueExA(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                        static_cast<DWORD>(std::strlen(data) + 1));
    // The temporary handle is closed whether or not the value was set, and the result of setting
    // it is what the caller gets.
    RegCloseKey(k);
    return st;
}

LSTATUS RegQueryValueA(HKEY key, LPCSTR sub, LPSTR data, LPLONG size)
{
    HKEY k;
    LSTATUS st = RegOpenKeyExA(key, sub, 0, KEY_QUERY_VALUE, &k);
    if (st != ERROR_SUCCESS)
        return st;
    DWORD type = REG_SZ, n = size ? static_cast<DWORD>(*size) : 0;
    st = RegQueryValueExA(k, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(data), size ? &n : nullptr);
    RegCloseKey(k);
    if (st == ERROR_FILE_NOT_FOUND) {   // an unset default value reads as ""
        // The empty string still takes one byte for its terminator, which is the size reported.
        if (size && data && *size >= 1)
            data[0] = 0;
        else if (size && data)
            return ERROR_MORE_DATA;
        if (size)
            *size = 1;
        return ERROR_SUCCESS;
    }
    // The type is known only after the query, so the caller's buffer may already hold the bytes of
    // a value that isn't text.
    if (st == ERROR_SUCCESS && type != REG_SZ && type != REG_EXPAND_SZ)
        return ERROR_INVALID_PARAMETER;
    // Also reached with ERROR_MORE_DATA, when `n` is the size needed.
    if (size)
        *size = static_cast<LONG>(n);
    return st;
}

// Counts handles not yet closed, including those whose key has since been deleted. Roots are not
// counted.
int platform_live_registry_keys()
{
    Registry& r = reg();
    std::lock_guard<std::mutex> g(r.lock);
    return static_cast<int>(r.handles.size());
}

void platform_registry_reset()
{
    Registry& r = reg();
    std::lock_guard<std::mutex> g(r.lock);
    r.tree = RegTree();
    // Makes the next call load afresh from whatever the environment then names. The file on disk
    // and the open handles are left alone, but the contents of a memory-only store are lost.
    r.loaded = false;
    r.bad = false;
    r.file.clear();
}
