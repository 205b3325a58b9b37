// contour_style.cpp - CContourStyle and CContourStyleCollection:
// descriptions, the contour style record, and the mirror of
// CONTOUR_STYLES with its internal-table state.
#include "model/contour_style.h"

#include "ctrl.h"
#include "model/contour.h"
#include "model/default_styles.h"
#include "platform/framework/propexchange.h"

#include <algorithm>

namespace {

constexpr size_t kMessageSize = 304;   // the engine's message buffer [characters]
constexpr int kBuiltinStyles = QEL3D_DEFAULT_CONTOUR_STYLES;
// What one style's slice holds: Pattern, Color, Width, fill Color.
constexpr double kStyleBytes = 2 + 4 + 4 + 4;
// A style Add makes: solid black line of width 1, black fill.
constexpr Qel3dContourStyle kAdded = { 0x000000, 0x000000, 1, QEL3D_LPAT_SOLID };
// The records a loaded count starts from, filled in by the styles' puts.
constexpr Qel3dContourStyle kLoading = { -1, -1, 1, QEL3D_LPAT_SOLID };

using SM = IContourStyle_Dual_Members;
constexpr QelRow kStyleRows[] = {
    qel_parent_row(SM::Parent),
    { .member = SM::LineStyle, .access = qel_child<&CContourStyle::m_line>() },
    { .member = SM::FillStyle, .access = qel_child<&CContourStyle::m_fill>() },
};
// One order serves the archive, the default test and code, so changing it also changes the layout
// of saved styles.
constexpr QelStep kStyleOrder[] = { SM::LineStyle, SM::FillStyle };

using CM = IContourStyleCollection_Dual_Members;
constexpr QelRow kCollectionRows[] = {
    qel_parent_row(CM::Parent),
    { .member = CM::Count, .access = qel_prop<&CQelCollection::GetCount>() },
    { .member = CM::Add, .access = qel_method<&CContourStyleCollection::Add>() },
    { .member = CM::Remove, .access = qel_method<&CContourStyleCollection::Remove>() },
    { .member = CM::CalcIndex, .access = qel_method<&CContourStyleCollection::CalcIndex>() },
    { .member = CM::Reset, .access = qel_method<&CContourStyleCollection::Reset>() },
    { .member = CM::Load, .access = qel_method<&CContourStyleCollection::Load>() },
    { .member = CM::Save, .access = qel_method<&CContourStyleCollection::Save>() },
    { .member = CM::Item, .access = qel_prop<&CContourStyleCollection::Item>() },
    { .member = CM::_Item, .alias = CM::Item },
    { .member = CM::RemoveAll, .access = qel_method<&CContourStyleCollection::RemoveAll>() },
    { .member = CM::_NewEnum, .access = qel_prop<&CQelCollection::NewEnum>() },
};
// The rows above have no archive or code settings; these three steps do that work for the whole
// collection.
constexpr QelStep kCollectionExchange[] = { qel_step<&CContourStyleCollection::ExchangeItems>() };
constexpr QelStep kCollectionDefault[] = { qel_step<&CContourStyleCollection::ItemsAreDefault>() };
constexpr QelStep kCollectionCode[] = { qel_step<&CContourStyleCollection::WriteItems>() };

// SetEngineStyles uses this to see whether the engine kept each record as given, and MirrorFault
// to recognise the built-in styles.
bool same(const Qel3dContourStyle& a, const Qel3dContourStyle& b)
{
    return a.fill_color == b.fill_color && a.line_color == b.line_color && a.line_width == b.line_width &&
           a.line_pattern == b.line_pattern;
}

// A list the engine hands out, freed however the scope is left.
struct StyleList {
    // An array of pointers ended by a null one. It must stay alive until styles_of has copied the
    // records.
    Qel3dContourStyle** list;
    explicit StyleList(Qel3dContourStyle** l) : list(l) {}
    ~StyleList() { Qel3dFreeContourStyles(list); }
    StyleList(const StyleList&) = delete;
    StyleList& operator=(const StyleList&) = delete;
};

// A null list gives an empty result. The records themselves are copied, so the result stays valid
// after the engine's list is freed or replaced.
std::vector<Qel3dContourStyle> styles_of(Qel3dContourStyle* const* list)
{
    std::vector<Qel3dContourStyle> out;
    for (int i = 0; list && list[i]; i++)
        out.push_back(*list[i]);
    return out;
}

}  // namespace

