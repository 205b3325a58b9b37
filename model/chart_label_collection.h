// chart_label_collection.h - CChartLabelCollection, the control's
// ChartLabels (object id 7): its chart labels in order, one reference
// each.
//
// A label is found by its Name without regard to case, by object, or by a
// 1-based index (0, negatives and indices past the end name none). A
// label that leaves the collection (Remove, RemoveAll, a reload) has its
// text object destroyed and is detached, so a host still holding it
// reaches nothing of the chart through it.
#pragma once

#include "automation/collection.h"
#include "model/chart_label.h"

QEL_DUAL_GLUE(XChartLabelCollection_Dual, IChartLabelCollection_Dual)
QEL_MEMBER_IDS(IChartLabelCollection_Dual)

class CChartLabelCollection : public CQelCollection {
    QEL_AUTOMATION_CLASS(XChartLabelCollection_Dual)

public:
    // A new label (Name empty) at the end.
    IDispatch* Add();
    void       Remove(VARIANT index);
    IDispatch* Item(VARIANT index);
    // Under one batch, so the chart repaints once.
    void       RemoveAll();

    CChartLabel* at(size_t i) const { return static_cast<CChartLabel*>(m_items.at(i)); }
    size_t       size() const { return m_items.size(); }

    // "ChartLabelCount" and each label's exchange; loading first lets go
    // of every label, and refuses a count the remaining data cannot hold.
    void ExchangeLabels(CPropExchange* px);
    bool LabelsAreDefault() { return m_items.size() == 0; }
    // Per label, default or not: a variable set to Add()'s result, then
    // the label's code against it.
    void WriteLabels(QelCodeSink& sink);

private:
    CChartLabel* NewLabel();
    void         Clear();
};
