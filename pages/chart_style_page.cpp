// chart_style_page.cpp - CChartStylePropPage, the chart styles page: the
// first chart group's styles in a tree ("Style1", "Style2", ... by
// place), each style's line and symbol through the shared panels, Add
// after the chosen style and Remove of a style the data do not need.
//
// The items are numbered by place, so every Add and Remove numbers them
// again. A style the series of the data still use is refused by the
// collection; the page then says so and changes nothing.
#include "list_page.h"
#include "model/chart_group.h"
#include "model/chart_style.h"
#include "page_classes.h"

namespace {

constexpr UINT kTemplate = 230;
constexpr QelListIds kIds = { .tabs = 395, .tree = 391, .add = 392, .remove = 393, .count = 394,
                              .add_text = "A&dd", .add_element = 433, .remove_element = 434 };
constexpr int kTreeWidth = 80;
enum Code { kLine, kSymbol };
constexpr QelTab kTabs[] = { { kLine, 170, nullptr, 431 }, { kSymbol, 214, nullptr, 432 } };
constexpr UINT kRootCaption = 235;   // "ChartStyles"
constexpr UINT kStyleCaption = 236;  // "Style"
constexpr UINT kInUse = 237;         // "ChartStyle in use."

void build_template(QelPageTemplate::Built& out)
{
    RECT body;
    qel_layout_list_page(out, kIds, kTreeWidth, kQelPageHeight, &body);
    for (QelPanel p : { QelPanel::LineStyle, QelPanel::SymbolStyle })
        qel_layout_panel(p, out.items, body.left, body.top, body.right - body.left);
}
QelPageTemplate theTemplate(kTemplate, &build_template);

class CChartStylePropPage : public CQelListPage {
public:
    CChartStylePropPage() : CQelListPage(kTemplate, kRootCaption, 14, kIds, kTabs) {}

protected:
    QelObject Collection() override { return ChartGroup("Styles"); }
    CString RootText() override { return Caption(kRootCaption); }
    CString EntryText(const QelObject&, int position) override { return NumberedText(kStyleCaption, position); }
    ULONG TakeChangeCount() override
    {
        CChartStyleCollection* styles = StylesObject();
        return styles ? styles->GetChangeCount(TRUE) : 0;
    }

    void BindObjects() override
    {
        QelObject current = Current();
        CChartStyle* style = current ? qel_object_of<CChartStyle>(current.get()) : nullptr;
        m_lineStyle = style ? &style->m_line : nullptr;
        m_symbolStyle = style ? &style->m_symbol : nullptr;
    }

    void ShowPanelCode(int code, bool show) override
    {
        QelPanel panel = code == kLine ? QelPanel::LineStyle : QelPanel::SymbolStyle;
        if (!IsPanelPresent(panel))
            ClearPanel(panel);
        ShowPanel(panel, show);
    }

    bool OnPageCommand(int id, UINT code) override
    {
        if (code != BN_CLICKED || (id != kIds.add && id != kIds.remove))
            return false;
        if (!m_control)
            return true;
        if (id == kIds.add)
            OnAdd();
        else
            OnRemove();
        return true;
    }

private:
    CChartStyleCollection* StylesObject()
    {
        return m_control ? &m_control->m_chartGroups.m_group.m_styles : nullptr;
    }

    void OnAdd()
    {
        int item = m_tree->GetSel();
        QelObject current = Current();
        // after the chosen style, at the front without one
        LONG before = current && item > 0 ? item + 1 : 1;
        Guard(kIds.add, [&] {
            QelObject style(Collection().call("Add", { QelVariant::of_long(before) }).as_object());
            TakeChangeCount();
            InsertEntry(style, (int)before);
        });
        Changed();
    }

    void OnRemove()
    {
        QelObject current = Current();
        if (!current)
            return;
        bool removed = false;
        Guard(kIds.remove, [&] {
            removed = Collection().call("Remove", { QelVariant::of_object(current.get()) }).as_bool();
        });
        if (!removed) {
            ShowMessageId(kInUse);
            return;
        }
        TakeChangeCount();
        DeleteCurrent();
        Changed();
    }

    void Changed()
    {
        UpdateListControls();
        m_control->InvalidateControl();
        SetChanged();
    }
};

}  // namespace

AFX_CREATEFN qel_chart_style_page_creator() { return &afx_create_object<CChartStylePropPage>; }
