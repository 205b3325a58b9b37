// surface.cpp - CSurface: its description.
#include "model/surface.h"

#include "platform/framework/propexchange.h"

#include <iterator>

namespace {

using M = ISurface_Dual_Members;
// The defaults describe a surface that is not solid, shows both meshes and has both filters at 1;
// a value equal to its default writes no code.
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::IsSolid, .res = qel_res(SOLID_SURFACE), .px = { "IsSolid", false }, .code = { QelWrite::kDifferent } },
    { .member = M::IsRowMeshShowing,
      .res = qel_res(XMESH_SHOW),
      .px = { "IsRowMeshShowing", true },
      .code = { QelWrite::kDifferent } },
    { .member = M::IsColumnMeshShowing,
      .res = qel_res(YMESH_SHOW),
      .px = { "IsColumnMeshShowing", true },
      .code = { QelWrite::kDifferent } },
    { .member = M::RowMeshFilter,
      .res = qel_res(XMESH_FILTER),
      .px = { "RowMeshFilter", 1 },
      .code = { QelWrite::kDifferent } },
    { .member = M::ColumnMeshFilter,
      .res = qel_res(YMESH_FILTER),
      .px = { "ColumnMeshFilter", 1 },
      .code = { QelWrite::kDifferent } },
};
constexpr QelStep kOrder[] = { M::IsSolid, M::IsRowMeshShowing, M::IsColumnMeshShowing, M::RowMeshFilter,
                               M::ColumnMeshFilter };
// The filters go through a step of their own because a load has to remember them; the default test
// and the code can use the plain members in kOrder.
constexpr QelStep kExchange[] = { M::IsSolid, M::IsRowMeshShowing, M::IsColumnMeshShowing,
                                  qel_step<&CSurface::ExchangeMeshFilters>() };
// The positions match m_loadedFilters: 0 is the row filter, 1 the column filter. Both loops below
// rely on that.
constexpr int kFilters[] = { M::RowMeshFilter, M::ColumnMeshFilter };

}  // namespace

const QelClass CSurface::description = {
    .iface = &qel_sig_ISurface_Dual,
    .type_name = "Surface",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

void CSurface::ExchangeMeshFilters(CPropExchange* px)
{
    for (size_t i = 0; i < std::size(kFilters); i++) {
        // Saving needs nothing special and takes the general member path; only a load is done by
        // hand, to get hold of the number read.
        if (!px->IsLoading()) {
            qel_exchange_member(description, this, px, kFilters[i], LoadedVersion());
            continue;
        }
        const QelRow* row = description.row_of(kFilters[i]);
        LONG value = (LONG)row->px.def.number;
        // The row's default serves as both start value and fallback, so an archive without the key
        // gives 1.
        PX_Long(px, row->px.key, value, value);
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = value;
        qel_write_member(description, this, kFilters[i], v);
        // Keeps the number from the archive, not what the engine made of it. With 5 rows of old
        // data a saved filter of 20 is stored as 5; once 50 rows are loaded,
        // ApplyLoadedMeshFilters puts 20 again.
        m_loadedFilters[i] = value;
    }
}

// Must run after the chart's data are loaded; called earlier, it would use up the kept filters
// against the old data.
void CSurface::ApplyLoadedMeshFilters()
{
    for (size_t i = 0; i < std::size(kFilters); i++) {
        if (m_loadedFilters[i] < 0)
            continue;
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = m_loadedFilters[i];
        // Cleared before the put, so a second call, or one after a failed put, does not write an
        // old filter over a newer value.
        m_loadedFilters[i] = -1;
        qel_write_member(description, this, kFilters[i], v);
    }
}
