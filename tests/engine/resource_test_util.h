// resource_test_util.h - helpers for the resource tests: typed get and set
// of single resources and a recorder of engine messages.
#pragma once

#include "engine/qel3d.h"
#include "core/graph.h"
#include "core/messages.h"

#include <string>
#include <vector>

namespace restest {

// Records every composed engine message while alive.
class MessageLog {
public:
    MessageLog() { log().clear(); qel3d_set_message_hook(&MessageLog::hook); }
    ~MessageLog() { qel3d_set_message_hook(nullptr); }
    const std::vector<std::string>& messages() const { return log(); }
    bool contains(const std::string& text) const {
        for (const std::string& m : log())
            if (m.find(text) != std::string::npos)
                return true;
        return false;
    }
    void clear() { log().clear(); }
private:
    static std::vector<std::string>& log() { static std::vector<std::string> l; return l; }
    static void hook(const char* text) { log().push_back(text); }
};

inline int get_int(Qel3dGraph* g, int id) { int v = -12345; Qel3dGetValues(g, id, &v, 0); return v; }
inline double get_double(Qel3dGraph* g, int id) { double v = -12345; Qel3dGetValues(g, id, &v, 0); return v; }
inline void* get_ptr(Qel3dGraph* g, int id) { void* v = (void*)1; Qel3dGetValues(g, id, &v, 0); return v; }
inline int text_get_int(Qel3dText* t, int id) { int v = -12345; Qel3dTextGetValues(t, id, &v, 0); return v; }
inline double text_get_double(Qel3dText* t, int id) { double v = -12345; Qel3dTextGetValues(t, id, &v, 0); return v; }
inline void* text_get_ptr(Qel3dText* t, int id) { void* v = (void*)1; Qel3dTextGetValues(t, id, &v, 0); return v; }

// The graph's pending change flags, read and cleared.
inline int take_changes(Qel3dGraph* g) { int c = g->changed; g->changed = 0; return c; }

}  // namespace restest
