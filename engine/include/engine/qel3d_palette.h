// qel3d_palette.h - the chart's logical palette, for hosts on palette
// displays.
//
// On a display of 8 bits per pixel (and in every metafile) the engine keeps
// a logical palette holding every colour the chart uses. Hosts read it to
// answer a container's request for their colour set, refresh it after a
// batch of changes, and give a colour dialog's sample an exact entry.
#pragma once

#include "platform/types.h"

struct Qel3dGraph;

// The graph's palette, built first when there is none; NULL on a device
// without a palette (a true-colour display) or for a NULL graph. The
// palette stays owned by the graph.
HPALETTE Qel3dGetPalette(Qel3dGraph* graph);
// Stores the sample colour (-1 none) and, unless it is -1, rebuilds the
// palette so that the colour has an entry. Setting the sample schedules no
// repaint of the chart.
void     Qel3dSetSampleColor(Qel3dGraph* graph, int color);
// Realises the palette in the window's context as the foreground palette,
// re-making the back buffer and invalidating the window when needed.
// 1 when the graph has a palette, else 0.
int      Qel3dRealizePalette(Qel3dGraph* graph);
// Rebuilds the palette (with a temporary context when none is current).
void     Qel3dUpdatePalette(Qel3dGraph* graph);
