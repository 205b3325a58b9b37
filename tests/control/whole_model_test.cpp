// whole_model_test.cpp - the chart's whole object model at once, on
// controls made in this process: a chart with every object changed comes
// back byte for byte from its archive and from its generated code, and
// after Reset every object of the tree is default and writes no code.
#include "model_aids.h"

#include "control_test_util.h"

#include <algorithm>
#include <set>

namespace {

using modeltest::ModelTest;

// Every object of the model below the control: the children the rows
// reach and the items of every collection that enumerates them, each once
// (the axes' shared fonts are reached from all three axes).
void collect(CQelCmdTarget* o, std::vector<CQelCmdTarget*>& out)
{
    if (std::find(out.begin(), out.end(), o) != out.end())
        return;
    out.push_back(o);
    const QelClass* cls = o->GetClassDescription();
    if (!cls)
        return;
    for (const QelRow& r : cls->rows)
        if (r.access.child)
            collect(r.access.child(o), out);
    if (cls->iface->index_of("_NewEnum") < 0)
        return;
    for (const host::Variant& v : host::enumerate(o->GetIDispatch(FALSE)))
        if (auto* item = dynamic_cast<CQelCmdTarget*>(CCmdTarget::FromIDispatch(v.pdispVal)))
            collect(item, out);
}
std::vector<CQelCmdTarget*> tree_of(CQel3dCtrl* control)
{
    std::vector<CQelCmdTarget*> out;
    for (const QelRow& r : CQel3dCtrl::description.rows)
        if (r.access.child)
            collect(r.access.child(control), out);
    return out;
}
std::string name_of(CQelCmdTarget* o)
{
    return (LPCTSTR)o->GetTypeName();
}

// Where two archives first differ (their sizes when one is the other's
// start); empty when they are equal.
std::string first_difference(const std::string& a, const std::string& b)
{
    if (a == b)
        return {};
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        i++;
    return "at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// Classes whose objects are default whatever they hold: their collection
// writes them.
const std::set<std::string> kAlwaysDefault = { "ValueLabel" };

TEST_F(ModelTest, AChartWithEveryObjectChangedComesBackFromItsArchiveAndFromItsCode)
{
    CQel3dCtrl* changed = make_control();
    ctltest::change_every_object(dispatch_of(changed));
    // Each class in the tree has a changed object.
    std::set<std::string> classes, changed_classes;
    for (CQelCmdTarget* o : tree_of(changed)) {
        if (name_of(o) == "<Unknown>")
            continue;   // a font: not an automation class of its own
        classes.insert(name_of(o));
        if (!o->IsDefault())
            changed_classes.insert(name_of(o));
    }
    for (const std::string& c : classes) {
        if (!kAlwaysDefault.count(c)) {
            EXPECT_TRUE(changed_classes.count(c)) << "ctltest::change_every_object changes no " << c;
        }
    }
    EXPECT_GE(classes.size(), 30u);

    const std::string saved = modeltest::save_chart(changed);
    CQel3dCtrl* loaded = make_control();
    modeltest::load_chart(loaded, saved);
    EXPECT_EQ(first_difference(modeltest::save_chart(loaded), saved), "");
    // The code, replayed into a fresh control given the same data, and the
    // code of the chart loaded from the archive alike.
    for (CQel3dCtrl* from : { changed, loaded }) {
        CQel3dCtrl* replayed = make_control();
        modeltest::replay(modeltest::record_code(from), dispatch_of(replayed));
        ctltest::change_chart_data(dispatch_of(replayed));
        EXPECT_EQ(first_difference(modeltest::save_chart(replayed), saved), "");
    }
    EXPECT_NE(saved, modeltest::save_chart(control_));
}

// Reset: every object default (fonts ambient or of the default
// description), so none writes code, and the archive is a fresh chart's.
TEST_F(ModelTest, AfterResetNoObjectOfTheModelWritesCode)
{
    CQel3dCtrl* changed = make_control();
    ctltest::change_every_object(dispatch_of(changed));
    modeltest::reset_chart(changed);
    for (CQelCmdTarget* o : tree_of(changed))
        EXPECT_TRUE(o->IsDefault()) << name_of(o);
    EXPECT_EQ(modeltest::lines(modeltest::record_code(changed)),
              (std::vector<std::string>{ "IsBatched = True", "IsBatched = False" }));
    EXPECT_EQ(first_difference(modeltest::save_chart(changed), modeltest::save_chart(control_)), "");
}

}  // namespace
