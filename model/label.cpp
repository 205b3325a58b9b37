// label.cpp - CLabel: its description, where each owner keeps its text,
// and the line lists.
#include "model/label.h"

namespace {

using M = ILabel_Dual_Members;
// _Text is a second name for Text and has no access of its own; the order below names Text alone,
// so the value is handled once.
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Text,
      .access = qel_prop<&CLabel::GetText, &CLabel::SetText>(),
      .px = { "Text", "" },
      .code = { QelWrite::kDifferent } },
    { .member = M::_Text, .alias = M::Text },
};
constexpr QelStep kOrder[] = { M::Text };

// How an owner keeps its text.
enum class Kept : unsigned char {
    kLines,        // a list resource of lines, the whole text
    kString,       // a string resource
    kEntry,        // entry Position of a list (Qel3dGet/SetLegendString, ...DataLabel)
    kChartLabel,   // the chart label's lines, through the label
    kValueLabel,   // the value label's text, through it (QelLabelOwner)
};
// One row of the lookup from a label's object id and index to the place of its text.
struct Where {
    short object_id;
    short index;
    Kept  kept;
    WORD  resource;   // kLines, kString, kEntry: the resource
    int   axis;       // kEntry: the data-label axis, -1 the legend strings
};
// A row with kQelAny matches whatever the index is. For example, id 4 with index 17 is an entry of
// the legend strings (axis -1), and id 6 with index 10 an entry of data-label axis 1. The
// kValueLabel rows have no resource that is read, as their text goes through the owner.
constexpr Where kWhere[] = {
    { 2, kQelAny, Kept::kLines, HEADER_STRINGS, -1 },
    { 3, kQelAny, Kept::kLines, FOOTER_STRINGS, -1 },
    { 4, 16, Kept::kString, LEGEND_TITLE, -1 },
    { 4, 17, Kept::kEntry, LEGEND_STRINGS, -1 },
    { 6, 9, Kept::kEntry, XDATA_LABELS, 0 },
    { 6, 10, Kept::kEntry, YDATA_LABELS, 1 },
    { kQelTextObjectId, kQelAny, Kept::kChartLabel, TEXT_STRINGS, -1 },
    { 9, 7, Kept::kString, XAXIS_TITLE, -1 },
    { 10, 7, Kept::kString, YAXIS_TITLE, -1 },
    { 11, 7, Kept::kString, ZAXIS_TITLE, -1 },
    { 9, 8, Kept::kValueLabel, 0xFFFF, -1 },
    { 10, 8, Kept::kValueLabel, 0xFFFF, -1 },
    { 11, 8, Kept::kValueLabel, 0xFFFF, -1 },
};

// The first matching row wins. Null means the pair has no text: GetText then answers an empty
// string, SetText raises an error and the list edits do nothing.
const Where* where_of(int object_id, int index)
{
    for (const Where& w : kWhere)
        if (w.object_id == object_id && (w.index == kQelAny || w.index == index))
            return &w;
    return nullptr;
}

}  // namespace

