// test_data_dialogs.cpp - entries of the test server that open the chart
// data editing dialog and the data-entry dialogs on a control's elevation
// data, as the chart group page will: the tests reach them through the
// loaded server.
#include "ctrl.h"
#include "data_entry_dialogs.h"
#include "edit_chart_data_dlg.h"
#include "model/data.h"

#include "platform/framework/module.h"

// Runs the dialog in `mode` on the elevation data of the control behind
// `chart` (point data: series `series`, 0-based); its result, -1 when
// `chart` is not a control of this server.
extern "C" __attribute__((visibility("default"))) int qel_test_edit_chart_data(IDispatch* chart, int mode,
                                                                               int series)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    auto* control = dynamic_cast<CQel3dCtrl*>(CCmdTarget::FromIDispatch(chart));
    if (!control)
        return -1;
    CEditChartDataDlg dialog;
    dialog.m_pData = control->m_chartGroups.m_group.ElevationData();
    dialog.m_nMode = mode;
    dialog.m_nSeries = series;
    return (int)dialog.DoModal();
}

// Runs a data-entry dialog on the elevation data of the control behind
// `chart`: 0 Enter Data, 1 Enter Series Data, 2 Smooth Data (its weight
// in *weight, which it starts from). Its result, -1 when `chart` is not
// a control of this server.
extern "C" __attribute__((visibility("default"))) int qel_test_data_entry(IDispatch* chart, int which, double* weight)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    auto* control = dynamic_cast<CQel3dCtrl*>(CCmdTarget::FromIDispatch(chart));
    if (!control)
        return -1;
    CData* data = control->m_chartGroups.m_group.ElevationData();
    switch (which) {
    case 0: {
        CEnterDataDialog dialog;
        dialog.m_pData = data;
        return (int)dialog.DoModal();
    }
    case 1: {
        CEnterSeriesDataDialog dialog;
        dialog.m_pData = data;
        return (int)dialog.DoModal();
    }
    default: {
        CSmoothDataDialog dialog;
        dialog.m_Weight = *weight;
        int r = (int)dialog.DoModal();
        *weight = dialog.m_Weight;
        return r;
    }
    }
}
