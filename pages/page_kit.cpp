// page_kit.cpp - the tree and tab wrappers, the kit's registration and the
// module's list of page templates.
#include "page_kit.h"

// {==== the tab control
int CSftTabs::GetCount() const
{
    // size is filled in before the message goes out, since the control gets nothing but the
    // pointer. An empty control and a refused message both come back as 0.
    JXTABS_INFO info = {};
    info.size = sizeof info;
    return SendMessage(JXTABS_GETINFO, 0, (LPARAM)&info) ? info.count : 0;
}

int CSftTabs::AddTab(LPCTSTR caption, LPARAM data)
{
    int tab = (int)SendMessage(JXTABS_ADDTAB, (WPARAM)-1, (LPARAM)caption);
    if (tab < 0)
        return -1;
    // The caption went in with the add message; the data needs a second message, whose mask names
    // the data field alone.
    JXTABS_ITEM item = {};
    item.mask = JXTABS_ITEM_DATA;
    item.data = data;
    SendMessage(JXTABS_SETITEM, (WPARAM)tab, (LPARAM)&item);
    return tab;
}

bool CSftTabs::GetItemData(int tab, LPARAM* data) const
{
    JXTABS_ITEM item = {};
    item.mask = JXTABS_ITEM_DATA;
    // A negative index never reaches the control. On false *data keeps the caller's value, so test
    // the result before using it.
    if (tab < 0 || !SendMessage(JXTABS_GETITEM, (WPARAM)tab, (LPARAM)&item))
        return false;
    *data = item.data;
    return true;
}

void CSftTabs::ResetTabs()
{
    SendMessage(JXTABS_DELETEALL);
    JXTABS_INFO info = {};
    info.size = sizeof info;
    if (!SendMessage(JXTABS_GETINFO, 0, (LPARAM)&info))
        return;
    // The options are changed in the info just read, so the other settings go back as they were.
    // When the read fails the tabs are already gone but the options stay untouched.
    info.option10 = 1;
    info.option12 = 1;
    SendMessage(JXTABS_SETINFO, 0, (LPARAM)&info);
}
// }====

// {==== the tree control
int CSftTree::AddItem(LPCTSTR text, int level, LPARAM data)
{
    int item = (int)SendMessage(JXTREE_ADDITEM, (WPARAM)-1, (LPARAM)text);
    if (item < 0)
        return -1;
    SendMessage(JXTREE_SETLEVEL, (WPARAM)item, (LPARAM)level);
    SendMessage(JXTREE_SETDATA, (WPARAM)item, data);
    return item;
}

CString CSftTree::GetText(int item) const
{
    int n = (int)SendMessage(JXTREE_GETTEXTLEN, (WPARAM)item);
    if (n <= 0)
        return CString();
    // The extra zeroed byte holds the terminator that CString needs to find the end.
    std::vector<char> buf((size_t)n + 1, '\0');
    SendMessage(JXTREE_GETTEXT, (WPARAM)item, (LPARAM)buf.data());
    return CString(buf.data());
}

int CSftTree::SubtreeEnd(int item) const
{
    int count = GetCount();
    if (item < 0 || item >= count)
        return item;
    // Items lie in display order, so descendants are the run of deeper levels that follows. With
    // levels 0,1,2,1,0 item 1 gives 3 and item 0 gives 4. A bad index gives itself, an empty
    // range.
    int level = GetLevel(item), end = item + 1;
    while (end < count && GetLevel(end) > level)
        end++;
    return end;
}
// }====

// {==== registration
bool qel_register_page_kit(HINSTANCE module) { return JXControlsRegister(module) != FALSE; }
void qel_unregister_page_kit(HINSTANCE module) { JXControlsUnregister(module); }

namespace {
QelPageTemplate*& template_list()
{
    // A local static exists from the first call on, so registrars in other source files can link
    // themselves in during static initialisation, whatever their order.
    static QelPageTemplate* first = nullptr;
    return first;
}
}  // namespace

QelPageTemplate::QelPageTemplate(UINT id, void (*build)(Built& out)) : m_id(id), m_build(build)
{
    // Nothing unlinks a registrar, so it must live as long as the list is walked.
    m_pNext = template_list();
    template_list() = this;
}

bool QelPageTemplate::RegisterAll(HINSTANCE resources)
{
    bool ok = true;
    for (QelPageTemplate* t = template_list(); t; t = t->m_pNext) {
        // Templates already built are reused when registering again. The item pointer is taken
        // only after build returns, because a growing vector moves its storage.
        if (t->m_built.items.empty()) {
            t->m_build(t->m_built);
            t->m_built.dialog.items = t->m_built.items.data();
            t->m_built.dialog.item_count = (int)t->m_built.items.size();
        }
        // The call stands before && ok so that one failure does not keep the later templates from
        // being registered.
        ok = platform_register_dialog(resources, MAKEINTRESOURCEA(t->m_id), &t->m_built.dialog) && ok;
    }
    return ok;
}

void QelPageTemplate::UnregisterAll(HINSTANCE resources)
{
    for (QelPageTemplate* t = template_list(); t; t = t->m_pNext)
        platform_unregister_dialog(resources, MAKEINTRESOURCEA(t->m_id));
}

const DialogTemplate* QelPageTemplate::Find(UINT id)
{
    for (QelPageTemplate* t = template_list(); t; t = t->m_pNext)
        if (t->m_id == id && !t->m_built.items.empty())
            return &t->m_built.dialog;
    return nullptr;
}
// }====
