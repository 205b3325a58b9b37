// bar.cpp - CBar, CDataColorCollection and CDataColor: descriptions and
// the mirror of the engine's per-cell colours.
#include "model/bar.h"

#include "platform/framework/propexchange.h"

namespace {

constexpr int kDataColorId = 16;    // a data colour and its index
constexpr double kColorBytes = 12;  // Row, Column, Color

using BM = IBar_Dual_Members;
// Rows map to the engine's X bar resources and columns to its Y bar resources. Both formats are
// checked against the same enum, and both spacings default to 80.
constexpr QelRow kBarRows[] = {
    qel_parent_row(BM::Parent),
    { .member = BM::RowFormat,
      .res = qel_res(XBAR_FORMAT),
      .check = qel_enum_check(QelEnum::BarFormatConstants),
      .px = { "RowFormat", 0 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::BarFormatConstants } },
    { .member = BM::RowSpacing, .res = qel_res(XBAR_SPACING), .px = { "RowSpacing", 80.0 }, .code = { QelWrite::kDifferent } },
    { .member = BM::ColumnFormat,
      .res = qel_res(YBAR_FORMAT),
      .check = qel_enum_check(QelEnum::BarFormatConstants),
      .px = { "ColumnFormat", 0 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::BarFormatConstants } },
    { .member = BM::ColumnSpacing,
      .res = qel_res(YBAR_SPACING),
      .px = { "ColumnSpacing", 80.0 },
      .code = { QelWrite::kDifferent } },
    { .member = BM::Colors, .access = qel_child<&CBar::m_colors>() },
};
// Colors lead here but come last in the two lists below. This list fixes the order of values in a
// binary archive, so it cannot be aligned with the others without breaking saved charts.
constexpr QelStep kBarExchange[] = { BM::Colors, BM::RowFormat, BM::ColumnFormat, BM::RowSpacing, BM::ColumnSpacing };
constexpr QelStep kBarDefault[] = { BM::RowFormat, BM::ColumnFormat, BM::RowSpacing, BM::ColumnSpacing, BM::Colors };
constexpr QelStep kBarCode[] = { BM::RowFormat, BM::RowSpacing, BM::ColumnFormat, BM::ColumnSpacing, BM::Colors };

using CM = IDataColorCollection_Dual_Members;
constexpr QelRow kCollectionRows[] = {
    qel_parent_row(CM::Parent),
    { .member = CM::Count, .access = qel_prop<&CQelCollection::GetCount>() },
    { .member = CM::Remove, .access = qel_method<&CDataColorCollection::Remove>() },
    { .member = CM::Add, .access = qel_method<&CDataColorCollection::Add>() },
    { .member = CM::Item, .access = qel_prop<&CDataColorCollection::Item>() },
    { .member = CM::_Item, .alias = CM::Item },
    { .member = CM::RemoveAll, .access = qel_method<&CDataColorCollection::RemoveAll>() },
    { .member = CM::_NewEnum, .access = qel_prop<&CQelCollection::NewEnum>() },
};
constexpr QelStep kCollectionExchange[] = { qel_step<&CDataColorCollection::ExchangeColors>() };
constexpr QelStep kCollectionDefault[] = { qel_step<&CDataColorCollection::ColorsAreDefault>() };
constexpr QelStep kCollectionCode[] = { qel_step<&CDataColorCollection::WriteColors>() };

using DM = IDataColor_Dual_Members;
constexpr QelRow kColorRows[] = {
    qel_parent_row(DM::Parent),
    { .member = DM::Color, .access = qel_prop<&CDataColor::GetColor, &CDataColor::SetColor>() },
    { .member = DM::_Color, .alias = DM::Color },
    { .member = DM::DataIndex, .access = qel_child<&CDataColor::m_index>() },
};

// A 1-based row or column as the engine's index: 0 (every one) is -1.
int engine_index(LONG i) { return i == 0 ? -1 : (int)i - 1; }

}  // namespace

