// The element table and the visibility lists as data: the shape of the
// window that every other part relies on.
#include "view/element_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "view/visibility_lists.h"

namespace view {
namespace {

TEST(ElementTable, HoldsEveryElementOnce) {
    std::set<std::string_view> names;
    int labels = 0, lines = 0, shapes = 0;
    for (const Element& e : kElements) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        labels += e.kind == Kind::Label;
        lines += e.kind == Kind::Line;
        shapes += e.kind == Kind::Shape;
    }
    EXPECT_EQ(labels, 33);
    EXPECT_EQ(lines, 35);
    EXPECT_EQ(shapes, 7);
    EXPECT_EQ(kElementCount, 84u);
}

TEST(ElementTable, FocusNumbersAreUnique) {
    std::set<int> tabs;
    for (const Element& e : kElements) {
        if (e.tab >= 0) {
            EXPECT_TRUE(tabs.insert(e.tab).second) << e.name;
        }
    }
}

TEST(ElementTable, OnlyTheDiagnosticsLabelStartsHidden) {
    for (const Element& e : kElements) EXPECT_EQ(e.visible, e.name != "lblbug") << e.name;
}

TEST(ElementTable, EveryElementLiesInTheClientArea) {
    for (const Element& e : kElements) {
        if (e.parent.empty()) {
            const bool line = e.kind == Kind::Line;
            const int right = line ? std::max(e.place[0], e.place[2]) : e.place[0] + e.place[2];
            const int bottom = line ? std::max(e.place[1], e.place[3]) : e.place[1] + e.place[3];
            EXPECT_LE(right, kClientWidth) << e.name;
            EXPECT_LE(bottom, kClientHeight) << e.name;
        }
    }
}

TEST(VisibilityLists, NameEachElementAtMostOnce) {
    for (int mode = 0; mode < 3; ++mode) {
        std::set<ElementId> seen;
        for (const VisibilityStep& step : VisibilityList(mode))
            EXPECT_TRUE(seen.insert(step.element).second) << ElementAt(step.element).name;
    }
    EXPECT_TRUE(VisibilityList(3).empty());
    EXPECT_TRUE(VisibilityList(-1).empty());
}

// Whatever came before, a list leaves the same view: every element one list
// hides is set by the other two.
TEST(VisibilityLists, EveryHiddenElementIsSetByEveryList) {
    for (int hider = 0; hider < 3; ++hider)
        for (const VisibilityStep& step : VisibilityList(hider)) {
            if (step.visible) continue;
            for (int other = 0; other < 3; ++other) {
                auto list = VisibilityList(other);
                EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                                        [&](const auto& s) { return s.element == step.element; }))
                    << ElementAt(step.element).name << " in list " << other;
            }
        }
}

}  // namespace
}  // namespace view
