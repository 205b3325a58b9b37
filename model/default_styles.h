// default_styles.h - the styles a fresh chart draws with, as the object
// model compares with them: the contour styles' blue-to-red ramp and the
// eight data styles the series take in turn.
//
// The engine starts from the same values; IsDefault, generated code and
// the exchange of the style objects compare a style with the row of its
// place (styleIndex) in these tables.
#pragma once

#include "engine/qel3d.h"
#include "engine/qel3d_contour.h"

// The default contour style at styleIndex: a solid black line of width 1,
// the fill of the ramp for 0 to 99, no fill (-1) for any other index.
Qel3dContourStyle qel_default_contour_style(int style_index);
// The default data style of series styleIndex: row styleIndex mod 8
// (row 0 for a negative index), solid lines of width 1, symbols of size 7.
Qel3dDataStyle qel_default_data_style(int style_index);