const QelClass CBar::description = {
    .iface = &qel_sig_IBar_Dual,
    .type_name = "Bar",
    .rows = kBarRows,
    .exchange_order = kBarExchange,
    .default_order = kBarDefault,
    .code_order = kBarCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

const QelClass CDataColorCollection::description = {
    .iface = &qel_sig_IDataColorCollection_Dual,
    .type_name = "DataColorCollection",
    .rows = kCollectionRows,
    .exchange_order = kCollectionExchange,
    .default_order = kCollectionDefault,
    .code_order = kCollectionCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// No code and no exchange of its own: its collection writes both.
const QelClass CDataColor::description = {
    .iface = &qel_sig_IDataColor_Dual,
    .rows = kColorRows,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

void CBar::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    // The colours get id 16 in place of the bar's own object_id, and the bar as their parent.
    m_colors.Init(control, this, graph, kDataColorId, -1);
}

// {==== CDataColor
void CDataColor::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    m_index.Init(control, this, graph, kDataColorId, -1);
}

LONG CDataColor::GetColor()
{
    // Asks the engine for the cell's effective colour, which may differ from StoredColor. With (2,
    // 3) set to red and then (0, 0) to blue, the first entry asks for cell (1, 2) and gets blue,
    // while its stored colour is still red.
    return m_pGraph ? Qel3dGetXYColor(m_pGraph, engine_index(Row()), engine_index(Column())) : -1;
}

void CDataColor::SetColor(LONG color)
{
    // Translation and the connection check come before any change, so if either raises, the stored
    // colour, the list order and the engine keep their state.
    COLORREF c = TranslateColor((OLE_COLOR)color);
    RequireConnected();
    m_color = (LONG)c;
    // The engine puts a re-coloured entry last, so the list must do the same or the two orders
    // drift apart, which MirrorFault would report. An entry whose parent is not a collection just
    // skips the move.
    if (auto* colors = dynamic_cast<CDataColorCollection*>(GetParentObject()))
        colors->MoveToEnd(this);
    SetXYColor(engine_index(Row()), engine_index(Column()), (int)c);
}
// }====

// {==== CDataColorCollection
int CDataColorCollection::Find(LONG row, LONG column)
{
    // Compares literally: 0 is not a wildcard here, so Find(0, 3) matches only an entry stored as
    // (0, 3), not one for (2, 3). Append drops an entry of the same cell first, so the first match
    // is enough.
    for (size_t i = 0; i < m_items.size(); i++)
        if (At(i)->Is(row, column))
            return (int)i;
    return -1;
}

void CDataColorCollection::Drop(size_t i)
{
    CDataColor* entry = At(i);
    // Colour -1 makes the engine remove the cell's entry. This must come before RemoveAt, since
    // the cell is read from the entry and the list may hold its last reference.
    SetXYColor(engine_index(entry->Row()), engine_index(entry->Column()), -1);
    m_items.RemoveAt(i);
}

void CDataColorCollection::MoveToEnd(CDataColor* entry)
{
    // An entry that is already last, or not in the list, is left alone. That covers the call made
    // through SetColor while Append is adding a new entry. The return is needed because the
    // positions have shifted.
    for (size_t i = 0; i < m_items.size(); i++)
        if (At(i) == entry && i + 1 < m_items.size()) {
            m_items.Take(i);   // the list's reference moves with it
            m_items.Append(entry);
            return;
        }
}

CDataColor* CDataColorCollection::Append(LONG row, LONG column, LONG color)
{
    // An existing entry of the cell is dropped, not re-coloured, so Add answers a new object and
    // the cell moves to the end in both the list and the engine.
    int at = Find(row, column);
    if (at >= 0)
        Drop((size_t)at);
    auto* entry = new CDataColor;
    entry->Init(m_pControl, this, m_pGraph, kDataColorId);
    // The cell must be set before SetColor, which passes it to the engine. The entry also joins
    // the list first, so that SetColor finds it already in last place.
    entry->SetCell(row, column);
    m_items.Append(entry);
    entry->SetColor(color);
    return entry;
}

IDispatch* CDataColorCollection::Add(const VARIANT& row, const VARIANT& column, LONG color)
{
    int error = 0;
    LONG r = ReadIndex(row, &error, {}, true);
    LONG c = ReadIndex(column, &error, {}, true);
    // ReadIndex answers -1 for an index it cannot use and -2 for an omitted one. Both omitted
    // become (0, 0), but Add with row 4 and no column leaves c at -2 and answers Nothing.
    if (r == -1 || c == -1)
        return nullptr;
    if (r == -2 && c == -2)
        r = c = 0;   // both omitted: every cell
    if (r < 0 || c < 0)
        return nullptr;
    RequireConnected();
    return Append(r, c, color)->GetIDispatch(TRUE);
}

size_t CDataColorCollection::CellPosition(const VARIANT& row, const VARIANT& column)
{
    int error = 0;
    LONG r = ReadIndex(row, &error, {}, true);
    LONG c = ReadIndex(column, &error, {}, true);
    // Unlike Add, omitted arguments are not read as every cell here: both omitted gives -2 and -2,
    // which raises. To name the entry for every cell, pass 0 and 0.
    int at = r < 0 || c < 0 ? -1 : Find(r, c);
    if (at < 0)
        RaiseError(vkErrorNoSuchItem);
    return (size_t)at;
}

void CDataColorCollection::Remove(const VARIANT& row, const VARIANT& column)
{
    // The lookup comes first, so a cell with no entry raises vkErrorNoSuchItem even when the
    // collection is not connected.
    size_t at = CellPosition(row, column);
    RequireConnected();
    Drop(at);
}

IDispatch* CDataColorCollection::Item(const VARIANT& row, const VARIANT& column)
{
    return m_items.at(CellPosition(row, column))->GetIDispatch(TRUE);
}

void CDataColorCollection::RemoveAll()
{
    RequireConnected();
    // Groups the removals, one engine call per entry, into a single batch. Dropping from the end
    // keeps the remaining positions unchanged.
    QelBatchGuard batch(*this);
    while (m_items.size())
        Drop(m_items.size() - 1);
}

void CDataColorCollection::ExchangeColors(CPropExchange* px)
{
    LONG n = (LONG)m_items.size();
    if (!px->IsLoading()) {
        PX_Long(px, "DataColorCount", n, 0);
        for (size_t i = 0; i < m_items.size(); i++) {
            LONG row = At(i)->Row(), column = At(i)->Column(), color = At(i)->StoredColor();
            PX_Long(px, "Row", row, 1);
            PX_Long(px, "Column", column, 1);
            PX_Long(px, "Color", color, 0xFFFFFF);
        }
        return;
    }
    RequireConnected();
    // A load replaces the colours instead of adding to them. The connection is checked first, so a
    // detached collection keeps its entries.
    while (m_items.size())
        Drop(m_items.size() - 1);
    PX_Long(px, "DataColorCount", n, 0);
    // Each entry takes three 4-byte longs, 12 bytes, so a count of 100 stands for 1200. The count
    // comes from the data, so it is tested here, before the loop creates an entry.
    qel_require_bytes(px, n, kColorBytes);
    for (LONG i = 0; i < n; i++) {
        LONG row = 1, column = 1, color = 0xFFFFFF;
        PX_Long(px, "Row", row, 1);
        PX_Long(px, "Column", column, 1);
        PX_Long(px, "Color", color, 0xFFFFFF);
        // Add's rules: a negative row or column names no cell.
        if (row < 0 || column < 0)
            AfxThrowArchiveException(CArchiveException::badFormat);
        try {
            // Goes through Append, so a cell that occurs twice in the data ends as one entry, with
            // the later colour and the later place.
            Append(row, column, color);
        } catch (const COleDispatchException&) {
            AfxThrowArchiveException(CArchiveException::badFormat);
        }
    }
    CountChange();
}

void CDataColorCollection::WriteColors(QelCodeSink& sink)
{
    for (size_t i = 0; i < m_items.size(); i++) {
        VARIANT args[3];
        for (VARIANT& a : args)
            a.vt = VT_I4;
        args[0].lVal = At(i)->Row();
        args[1].lVal = At(i)->Column();
        // Writes the stored colour, since GetColor could answer the colour of a later entry
        // covering the same cell. The calls follow list order, so replaying them rebuilds the same
        // precedence.
        args[2].lVal = At(i)->StoredColor();
        sink.Call("Add", args, 3, nullptr);
    }
}

std::string CDataColorCollection::MirrorFault()
{
    if (!m_pGraph)
        return m_items.size() ? "a detached collection holds colours" : "";
    // Walks both lists in step; a null pointer ends the engine's. k advances only past entries the
    // engine holds: with stored colours red, -1 and blue, entry 2 is compared with engine entry 1.
    auto* const* list = static_cast<Qel3dXYColor* const*>(GetPointer(XY_COLORS));
    size_t k = 0;
    for (size_t i = 0; i < m_items.size(); i++) {
        CDataColor* e = At(i);
        if (e->StoredColor() == -1)
            continue;   // no engine entry
        const Qel3dXYColor* x = list ? list[k] : nullptr;
        if (!x)
            return "entry " + std::to_string(i) + " has no engine entry";
        if (x->x != engine_index(e->Row()) || x->y != engine_index(e->Column()) || x->color != e->StoredColor())
            return "entry " + std::to_string(i) + " is not engine entry " + std::to_string(k);
        k++;
    }
    if (list && list[k])
        return "the engine holds more entries than " + std::to_string(k);
    return {};
}
// }====
