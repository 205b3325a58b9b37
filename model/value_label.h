// value_label.h - CValueLabel and CValueLabelCollection, an axis's
// ValueLabels: texts shown on the axis at chosen values in place of the
// numbers, when its AnnotationMethod says so.
//
// The engine keeps one list per axis of (value, text) entries, sorted by
// value, at most one entry per value, every entry with a text. A value
// label is an object that knows its value; its Label's text is the text of
// the engine entry of exactly that value (empty when there is none). The
// collection keeps its items in the order they were added; two items may
// hold the same value and then share its entry. An entry leaves the engine
// only when no item holds its value any more (or its text is set empty).
//
// Invariant, checked by MirrorFault: every engine entry's value is held by
// an item of the collection.
//
// A removed item is detached: its Value still answers, its Label's text
// raises vkErrorNotConnected.
#pragma once

#include "automation/collection.h"
#include "model/label.h"

QEL_DUAL_GLUE(XValueLabel_Dual, IValueLabel_Dual)
QEL_DUAL_GLUE(XValueLabelCollection_Dual, IValueLabelCollection_Dual)
QEL_MEMBER_IDS(IValueLabel_Dual)
QEL_MEMBER_IDS(IValueLabelCollection_Dual)

class CValueLabelCollection;

class CValueLabel : public CQelCmdTarget, public QelLabelOwner {
    QEL_AUTOMATION_CLASS(XValueLabel_Dual)

public:
    CValueLabel();
    // The value label with index -1, its Label with index 8.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    double GetValue() { return m_value; }
    // Moves the entry with its text to `value` (NaN and infinities
    // refused with vkErrorInvalidValue); the old entry stays while another
    // item holds the old value.
    void   SetValue(double value);
    // The value alone, no entry changed (an item added without a text).
    void   StandAt(double value) { m_value = value; }

    // {== QelLabelOwner: the text of the entry at the value
    CString GetOwnedText() override;
    void    SetOwnedText(LPCTSTR text) override;
    // }==

    // The entry (value, text) given to the engine, and the value kept; an
    // empty text drops the engine's entry of that value.
    void SetEngineValueLabel(double value, LPCTSTR text);

    // The Label's exchange, then "Value". Loading keeps the loaded text
    // until the value is read and then stores the entry once.
    void ExchangeValue(CPropExchange* px);
    void DoPropExchange(CPropExchange* px) override;

    CLabel m_label;   // Label

private:
    CValueLabelCollection* Collection() const;
    int  AxisIndex() const;
    // The text of the entry of exactly `value`; empty when none.
    CString EntryText(double value);

    double  m_value = 0;            // the value the label stands at, in data units
    bool    m_bLoading = false;     // the exchange loads: the text waits for the value
    CString m_strLoadedText;        // the text read while loading
};

class CValueLabelCollection : public CQelCollection {
    QEL_AUTOMATION_CLASS(XValueLabelCollection_Dual)

public:
    // The axis index follows the object id: 10 Y (1), 11 Z (2), else X (0).
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCollection::Init;   // the base's five-value step: callers use the form above
public:
    int  AxisIndex() const { return m_nAxisIndex; }

    // NaN and infinite values refused with vkErrorInvalidValue.
    IDispatch* Add(double value, LPCTSTR text);
    IDispatch* Item(VARIANT index);
    void       Remove(VARIANT index);
    // Batched when the chart is not.
    void       RemoveAll();

    // Whether an item other than `except` holds `value`.
    bool IsHeldByAnother(double value, const CValueLabel* except) const;

    // "ValueLabelCount" and each item's exchange; loading replaces the
    // items, and a count the bytes left cannot hold is a bad description.
    void ExchangeItems(CPropExchange* px);
    bool ItemsAreDefault() { return m_items.size() == 0; }
    // One Add(value, text) per item, in list order.
    void WriteItems(QelCodeSink& sink);

    std::string MirrorFault() override;

private:
    CValueLabel* at(size_t i) const { return static_cast<CValueLabel*>(m_items.at(i)); }
    CValueLabel* Append();
    // Item i out of the list, its entry dropped when no other item holds its value.
    void RemoveItem(size_t i);

    int m_nAxisIndex = 0;   // 0 X, 1 Y, 2 Z: which engine list
};
