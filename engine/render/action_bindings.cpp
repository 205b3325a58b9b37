// action_bindings.cpp - the action-binding list of a graph: normalising,
// setting, looking up and the default set.
//
// The list is singly linked, newest first, and owned by the graph. Every
// triple is normalised before it is stored or looked up, which keeps the
// list free of two bindings for the same input: set_binding replaces the
// action of an existing triple instead of adding a second one.
#include "action_bindings.h"

#include "core/region_seams.h"
#include "platform/user.h"

#include <cstdlib>

namespace {

// The button bit a mouse-button message implies, and whether the message
// presses (1) or releases (0) it; bit 0 for any other message.
struct ButtonMessage {
    int message;
    int bit;
    int down;
};
const ButtonMessage button_messages[] = {
    { WM_LBUTTONDOWN, QEL3D_MOD_LEFT, 1 },     { WM_LBUTTONDBLCLK, QEL3D_MOD_LEFT, 1 },
    { WM_LBUTTONUP, QEL3D_MOD_LEFT, 0 },       { WM_RBUTTONDOWN, QEL3D_MOD_RIGHT, 1 },
    { WM_RBUTTONDBLCLK, QEL3D_MOD_RIGHT, 1 },  { WM_RBUTTONUP, QEL3D_MOD_RIGHT, 0 },
    { WM_MBUTTONDOWN, QEL3D_MOD_MIDDLE, 1 },   { WM_MBUTTONDBLCLK, QEL3D_MOD_MIDDLE, 1 },
    { WM_MBUTTONUP, QEL3D_MOD_MIDDLE, 0 },
};

const ButtonMessage* find_button(int message)
{
    for (const ButtonMessage& b : button_messages)
        if (b.message == message)
            return &b;
    return nullptr;
}

// The defaults, in the order they are added. The middle button (or left
// and right together) drags: plain rotates, control scales, shift moves;
// control with the left button draws a zoom rectangle.
struct DefaultBinding {
    int message, modifiers, key, action;
};
const DefaultBinding default_bindings[] = {
    { WM_MBUTTONDOWN, 16, 0, QEL3D_ACTION_MODIFY_START },     // 1
    { WM_MBUTTONDOWN, 20, 0, QEL3D_ACTION_MODIFY_START },     // 2 shift
    { WM_MBUTTONDOWN, 24, 0, QEL3D_ACTION_MODIFY_START },     // 3 control
    { WM_LBUTTONDOWN, 9, 0, QEL3D_ACTION_ZOOM_START },        // 4
    { WM_KEYDOWN, 0, 'R', QEL3D_ACTION_RESET },               // 5
    { WM_MOUSEMOVE, 16, 0, QEL3D_ACTION_ROTATE },             // 6
    { WM_MOUSEMOVE, 24, 0, QEL3D_ACTION_SCALE },              // 7
    { WM_MOUSEMOVE, 20, 0, QEL3D_ACTION_TRANSLATE },          // 8
    { WM_MOUSEMOVE, 9, 0, QEL3D_ACTION_ZOOM_UPDATE },         // 9
    { WM_KEYDOWN, 1, VK_ESCAPE, QEL3D_ACTION_ZOOM_CANCEL },   // 10
    { WM_MBUTTONUP, 0, 0, QEL3D_ACTION_MODIFY_END },          // 11
    { WM_MBUTTONUP, 4, 0, QEL3D_ACTION_MODIFY_END },          // 12
    { WM_MBUTTONUP, 8, 0, QEL3D_ACTION_MODIFY_END },          // 13
    { WM_LBUTTONUP, 8, 0, QEL3D_ACTION_ZOOM_END },            // 14
    { WM_KEYDOWN, 16, VK_ESCAPE, QEL3D_ACTION_MODIFY_CANCEL },// 15
    { WM_KEYDOWN, 24, VK_ESCAPE, QEL3D_ACTION_MODIFY_CANCEL },// 16
    { WM_KEYDOWN, 20, VK_ESCAPE, QEL3D_ACTION_MODIFY_CANCEL },// 17
    { WM_KEYDOWN, 16, 'X', QEL3D_ACTION_ROTATE_X },           // 18
    { WM_KEYDOWN, 16, 'Y', QEL3D_ACTION_ROTATE_Y },           // 19
    { WM_KEYDOWN, 16, 'Z', QEL3D_ACTION_ROTATE_Z },           // 20
    { WM_KEYDOWN, 16, 'E', QEL3D_ACTION_ROTATE_EYE },         // 21
    { WM_KEYDOWN, 16, 'N', QEL3D_ACTION_ROTATE_FREE },        // 22
    { WM_RBUTTONDOWN, 2, 0, QEL3D_ACTION_PROPERTIES },        // 23
    { WM_KEYUP, 1, VK_CONTROL, QEL3D_ACTION_ZOOM_CANCEL },    // 24
    { WM_KEYUP, 20, VK_CONTROL, QEL3D_ACTION_MODIFY_END },    // 25
    { WM_KEYUP, 24, VK_SHIFT, QEL3D_ACTION_MODIFY_END },      // 26
    { WM_KEYUP, 4, VK_CONTROL, QEL3D_ACTION_MODIFY_END },     // 27
    { WM_KEYUP, 8, VK_SHIFT, QEL3D_ACTION_MODIFY_END },       // 28
};

// The link that points at the binding of the normalised triple (the list
// head or a next field), or NULL when there is none.
Qel3dActionBinding** find_link(Qel3dActionBinding** head, int message, int modifiers, int key)
{
    for (Qel3dActionBinding** link = head; *link; link = &(*link)->next) {
        const Qel3dActionBinding* b = *link;
        if (b->message == message && b->modifiers == modifiers && b->key == key)
            return link;
    }
    return nullptr;
}

// Virtual keys and the modifier bit each stands for while held.
struct KeyBit {
    int vk, bit;
};
const KeyBit modifier_key_bits[] = {
    { VK_SHIFT, QEL3D_MOD_SHIFT }, { VK_CONTROL, QEL3D_MOD_CONTROL }, { VK_MENU, QEL3D_MOD_ALT },
};
const KeyBit button_bits[] = {
    { VK_LBUTTON, QEL3D_MOD_LEFT }, { VK_RBUTTON, QEL3D_MOD_RIGHT },
    { VK_MBUTTON, QEL3D_MOD_MIDDLE },
};

template <size_t N>
int held_bits(const KeyBit (&rows)[N])
{
    int bits = 0;
    for (const KeyBit& r : rows)
        if (GetKeyState(r.vk) < 0)
            bits |= r.bit;
    return bits;
}

}  // namespace

