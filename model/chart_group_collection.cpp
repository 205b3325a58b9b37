// chart_group_collection.cpp - CChartGroupCollection: its description,
// its lookup and its archive slice.
#include "model/chart_group_collection.h"

#include "platform/com_objects.h"
#include "platform/framework/propexchange.h"

namespace {

using M = IChartGroupCollection_Dual_Members;
constexpr QelRow kRows[] = {
    { .member = M::Parent, .access = qel_prop<&CQelCmdTarget::GetParentDispatch>() },
    { .member = M::Count, .access = qel_prop<&CChartGroupCollection::GetCount>() },
    { .member = M::Item, .access = qel_prop<&CChartGroupCollection::Item>() },
    { .member = M::_Item, .alias = M::Item },
    { .member = M::_NewEnum, .access = qel_prop<&CChartGroupCollection::NewEnum>() },
};
// The embedded group is no member of the interface and has no row in kRows, so all three orders
// reach it through functions.
constexpr QelStep kExchange[] = { qel_step<&CChartGroupCollection::ExchangeGroups>() };
constexpr QelStep kDefault[] = { qel_step<&CChartGroupCollection::GroupIsDefault>() };
constexpr QelStep kCode[] = { qel_step<&CChartGroupCollection::WriteGroups>() };

}  // namespace

const QelClass CChartGroupCollection::description = {
    .iface = &qel_sig_IChartGroupCollection_Dual,
    .type_name = "ChartGroupCollection",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kDefault,
    .code_order = kCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

void CChartGroupCollection::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    // The id has to be 6, or the group's SyncStylesWithEngine on the next line would return
    // without doing anything.
    m_group.Init(control, this, graph, 6);
    m_group.SyncStylesWithEngine(false);
}

void CChartGroupCollection::Detach()
{
    m_group.Detach();
    CQelCmdTarget::Detach();
}

IDispatch* CChartGroupCollection::Item(VARIANT index)
{
    int error = 0;
    LONG n = ReadIndex(index, &error, {}, true);
    // A variable can arrive as a reference to another VARIANT, so the text test looks at the inner
    // one. VT_TYPEMASK drops VT_BYREF, so a BSTR passed by reference counts as text too.
    const VARIANT* v = index.vt == (VT_BYREF | VT_VARIANT) && index.pvarVal ? index.pvarVal : &index;
    if ((v->vt & VT_TYPEMASK) == VT_BSTR)
        return nullptr;   // a name finds no group: Nothing
    if (n != 1)
        RaiseError(vkErrorNoSuchItem);
    // TRUE adds a reference for the caller, as the embedded group keeps none to give away.
    return m_group.GetIDispatch(TRUE);
}

IUnknown* CChartGroupCollection::NewEnum()
{
    VARIANT group;
    group.vt = VT_DISPATCH;
    group.pdispVal = m_group.GetIDispatch(FALSE);   // borrowed: the enumerator copies
    IEnumVARIANT* e = nullptr;
    HRESULT hr = platform_create_enum_variant(&group, 1, &e);
    // Success without an enumerator is treated as a failure too, and is thrown as E_OUTOFMEMORY.
    if (FAILED(hr) || !e)
        AfxThrowOleException(FAILED(hr) ? hr : E_OUTOFMEMORY);
    return e;
}

void CChartGroupCollection::ExchangeGroups(CPropExchange* px)
{
    // Saving writes 1, and a description without the entry loads as 1. A count of 2 throws before
    // anything of the group is read.
    LONG count = 1;
    PX_Long(px, "ChartGroupCount", count, 1);
    if (px->IsLoading() && count != 1)
        AfxThrowArchiveException(CArchiveException::badFormat);
    m_group.DoPropExchange(px);
}

void CChartGroupCollection::WriteGroups(QelCodeSink& sink)
{
    // The group by Item(1), when it is not default (the sink passes over
    // a default item).
    VARIANT one;
    // The VARIANT holds a plain number and owns nothing, so it needs no clearing.
    one.vt = VT_I4;
    one.lVal = 1;
    sink.Item("Item", &one, 1, &m_group);
}
