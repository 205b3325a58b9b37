// label.h - CLabel, a Label: one text of the chart whose storage depends
// on its owner, and the line lists that header, footer and chart-label
// texts are kept as.
//
// Which text a label stands for is fixed by the object id and index its
// owner gives it: a title's lines (2 header, 3 footer), the legend's title
// (4, index 16) or one of its entries (4, 17), a row or column data label
// (6, 9 or 10), a chart label's lines (7, through the label), an axis
// title (9 to 11, index 7) or a value label's text (index 8, through
// the owner). An attached label keeps no copy: every read and write goes
// to the engine (or the owner). A detached one (SetAttached(FALSE), the
// title hiding) keeps its text itself and the engine holds none.
//
// Entries of a list (legend strings, data labels) are found by Position,
// the label's 0-based place in its collection, which the collection keeps.
#pragma once

#include "automation/qel_cmdtarget.h"

#include <string>
#include <vector>

QEL_DUAL_GLUE(XLabel_Dual, ILabel_Dual)
QEL_MEMBER_IDS(ILabel_Dual)

// {==== line lists
// A text as a list of lines: broken at every carriage return and line
// feed (a run of them is one break, so empty lines vanish), at most
// kQelMaxLines kept. list() is the engine's form, NULL-terminated and
// borrowed from this object.
constexpr size_t kQelMaxLines = 100;
class QelLines {
public:
    explicit QelLines(const char* text);
    QelLines(const QelLines&) = delete;
    QelLines& operator=(const QelLines&) = delete;
    char* const* list() const { return m_list.data(); }
    size_t       size() const { return m_lines.size(); }

private:
    std::vector<std::string> m_lines;
    std::vector<char*>       m_list;   // into m_lines, then a null
};
// The lines of an engine list joined by "\r\n" (none after the last); an
// empty text for no list.
CString qel_join_lines(char* const* list);
// }====

// What a value label (index 8) offers its Label: its own text.
class QelLabelOwner {
public:
    virtual CString GetOwnedText() = 0;
    virtual void    SetOwnedText(LPCTSTR text) = 0;

protected:
    ~QelLabelOwner() = default;
};

class CLabel : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XLabel_Dual)

public:
    // The text as its owner keeps it; the detached text while detached.
    CString GetText();
    // Detached: kept here only. Otherwise written where the owner keeps
    // it (lines split, list entries lengthening their list) and the chart
    // repainted. vkErrorNoSuchProperty for an owner that keeps no text.
    void SetText(LPCTSTR text);

    // Attaching writes the kept text back to the engine; detaching keeps
    // the engine's text here and leaves the engine with an empty one.
    void SetAttached(BOOL attached);
    BOOL IsAttached() const { return m_bAttached; }

    // One entry of the owner's list (legend strings, X or Y data labels)
    // taken out, or `text` put in before `position` (at the end appends);
    // nothing for positions past the end and for other owners.
    void RemoveFromList(LONG position);
    void InsertIntoList(LONG position, LPCTSTR text);

    LONG GetPosition() const { return m_nPosition; }
    void SetPosition(LONG position) { m_nPosition = position; }

private:
    BOOL    m_bAttached = TRUE;   // the text lives with the engine or the owner
    CString m_strDetached;        // the text while detached
    LONG    m_nPosition = -1;     // place in the collection, 0-based; -1 outside one
};
