// qel3d_util.h - small numeric helpers shared across the engine.
#pragma once

double floor_eps(double x);     // floor(x + 1e-13)
double ceil_eps(double x);      // ceil(x - 1e-13)
int    decimal_places(double x);