const QelClass CContourStyle::description = {
    .iface = &qel_sig_IContourStyle_Dual,
    .type_name = "ContourStyle",
    .rows = kStyleRows,
    .exchange_order = kStyleOrder,
    .default_order = kStyleOrder,
    .code_order = kStyleOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

const QelClass CContourStyleCollection::description = {
    .iface = &qel_sig_IContourStyleCollection_Dual,
    .type_name = "ContourStyleCollection",
    .rows = kCollectionRows,
    .exchange_order = kCollectionExchange,
    .default_order = kCollectionDefault,
    .code_order = kCollectionCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// {==== CContourStyle
CContourStyle::CContourStyle()
{
    Embed(m_line);
    Embed(m_fill);
}

void CContourStyle::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    // Both children get the same fixed index; the entry they stand for comes from styleIndex,
    // which Init leaves at -1. Whoever creates a style must therefore number it afterwards, as
    // Rebuild and Renumber do.
    m_line.Init(control, this, graph, object_id, kQelContourStyleIndex);
    m_fill.Init(control, this, graph, object_id, kQelContourStyleIndex);
}

bool CContourStyle::ReadStyle(QelStyleRecord* out)
{
    // The record is filled in on both paths; the result only tells whether the engine had an entry
    // at this place.
    RequireConnected();
    const Qel3dContourStyle* s = Qel3dGetContourStyle(m_pGraph, m_styleIndex, 0);
    if (!s) {
        // No record at this place: what a get answers.
        out->line = { QEL3D_LPAT_NONE, 0xFFFFFF, 1 };
        out->fill_color = 0xFFFFFF;
        return false;
    }
    out->line = { s->line_pattern, s->line_color, s->line_width };   // copied before the engine reuses it
    out->fill_color = s->fill_color;
    return true;
}

void CContourStyle::WriteStyle(const QelStyleRecord& r)
{
    // The engine's record runs fill color, line color, width, pattern, while the line part of
    // QelStyleRecord runs pattern, color, width. The initialisers go by position, so a mix-up
    // would still compile.
    Qel3dContourStyle s = { r.fill_color, r.line.color, r.line.width, r.line.pattern };
    SetContourStyle(m_styleIndex, &s, 0);
}

QelStyleRecord CContourStyle::DefaultStyle()
{
    // The default depends on the place in the collection, so a style that moves gets another
    // default.
    Qel3dContourStyle d = qel_default_contour_style(m_styleIndex);
    QelStyleRecord r;
    r.line = { d.line_pattern, d.line_color, d.line_width };
    r.fill_color = d.fill_color;
    return r;
}
// }====

// {==== CContourStyleCollection
void CContourStyleCollection::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    // Must follow the base Init, since Reset works with the control, graph and object id stored
    // there.
    Reset();
}

std::vector<Qel3dContourStyle> CContourStyleCollection::EngineStyles()
{
    // The list stays the engine's and is not freed here; callers get copies they may edit.
    return styles_of(static_cast<Qel3dContourStyle* const*>(GetPointer(CONTOUR_STYLES)));
}

bool CContourStyleCollection::SetEngineStyles(const std::vector<Qel3dContourStyle>& styles)
{
    // The engine takes pointers to records that are not const, so it gets a private copy. That
    // vector must not grow once the addresses are collected, or they would dangle.
    std::vector<Qel3dContourStyle> records = styles;
    std::vector<Qel3dContourStyle*> list;
    for (Qel3dContourStyle& s : records)
        list.push_back(&s);
    list.push_back(nullptr);
    SetPointer(CONTOUR_STYLES, styles.empty() ? nullptr : list.data());
    // Nothing to compare for an empty list: the engine then answers with its internal table, not
    // with zero styles.
    if (styles.empty())
        return true;
    std::vector<Qel3dContourStyle> now = EngineStyles();
    // The sizes are compared first because std::equal reads as many records from styles as now
    // holds.
    return now.size() == styles.size() && std::equal(now.begin(), now.end(), styles.begin(), same);
}

void CContourStyleCollection::Renumber()
{
    // Every insertion or removal needs this, since a style reads and writes the engine entry its
    // styleIndex names. After the item at 2 of five is removed, those from 3 and 4 become 2 and 3.
    for (size_t i = 0; i < m_items.size(); i++)
        StyleAt(i)->SetStyleIndex((int)i);
}