void normalize_binding(int* message, int* modifiers, int* key)
{
    if (*message == WM_KEYDOWN || *message == WM_KEYUP) {
        if (*key >= 'a' && *key <= 'z')
            *key = *key - 'a' + 'A';
        return;
    }
    const ButtonMessage* b = find_button(*message);
    if (!b)
        return;
    *modifiers = b->down ? (*modifiers | b->bit) : (*modifiers & ~b->bit);
    *key = 0;
}

int set_binding(Qel3dGraph* graph, int message, int modifiers, int key, int action)
{
    normalize_binding(&message, &modifiers, &key);
    Qel3dActionBinding** link = find_link(&graph->actions, message, modifiers, key);
    if (link) {
        Qel3dActionBinding* b = *link;
        if (action) {
            b->action = action;
        } else {
            *link = b->next;
            free(b);
        }
        return 1;
    }
    if (!action)
        return 1;
    Qel3dActionBinding* b = (Qel3dActionBinding*)malloc(sizeof *b);
    if (!b)
        return 0;
    *b = { message, modifiers, key, action, graph->actions };
    graph->actions = b;
    return 1;
}

int action_for_input(const Qel3dGraph* graph, int message, int modifiers, int key)
{
    normalize_binding(&message, &modifiers, &key);
    Qel3dActionBinding* head = graph->actions;
    Qel3dActionBinding** link = find_link(&head, message, modifiers, key);
    return link ? (*link)->action : 0;
}

int modifier_keys()
{
    return held_bits(modifier_key_bits);
}

int held_buttons()
{
    int bits = held_bits(button_bits);
    if ((bits & 3) == 3)   // left and right together act as the middle button
        bits = (bits & ~3) | QEL3D_MOD_MIDDLE;
    return bits;
}

void set_default_bindings(Qel3dGraph* graph)
{
    // A failed allocation leaves that one default out; the others still
    // go in, and Qel3dResetActions can add it later.
    for (const DefaultBinding& d : default_bindings)
        set_binding(graph, d.message, d.modifiers, d.key, d.action);
}

int action_binding_matches(Qel3dGraph* graph, UINT message, WPARAM wparam)
{
    if (!graph)
        return 0;
    int alt = GetKeyState(VK_MENU) < 0 ? QEL3D_MOD_ALT : 0;
    return action_for_input(graph, (int)message, (int)wparam | alt, 0) != 0;
}

const Qel3dActionBinding* Qel3dGetActions(Qel3dGraph* graph)
{
    return graph ? graph->actions : nullptr;
}

int Qel3dSetAction(Qel3dGraph* graph, int message, int modifiers, int key, int action)
{
    return graph ? set_binding(graph, message, modifiers, key, action) : 0;
}

void Qel3dFreeActions(Qel3dGraph* graph)
{
    if (!graph)
        return;
    while (Qel3dActionBinding* b = graph->actions) {
        graph->actions = b->next;
        free(b);
    }
}

void Qel3dResetActions(Qel3dGraph* graph)
{
    if (graph)
        set_default_bindings(graph);
}

void Qel3dNormalizeActionKey(int* message, int* modifiers, int* key)
{
    if (message && modifiers && key)
        normalize_binding(message, modifiers, key);
}

int Qel3dLookupAction(Qel3dGraph* graph, int message, int modifiers, int key)
{
    return graph ? action_for_input(graph, message, modifiers, key) : 0;
}
