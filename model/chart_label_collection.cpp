// chart_label_collection.cpp - CChartLabelCollection: its description.
#include "model/chart_label_collection.h"

const QelClass CChartLabelCollection::description = {
    .iface = &qel_sig_IChartLabelCollection_Dual,
    .type_name = "ChartLabelCollection",
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