void CContourStyleCollection::Rebuild()
{
    // The number of items comes from the engine, so its list must be in place before this is
    // called.
    m_items.RemoveAll();
    size_t n = EngineStyles().size();
    for (size_t i = 0; i < n; i++) {
        auto* style = new CContourStyle;
        style->Init(m_pControl, this, m_pGraph, m_nObjectId);
        style->SetStyleIndex((int)i);
        m_items.Append(style);
    }
}

void CContourStyleCollection::Reset()
{
    // The engine goes first, because Rebuild creates one item for each style it finds there.
    Change([](Qel3dGraph* g) { Qel3dResetContourStyles(g); });
    Rebuild();
    CountChange();
    m_bInternalTable = true;
}

bool CContourStyleCollection::NoteContourStyleSet()
{
    // Any put counts, even one that repeats the built-in value; from then on ExchangeItems saves
    // the whole collection.
    m_bInternalTable = false;
    return true;
}

IDispatch* CContourStyleCollection::Add(const VARIANT& before)
{
    QelFound f = Lookup(before, kLookup);
    if (f.kind == QelFound::kNothing)
        RaiseError(vkErrorNoSuchItem);
    RequireConnected();
    size_t at = f.kind == QelFound::kItem ? f.index : m_items.size();
    // An empty collection means the engine is drawing its internal table. Starting from an empty
    // list makes the first Add give 1 style; starting from the engine's would give 101.
    std::vector<Qel3dContourStyle> styles = m_items.size() ? EngineStyles() : std::vector<Qel3dContourStyle>();
    styles.insert(styles.begin() + (ptrdiff_t)std::min(at, styles.size()), kAdded);
    auto* style = new CContourStyle;
    style->Init(m_pControl, this, m_pGraph, m_nObjectId);
    m_items.InsertAt(at, style);
    Renumber();
    m_bInternalTable = false;
    // The item is already in the collection here. If the engine refuses the list, the item is
    // taken out and the rest renumbered, so both sides match again before the error is raised.
    if (!SetEngineStyles(styles)) {
        m_items.RemoveAt(at);
        Renumber();
        RaiseError(vkErrorCannotCreateObject);
    }
    // TRUE adds a reference for the caller, next to the one the collection keeps.
    return style->GetIDispatch(TRUE);
}

bool CContourStyleCollection::Remove(const VARIANT& index)
{
    QelFound f = Lookup(index, kLookup);
    // An index past the end means "append" in the shared lookup, which suits Add but names nothing
    // to remove, so it raises here.
    if (f.kind != QelFound::kItem)
        RaiseError(vkErrorNoSuchItem);
    RequireConnected();
    std::vector<Qel3dContourStyle> styles = EngineStyles();
    m_items.RemoveAt(f.index);
    Renumber();
    m_bInternalTable = false;
    if (f.index < styles.size())
        styles.erase(styles.begin() + (ptrdiff_t)f.index);
    // The last one gone: the engine draws its internal table again.
    SetEngineStyles(m_items.size() ? styles : std::vector<Qel3dContourStyle>());
    return true;
}

void CContourStyleCollection::RemoveAll()
{
    RequireConnected();
    // Lasts to the end of the method, so it spans the moment when the items are gone but the
    // engine still has the old list.
    QelBatchGuard batch(*this);
    m_items.RemoveAll();
    SetPointer(CONTOUR_STYLES, nullptr);
}

LONG CContourStyleCollection::CalcIndex(const VARIANT& level_index)
{
    LONG i = ReadIndexZeroBased(level_index, true);
    LONG c = (LONG)m_items.size();
    if (c == 0)
        return 0;
    // The cast is unchecked: the parent must be the CContour that owns these styles. Without a
    // parent the level count is 0, and the return below also keeps n = 0 out of the division.
    auto* contour = static_cast<CContour*>(GetParentObject());
    LONG n = contour ? contour->GetNumLevels() : 0;
    if (n <= 0)
        return 1;
    // n itself is allowed, as there is one more zone than there are levels. With 5 styles and 10
    // levels, level index 1 gives i = 0 and style 1; index 6 gives i = 5, 4 * 5 / 10 + 0.5 = 2.5,
    // cut to 2, so style 3; index 11 gives style 5.
    i = std::clamp(i, (LONG)0, n);
    // As the engine spreads the styles over the levels, in its precision.
    int k = (int)((float)(c - 1) * (float)i / (float)n + 0.5f);
    return 1 + std::clamp(k, 0, (int)c - 1);
}

