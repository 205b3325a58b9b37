// derived_long.h - CDerivedLong, a DerivedLong: one side (Left, Top, Width
// or Height, in pixels) of a Location, computed by the chart's layout
// unless the user fixes it.
//
// The value is read from one engine resource and written to another (the
// same for all but the sizes of titles and the legend, which are laid out
// and cannot be set: their Value is read-only and they have no flag). The
// use-default flag says whether the layout computes the side; writing a
// value clears it. Resources are chosen by the location's object id (5
// chart area, 2 header, 3 footer, 4 legend) and the side's index (1 to 4).
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XDerivedLong_Dual, IDerivedLong_Dual)
QEL_MEMBER_IDS(IDerivedLong_Dual)

class CDerivedLong : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XDerivedLong_Dual)

public:
    // Whether the side can be set, and whether it has a use-default flag.
    bool IsWritable() const;
    bool HasFlag() const;
    // Whether generated code writes the value: the side is fixed.
    bool IsFixed();
};
