// bench_control.h - the chart control registered for a benchmark run, so
// that hosts find it through COM: into a registry file of the run's own
// (in the run's scratch folder), by the library's design-time export; and a
// control made through COM once it is, and its elevation data.
#pragma once

#include "bench_scratch.h"
#include "platform/com.h"
#include "qel3d/automation.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

// True once the control is registered (at the first call).
inline bool bench_register_control()
{
    static bool registered = [] {
        static const std::string registry = bench_scratch_path("registry.txt");
        setenv("QEL3D_REGISTRY", registry.c_str(), 1);
        void* lib = dlopen(QEL3D_CONTROL_LIBRARY, RTLD_NOW);
        auto reg = lib ? (HRESULT(*)())dlsym(lib, "DllRegisterServerDesign") : nullptr;
        return reg && SUCCEEDED(reg());
    }();
    return registered;
}

// A new control through COM, as a host makes it; null when it cannot be made.
inline IVirez3U_Dual* bench_new_control()
{
    IVirez3U_Dual* made = nullptr;
    if (bench_register_control())
        CoCreateInstance(CLSID_Virez3U, nullptr, CLSCTX_INPROC_SERVER, IID_IVirez3U_Dual, (void**)&made);
    return made;
}

// The elevation data of the control's chart group (one reference); null
// when it cannot be had.
inline IVirez3UData_Dual* bench_elevation_data(IVirez3U_Dual* control)
{
    IChartGroupCollection_Dual* groups = nullptr;
    IChartGroup_Dual* group = nullptr;
    IVirez3UData_Dual* data = nullptr;
    VARIANT one;
    VariantInit(&one);
    one.vt = VT_I4;
    one.lVal = 1;
    if (!control || FAILED(control->get_ChartGroups(&groups)) || FAILED(groups->get_Item(one, &group)) ||
        FAILED(group->get_ElevationData(&data)))
        data = nullptr;
    if (group)
        group->Release();
    if (groups)
        groups->Release();
    return data;
}