bool CContourStyleCollection::Load(LPCTSTR file_name)
{
    RequireConnected();
    if (m_pControl->IsUntrustedCaller())
        return false;   // no local file for a page's script
    char message[kMessageSize] = {};   // the engine's text is not shown
    StyleList read(Qel3dReadContourStyles(file_name, message, sizeof message));
    if (!read.list)
        return false;
    // If the engine does not take the styles, this returns before Rebuild and the present items
    // stay.
    if (!SetEngineStyles(styles_of(read.list)))
        return false;
    Rebuild();
    m_bInternalTable = false;
    CountChange();
    RedrawNow();
    return true;
}

bool CContourStyleCollection::Save(LPCTSTR file_name)
{
    RequireConnected();
    if (m_pControl->m_bSafeForScripting)
        return false;
    char message[kMessageSize] = {};
    // The list comes from the engine and not from the items, so after RemoveAll the internal table
    // is what gets written.
    return Qel3dWriteContourStyles(static_cast<Qel3dContourStyle* const*>(GetPointer(CONTOUR_STYLES)), file_name,
                                   message, sizeof message) != 0;
}

void CContourStyleCollection::ExchangeItems(CPropExchange* px)
{
    if (!px->IsLoading()) {
        // An emptied collection also saves 0, whatever the flag says, and so loads as the full
        // internal table.
        LONG n = m_bInternalTable ? 0 : (LONG)m_items.size();
        PX_Long(px, "ContourStyleCount", n, 0);
        for (LONG i = 0; i < n; i++)
            StyleAt((size_t)i)->DoPropExchange(px);
        return;
    }
    RequireConnected();
    LONG n = 0;
    PX_Long(px, "ContourStyleCount", n, 0);
    // The count comes from the archive and is checked before any records are allocated for it. At
    // 14 bytes a style, 100 styles call for 1400.
    qel_require_bytes(px, n, kStyleBytes);
    if (n == 0) {
        // The internal table, whatever the collection held before.
        if (!m_bInternalTable || m_items.size() == 0)
            Reset();
        CountChange();
        return;
    }
    m_bInternalTable = false;
    // The engine needs all n entries before the styles load, because each put during loading
    // writes to the entry at its styleIndex.
    if (!SetEngineStyles(std::vector<Qel3dContourStyle>((size_t)n, kLoading)))
        AfxThrowMemoryException();
    Rebuild();
    for (size_t i = 0; i < m_items.size(); i++)
        StyleAt(i)->DoPropExchange(px);
    CountChange();
}

bool CContourStyleCollection::ItemsAreDefault() { return ItemsAreDefaultFrom(kBuiltinStyles); }

void CContourStyleCollection::WriteItems(QelCodeSink& sink) { WriteItemsFrom(sink, kBuiltinStyles); }

// Answers an empty string when collection and engine agree, otherwise a description of the first
// mismatch found.
std::string CContourStyleCollection::MirrorFault()
{
    if (!m_pGraph)
        return m_items.size() ? "a detached collection holds styles" : "";
    std::vector<Qel3dContourStyle> engine = EngineStyles();
    if (m_items.size() == 0) {
        // The engine must draw its internal table then.
        if (engine.size() != (size_t)kBuiltinStyles)
            return "no styles, but the engine holds " + std::to_string(engine.size());
        for (int i = 0; i < kBuiltinStyles; i++)
            if (!same(engine[(size_t)i], qel_default_contour_style(i)))
                return "no styles, but engine entry " + std::to_string(i) + " is no built-in style";
        return {};
    }
    if (engine.size() != m_items.size())
        return std::to_string(m_items.size()) + " styles for " + std::to_string(engine.size()) + " engine entries";
    // A missed Renumber after an insertion or removal shows up here.
    for (size_t i = 0; i < m_items.size(); i++)
        if (StyleAt(i)->StyleIndex() != (int)i)
            return "style " + std::to_string(i) + " has styleIndex " + std::to_string(StyleAt(i)->StyleIndex());
    return {};
}
// }====
