// dataset_p.h - data-set helpers shared inside the engine.
//
// Data sets may be filled in by callers, so the engine never trusts that
// the arrays a record's sizes promise are really there; these checks are
// what copying, editing and saving rely on before they walk the arrays.
#pragma once

#include "engine/qel3d_data.h"

// calloc for every array of a data set or derived record, so that tests can
// make any one of them fail; NULL when memory runs out.
void* data_calloc(size_t count, size_t size);

// Test seam: the Nth data_calloc from now fails (1 = the next one); 0 stops
// the countdown.
void data_fail_nth_alloc(int n);

// 1 when the kind is known, no size is negative and every array the sizes
// call for is present (rows, positions, series, points); else 0.
int data_arrays_present(const Qel3dData* data);
