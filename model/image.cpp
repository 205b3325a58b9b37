// image.cpp - CImage: its description, the minimum-size rule and the
// embedded picture's record.
#include "model/image.h"

#include "versions.h"

#include "platform/framework/propexchange.h"
#include "platform/kernel.h"

#include <algorithm>
#include <cstring>

namespace {

using M = IImage_Dual_Members;

// The largest image block the engine keeps [bytes]; a record claiming
// more is not a picture the engine would hold.
constexpr long long kMaxImageBlockBytes = 256LL * 1024 * 1024;

constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::FileName,
      .res = qel_res({ { 1, kQelAny, IMAGE },
                       { 5, kQelAny, GRAPH_IMAGE },
                       { 2, kQelAny, HEADER_IMAGE },
                       { 3, kQelAny, FOOTER_IMAGE },
                       { 4, kQelAny, LEGEND_IMAGE },
                       { 7, kQelAny, TEXT_IMAGE } }),
      .px = { "FileName", "" },
      .code = { QelWrite::kDifferent } },
    { .member = M::Layout,
      .res = qel_res({ { 1, kQelAny, IMAGE_LAYOUT },
                       { 5, kQelAny, GRAPH_IMAGE_LAYOUT },
                       { 2, kQelAny, HEADER_IMAGE_LAYOUT },
                       { 3, kQelAny, FOOTER_IMAGE_LAYOUT },
                       { 4, kQelAny, LEGEND_IMAGE_LAYOUT },
                       { 7, kQelAny, TEXT_IMAGE_LAYOUT } }),
      .check = qel_enum_check(QelEnum::ImageLayoutConstants),
      .px = { "Layout", 1 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::ImageLayoutConstants } },
    { .member = M::IsEmbedded,
      .access = qel_prop<&CImage::GetIsEmbedded, &CImage::SetIsEmbedded>(),
      .px = { "IsEmbedded", false },
      .code = { QelWrite::kDifferent } },
    { .member = M::HasMinimumSize,
      .access = qel_prop<&CImage::GetHasMinimumSize, &CImage::SetHasMinimumSize>(),
      .px = { "HasMinimumSize", false, kQelVersion5_255_0 },
      .code = { QelWrite::kDifferent } },
    { .member = M::IsTransparent,
      .res = qel_res({ { 1, kQelAny, IMAGE_TRANSPARENT },
                       { 5, kQelAny, GRAPH_IMAGE_TRANSPARENT },
                       { 2, kQelAny, HEADER_IMAGE_TRANSPARENT },
                       { 3, kQelAny, FOOTER_IMAGE_TRANSPARENT },
                       { 4, kQelAny, LEGEND_IMAGE_TRANSPARENT },
                       { 7, kQelAny, TEXT_IMAGE_TRANSPARENT } }),
      .px = { "IsTransparent", false, kQelVersion7_0_3 },
      .code = { QelWrite::kDifferent } },
};
constexpr QelStep kExchange[] = {
    qel_step<&CImage::ExchangePicture>(),
    qel_when<&CImage::HasImage>(M::HasMinimumSize),
    qel_when<&CImage::HasImage>(M::IsTransparent),
};
constexpr QelStep kDefaults[] = {
    qel_when<&CImage::TakesMinimumSize>(M::HasMinimumSize),
    qel_when<&CImage::HasImage>(M::IsEmbedded),
    qel_when<&CImage::HasImage>(M::IsTransparent),
    qel_when<&CImage::HasImage>(M::Layout),
    qel_when<&CImage::HasImage>(M::FileName),
};
constexpr QelStep kCode[] = {
    qel_when<&CImage::TakesMinimumSize>(M::HasMinimumSize),
    qel_when<&CImage::HasImage>(M::Layout),
    qel_when<&CImage::HasImage>(M::IsEmbedded),
    qel_when<&CImage::HasImage>(M::FileName),
    qel_when<&CImage::HasImage>(M::IsTransparent),
};

// A global block owned for a scope.
struct Block {
    HGLOBAL h = nullptr;
    Block() = default;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block()
    {
        if (h)
            GlobalFree(h);
    }
    SIZE_T size() const { return h ? GlobalSize(h) : 0; }
};

// A block of `bytes`, the first `used` of them copied from `from` and the
// rest zero. False when it cannot be made.
bool make_block(Block* b, long long bytes, const void* from, long long used)
{
    if (bytes <= 0)
        return true;
    if (bytes > kMaxImageBlockBytes || !from)
        return false;
    b->h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (SIZE_T)bytes);
    void* to = b->h ? GlobalLock(b->h) : nullptr;
    if (!to)
        return false;
    std::memcpy(to, from, (size_t)std::min(used, bytes));
    GlobalUnlock(b->h);
    return true;
}

