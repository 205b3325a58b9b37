// derived_double.h - CDerivedDouble, a DerivedDouble: an axis bound (Min or
// Max) the chart computes unless the user fixes it.
//
// The value and its use-default flag are two engine resources chosen by
// the axis's object id (9 X, 10 Y, 11 Z) and the index the axis gives
// (5 Min, 6 Max). While the flag is set the engine computes the value;
// writing a value makes the engine clear the flag, so it sticks. The
// object is default exactly while the flag is set, so generated code holds
// a bound only when it is fixed.
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XDerivedDouble_Dual, IDerivedDouble_Dual)
QEL_MEMBER_IDS(IDerivedDouble_Dual)

class CDerivedDouble : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XDerivedDouble_Dual)
};
