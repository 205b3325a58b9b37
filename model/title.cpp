// title.cpp - CTitle: its description.
#include "model/title.h"

const QelClass CTitle::description = {
    .iface = &qel_sig_ITitle_Dual,
    .type_name = "Title",
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
