// chart_group_collection.cpp - CChartGroupCollection: its description.
#include "model/chart_group_collection.h"

const QelClass CChartGroupCollection::description = {
    .iface = &qel_sig_IChartGroupCollection_Dual,
    .type_name = "ChartGroupCollection",
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