bool fits_short(int v) { return v >= -32768 && v <= 32767; }

// The record's fields in their saved order and keys.
constexpr const char* kShortKeys[] = { "nType", "nColours", "nImageWidthInPixels", "nImageWidthInBytes",
                                       "nImageDepth" };
constexpr const char* kLongKeys[] = { "lImageWidth", "lDibInfo", "lPalEntries", "lImageSize" };

int* short_fields(Qel3dLoadedImage& r, int i)
{
    int* f[] = { &r.nType, &r.nColours, &r.nImageWidthInPixels, &r.nImageWidthInBytes, &r.nImageDepth };
    return f[i];
}
int* long_fields(Qel3dLoadedImage& r, int i)
{
    int* f[] = { &r.lImageWidth, &r.lDibInfo, &r.lPalEntries, &r.lImageSize };
    return f[i];
}

// Whether a loaded record may be handed to the engine: each blob as long
// as its count, the counts consistent and within the engine's limits.
bool sound_record(const Qel3dLoadedImage& r, const Block& dib, const Block& palette, const Block& data)
{
    bool colours = r.nColours == 0 || r.nColours == 2 || r.nColours == 16 || r.nColours == 256;
    if (r.nType < QEL3D_IMAGE_BITMAP || r.nType > QEL3D_IMAGE_WMF || !colours)
        return false;
    if (r.lDibInfo < 0 || r.lDibInfo > kMaxImageBlockBytes || r.lPalEntries < 0 || r.lPalEntries > 256 ||
        r.lImageSize < 0 || r.lImageSize > kMaxImageBlockBytes)
        return false;
    if (dib.size() != (SIZE_T)r.lDibInfo || palette.size() != (SIZE_T)r.lPalEntries * 4 ||
        data.size() != (SIZE_T)r.lImageSize)
        return false;
    long long table = 40LL + 4LL * r.nColours;
    bool bitmap = r.nType == QEL3D_IMAGE_BITMAP;
    if ((bitmap || r.lDibInfo > 0) && r.lDibInfo < table)
        return false;
    if (bitmap && (r.lImageWidth <= 0 || r.nImageDepth <= 0 ||
                   (long long)r.lImageSize < (long long)r.lImageWidth * r.nImageDepth))
        return false;
    return r.nImageWidthInPixels >= 0 && r.nImageDepth >= 0;
}

// The locked address of a block for the engine's copy; null for none.
struct Locked {
    HGLOBAL h;
    void*   p;
    explicit Locked(const Block& b) : h(b.h), p(b.h ? GlobalLock(b.h) : nullptr) {}
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    ~Locked()
    {
        if (p)
            GlobalUnlock(h);
    }
};

}  // namespace