const QelClass CLabel::description = {
    .iface = &qel_sig_ILabel_Dual,
    .type_name = "Label",
    .rows = kRows,
    .exchange_order = kOrder,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// {==== line lists
QelLines::QelLines(const char* text)
{
    std::string line;
    // A null text counts as empty, and text beyond kQelMaxLines lines is dropped.
    for (const char* p = text ? text : ""; *p && m_lines.size() < kQelMaxLines; p++) {
        if (*p != '\r' && *p != '\n') {
            line += *p;
            continue;
        }
        // Empty lines are skipped, which also makes "\r\n" count as one break: "a\r\n\r\nb" gives
        // the two lines "a" and "b".
        if (!line.empty())
            m_lines.push_back(std::move(line));
        line.clear();
    }
    // Text that does not end in a break still has its last line pending here.
    if (!line.empty() && m_lines.size() < kQelMaxLines)
        m_lines.push_back(std::move(line));
    m_list.reserve(m_lines.size() + 1);
    // The pointers are taken only once m_lines is complete, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    for (std::string& l : m_lines)
        m_list.push_back(l.data());
    // The null entry ends the list; qel_join_lines and edit_list stop at the same mark.
    m_list.push_back(nullptr);
}

CString qel_join_lines(char* const* list)
{
    std::string text;
    // A null list gives an empty string. The break goes between entries only, so "a" and "b"
    // become "a\r\nb" with nothing after the last.
    for (size_t i = 0; list && list[i]; i++) {
        if (i > 0)
            text += "\r\n";
        text += list[i];
    }
    return CString(std::move(text));
}
// }====

// {==== the text
namespace {

// The value label above a label of index 8; vkErrorNotConnected without one.
QelLabelOwner* owner_of(CLabel* label)
{
    // The cast finds the owner interface on whatever class the parent has, and gives null when the
    // parent is missing or does not implement it.
    auto* owner = dynamic_cast<QelLabelOwner*>(label->GetParentObject());
    if (!owner)
        label->RaiseError(vkErrorNotConnected);
    return owner;
}

}  // namespace

CString CLabel::GetText()
{
    // A detached label answers from its own copy, and the engine is not asked.
    if (!m_bAttached)
        return m_strDetached;
    const Where* w = where_of(m_nObjectId, m_nIndex);
    if (!w)
        return CString();
    switch (w->kept) {
    case Kept::kLines:
        return qel_join_lines(static_cast<char* const*>(GetPointer(w->resource)));
    case Kept::kString:
        return CString(static_cast<const char*>(GetPointer(w->resource)));
    case Kept::kEntry:
        // This case hands m_pGraph straight to the engine calls, so the connection is checked
        // first.
        RequireConnected();
        return CString(w->axis < 0 ? Qel3dGetLegendString(m_pGraph, m_nPosition)
                                   : Qel3dGetDataLabel(m_pGraph, w->axis, m_nPosition));
    case Kept::kChartLabel: {
        QelOwnedVariant v;
        ReadResource(TEXT_STRINGS, VT_BSTR, &v);
        return AfxStringFromBSTR(v.bstrVal);
    }
    case Kept::kValueLabel:
        return owner_of(this)->GetOwnedText();
    }
    return CString();
}

void CLabel::SetText(LPCTSTR text)
{
    // While detached, a put changes the kept copy only; the engine receives it when SetAttached
    // turns the label on again.
    if (!m_bAttached) {
        m_strDetached = text;
        OnOwnValueChanged();
        return;
    }
    const Where* w = where_of(m_nObjectId, m_nIndex);
    if (!w)
        RaiseError(vkErrorNoSuchProperty);
    switch (w->kept) {
    case Kept::kLines: {
        // The list points into `lines`, which therefore has to live until SetPointer returns.
        QelLines lines(text);
        SetPointer(w->resource, lines.list());
        break;
    }
    case Kept::kString:
        SetPointer(w->resource, text ? text : "");
        break;
    case Kept::kEntry:
        if (w->axis < 0)
            SetLegendString(m_nPosition, text ? text : "");
        else
            SetDataLabel(w->axis, m_nPosition, text ? text : "");
        break;
    case Kept::kChartLabel: {
        QelOwnedVariant v(text);
        WriteResource(TEXT_STRINGS, v);
        break;
    }
    case Kept::kValueLabel:
        owner_of(this)->SetOwnedText(text);
        break;
    }
}

void CLabel::SetAttached(BOOL attached)
{
    // Both sides are reduced to true or false first, so any nonzero value counts as attached.
    // Repeating the current state does nothing; a second detach would otherwise replace the kept
    // text.
    if ((attached != FALSE) == (m_bAttached != FALSE))
        return;
    // The engine is written while the label still counts as attached, so
    // a write that fails leaves it as it was.
    if (!attached) {
        // The text has to be read before the engine's copy is blanked, or there would be nothing
        // left to keep.
        CString now = GetText();
        SetText("");
        m_strDetached = now;
        m_bAttached = FALSE;
        return;
    }
    CString kept = m_strDetached;
    // The flag has to be set before the put, since SetText would otherwise store the text in
    // m_strDetached and never reach the engine. If the put throws, the flag goes back and the kept
    // text, emptied only at the end, is still there.
    m_bAttached = TRUE;
    try {
        SetText(kept);
    } catch (...) {
        m_bAttached = FALSE;
        throw;
    }
    m_strDetached.Empty();
}
// }====

// {==== the owner's list
namespace {

// Rewrites list resource `w` of `label` with `edit` applied to its entries.
template <class Edit> void edit_list(CLabel* label, const Where& w, Edit edit)
{
    auto* list = static_cast<char* const*>(label->GetPointer(w.resource));
    // The edit works on copies of the strings, and the whole list is then written back in one put.
    std::vector<std::string> entries;
    for (size_t i = 0; list && list[i]; i++)
        entries.emplace_back(list[i]);
    // An edit that answers false leaves the engine's list unwritten.
    if (!edit(entries))
        return;
    std::vector<char*> out;
    out.reserve(entries.size() + 1);
    // Taken after the edit, as erasing or inserting can move the strings; `entries` stays alive
    // through the put below.
    for (std::string& e : entries)
        out.push_back(e.data());
    out.push_back(nullptr);
    label->SetPointer(w.resource, out.data());
}

}  // namespace

void CLabel::RemoveFromList(LONG position)
{
    const Where* w = where_of(m_nObjectId, m_nIndex);
    // Only labels that are entries of a shared list (legend strings and data labels) have anything
    // to remove from; for others the call does nothing.
    if (!w || w->kept != Kept::kEntry)
        return;
    edit_list(this, *w, [&](std::vector<std::string>& entries) {
        // The entry is chosen by the argument, not by m_nPosition. With three entries, 0 to 2 are
        // valid and 3 changes nothing.
        if (position < 0 || (size_t)position >= entries.size())
            return false;
        entries.erase(entries.begin() + position);
        return true;
    });
}

void CLabel::InsertIntoList(LONG position, LPCTSTR text)
{
    const Where* w = where_of(m_nObjectId, m_nIndex);
    if (!w || w->kept != Kept::kEntry)
        return;
    edit_list(this, *w, [&](std::vector<std::string>& entries) {
        // One more position is valid than for a removal: with three entries, 3 appends and 4 is
        // ignored. An empty list accepts position 0.
        if (position < 0 || (size_t)position > entries.size())
            return false;
        entries.insert(entries.begin() + position, text ? text : "");
        return true;
    });
}
// }====