const QelClass CImage::description = {
    .iface = &qel_sig_IImage_Dual,
    .type_name = "Image",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kDefaults,
    .code_order = kCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// {==== members of its own
void CImage::RequireImage() const
{
    if (!HasImage())
        RaiseError(vkErrorNoSuchProperty);
}

BOOL CImage::GetIsEmbedded()
{
    RequireImage();
    return m_bEmbedded;
}

void CImage::SetIsEmbedded(BOOL embedded)
{
    RequireImage();
    m_bEmbedded = embedded != FALSE;
    if (HasControl())
        AfterSet();
}

BOOL CImage::GetHasMinimumSize()
{
    RequireImage();
    return m_bMinimumSize;
}

void CImage::SetHasMinimumSize(BOOL on)
{
    RequireImage();
    if (TakesMinimumSize())
        RequireConnected();
    m_bMinimumSize = on != FALSE;
    if (TakesMinimumSize())
        ApplyMinimumSize();
    else
        OnOwnValueChanged();
}

void CImage::SetOwnerShowing(BOOL showing)
{
    if ((showing != FALSE) == (m_bOwnerShowing != FALSE))
        return;
    m_bOwnerShowing = showing != FALSE;
    if (HasControl() && (m_nObjectId == 2 || m_nObjectId == 3))
        ApplyMinimumSize();
}

void CImage::ApplyMinimumSize()
{
    if (m_nObjectId == kQelTextObjectId) {
        VARIANT v;
        v.vt = VT_BOOL;
        v.boolVal = m_bMinimumSize ? VARIANT_TRUE : VARIANT_FALSE;
        RequireTextValues()->WriteTextValue(TEXT_IMAGE_MINIMUM_SIZE, v);
        return;
    }
    SetLong(m_nObjectId == 2 ? HEADER_IMAGE_MINIMUM_SIZE : FOOTER_IMAGE_MINIMUM_SIZE,
            m_bMinimumSize && m_bOwnerShowing ? 1 : 0);
}
// }====

// {==== the exchange and the embedded record
WORD CImage::Slot() { return GetResourceId(M::FileName, m_nObjectId, m_nIndex, true); }

Qel3dText* CImage::TextObject()
{
    return m_nObjectId == kQelTextObjectId ? RequireTextValues()->GetTextObject() : nullptr;
}

void CImage::ExchangePicture(CPropExchange* px)
{
    if (!HasImage())
        return;
    QelVersion loaded = LoadedVersion();
    if (px->IsLoading() && qel_older(loaded, kQelVersion5_0_1)) {
        VARIANT layout, name;
        layout.vt = VT_I2;
        layout.iVal = 1;
        name.vt = VT_BSTR;
        name.bstrVal = nullptr;   // the empty string
        m_bEmbedded = FALSE;
        qel_write_member(description, this, M::Layout, layout);
        qel_write_member(description, this, M::FileName, name);
        return;
    }
    qel_exchange_member(description, this, px, M::IsEmbedded, loaded);
    qel_exchange_member(description, this, px, M::Layout, loaded);
    bool picture = m_bEmbedded && ExchangeRecord(px);
    if (!px->IsLoading()) {
        qel_exchange_member(description, this, px, M::FileName, loaded);
        return;
    }
    CString name;
    PX_String(px, "FileName", name, CString());
    if (picture) {
        // The name beside the loaded picture; the file is not read.
        WORD slot = Slot();
        Qel3dText* text = TextObject();
        Change([&](Qel3dGraph* g) { Qel3dSetImageFile(g, text, slot, name); });
        return;
    }
    BSTR b = name.AllocSysString();
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = b;
    try {
        qel_write_member(description, this, M::FileName, v);
    } catch (...) {
        SysFreeString(b);
        throw;
    }
    SysFreeString(b);
}

bool CImage::ExchangeRecord(CPropExchange* px)
{
    // One sequence of calls serves both directions: saving fills the
    // record and its blobs from the engine first, loading fills them from
    // the calls.
    bool loading = px->IsLoading();
    Qel3dLoadedImage r{};
    Block dib, palette, data;
    bool ok = true;
    if (!loading) {
        RequireConnected();
        // A chart label's picture under a file name still waiting for its
        // push is the old one: it must not come back under the new name.
        bool renamed = m_nObjectId == kQelTextObjectId && RequireTextValues()->IsPending(TEXT_IMAGE);
        const Qel3dLoadedImage* from = renamed ? nullptr : Qel3dGetImage(m_pGraph, TextObject(), Slot());
        ok = from != nullptr;
        if (ok)
            r = *from;
        for (int i = 0; ok && i < 5; i++)
            ok = fits_short(*short_fields(r, i));
        // The header block: the bitmap header and its colour table, the
        // rest zero.
        ok = ok && make_block(&dib, r.lDibInfo, r.dib_info_bits, 40LL + 4LL * std::max(r.nColours, 0)) &&
             make_block(&palette, 4LL * r.lPalEntries, r.palette_bits, 4LL * r.lPalEntries) &&
             make_block(&data, r.lImageSize, r.data_bits, r.lImageSize);
    }
    BOOL present = ok;
    PX_Bool(px, "IsImageData", present, FALSE);
    if (!present)
        return false;
    for (int i = 0; i < 5; i++) {
        short v = (short)*short_fields(r, i);
        PX_Short(px, kShortKeys[i], v, 0);
        *short_fields(r, i) = v;   // sign-extended
    }
    for (int i = 0; i < 4; i++) {
        LONG v = *long_fields(r, i);
        PX_Long(px, kLongKeys[i], v, 0);
        *long_fields(r, i) = v;
    }
    // Each announced blob is exchanged whatever it holds, so the values
    // after the record are read from their own place.
    if (r.lDibInfo > 0)
        PX_Blob(px, "DibInfo", dib.h);
    if (r.lPalEntries > 0)
        PX_Blob(px, "PaletteEntries", palette.h);
    if (r.lImageSize > 0)
        PX_Blob(px, "ImageData", data.h);
    if (!loading)
        return true;
    if (!sound_record(r, dib, palette, data))
        return false;
    Locked d(dib), p(palette), i(data);
    if ((dib.h && !d.p) || (palette.h && !p.p) || (data.h && !i.p))
        return false;
    r.dib_info_bits = d.p;
    r.palette_bits = p.p;
    r.data_bits = i.p;
    WORD slot = Slot();
    Qel3dText* text = TextObject();
    return Change([&](Qel3dGraph* g) { return Qel3dSetImage(g, text, slot, &r); }) != 0;
}
// }====
