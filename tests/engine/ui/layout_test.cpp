/*
 * Checks that layout groups and size fitters give children the expected canvas rectangles. Each
 * test adds a group to a container, creates children, runs a rebuild and compares left and top
 * edges, since layouts fill from the top left by default. Most tests force the rebuild at once;
 * the growing list relies on the one done each frame. Changing a property or adding a layout
 * element is followed by another rebuild before the results are read.
 */
#include "engine/gfx/Font.h"
#include "ui_fixture.h"

using namespace engine;

// A container 1000 x 400 in the middle of the canvas: x 670..1670, y 355..755.
class LayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        box = UI::CreateRect(root(), "Box", {0, 0}, {1000, 400});
    }
    // Children start centred in the box; the layout then overrides the position, and the given
    // size holds unless the group controls it.
    RectTransform* Child(const std::string& name, Vector2 size) {
        return UI::CreateRect(box->transform(), name, {0, 0}, size);
    }
    // Left and top edges in canvas coordinates.
    static Vector2 LeftTop(RectTransform* rt) {
        Rect r = rt->CanvasRect();
        return {r.x, r.y + r.height};
    }
    static void ExpectAt(RectTransform* rt, Vector2 leftTop, Vector2 size) {
        // Adds the child's name to failure messages, as the same checks run for many children.
        SCOPED_TRACE(rt->gameObject()->name);
        Rect r = rt->CanvasRect();
        EXPECT_NEAR(r.x, leftTop.x, 0.01f);
        EXPECT_NEAR(r.y + r.height, leftTop.y, 0.01f);
        EXPECT_NEAR(r.width, size.x, 0.01f);
        EXPECT_NEAR(r.height, size.y, 0.01f);
    }
    RectTransform* box = nullptr;
};

TEST_F(LayoutTest, HorizontalPlacesChildrenWithPaddingSpacingAndAlignment) {
    auto* h = box->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding.left = 10;
    h->padding.top = 20;
    h->spacing = 5;
    auto* a = Child("a", {100, 50});
    auto* b = Child("b", {200, 50});
    auto* c = Child("c", {50, 80});
    Child("off", {300, 300})->gameObject()->SetActive(false);  // inactive children take no room
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // The padding moves the start from (670, 755) to (680, 735). Then b starts at 680 + 100 + 5 =
    // 785 and c at 785 + 200 + 5 = 990.
    ExpectAt(a, {680, 735}, {100, 50});
    ExpectAt(b, {785, 735}, {200, 50});
    ExpectAt(c, {990, 735}, {50, 80});
    // Spacing counts between children only: two gaps for three children, none for the inactive
    // one.
    EXPECT_FLOAT_EQ(h->preferredWidth(), 10 + 100 + 5 + 200 + 5 + 50);
    EXPECT_FLOAT_EQ(h->preferredHeight(), 20 + 80);

    // Centred: the row (360 wide) sits in the middle of the space right of the padding, and each
    // child is centred on the inner height.
    h->childAlignment = TextAnchor::MiddleCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // The inner width is 990, so the row starts at 680 + (990 - 360) / 2 = 995. The inner height
    // is 380, so a's top is 735 - (380 - 50) / 2 = 570.
    ExpectAt(a, {995, 570}, {100, 50});
    ExpectAt(b, {1100, 570}, {200, 50});
    ExpectAt(c, {1305, 585}, {50, 80});
}

TEST_F(LayoutTest, VerticalStacksFromTheTopAndCanControlSizes) {
    auto* v = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->childAlignment = TextAnchor::UpperRight;
    auto* a = Child("a", {100, 50});
    auto* b = Child("b", {200, 60});
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // Right alignment works for each child by itself: 1670 - 100 = 1570 and 1670 - 200 = 1470.
    ExpectAt(a, {1570, 755}, {100, 50});
    ExpectAt(b, {1470, 695}, {200, 60});

    // Controlled widths: children without layout elements report 0; forced expansion shares the
    // room; a layout element sets its own preferred size.
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    v->childControlHeight = true;
    auto* le = b->gameObject()->AddComponent<LayoutElement>();
    le->preferredHeightValue = 120;
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // With no preferred height a collapses to 0 but still takes its spacing, so b starts at 755 -
    // 0 - 10 = 745.
    ExpectAt(a, {670, 755}, {1000, 0});
    ExpectAt(b, {670, 745}, {1000, 120});
}

TEST_F(LayoutTest, HorizontalSharesSpareRoomByFlexibleSize) {
    auto* h = box->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = true;
    auto* a = Child("a", {10, 50});
    auto* b = Child("b", {10, 50});
    auto* la = a->gameObject()->AddComponent<LayoutElement>();
    la->preferredWidthValue = 100;
    la->flexibleWidthValue = 1;
    auto* lb = b->gameObject()->AddComponent<LayoutElement>();
    lb->preferredWidthValue = 300;
    lb->flexibleWidthValue = 3;
    // The preferred widths use 100 + 300 of the 1000 units, and the rest is split 1 to 3. The
    // children's own widths of 10 play no part, while the heights, not controlled, stay 50.
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // 600 spare: a gets 150 more, b 450 more.
    ExpectAt(a, {670, 755}, {250, 50});
    ExpectAt(b, {920, 755}, {750, 50});
}

TEST_F(LayoutTest, GridFillsRowsFromTheCorner) {
    auto* g = box->gameObject()->AddComponent<GridLayoutGroup>();
    // The grid sizes the cells itself, so the children's 1 x 1 is replaced. A fifth column would
    // need 5 x 200 + 4 x 10 = 1040 units, more than the box has.
    g->cellSize = {200, 100};
    g->spacing = {10, 10};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(Child("c" + std::to_string(i), {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // Four fit across 1000 (4 x 200 + 3 x 10 = 830).
    for (int i = 0; i < 6; ++i) ExpectAt(cells[i], {670.0f + 210 * (i % 4), 755.0f - 110 * (i / 4)}, {200, 100});

    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    g->childAlignment = TextAnchor::UpperCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // Two columns, 410 wide, centred: they start 295 from the left.
    for (int i = 0; i < 6; ++i) ExpectAt(cells[i], {965.0f + 210 * (i % 2), 755.0f - 110 * (i / 2)}, {200, 100});
    // Six cells in two columns make three rows with two gaps: 320.
    EXPECT_FLOAT_EQ(g->preferredHeight(), 3 * 100 + 2 * 10);

    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // Filling now starts in the right-hand column: the first cell is at 965 + 210 = 1175 and the
    // second to its left.
    ExpectAt(cells[0], {1175, 755}, {200, 100});
    ExpectAt(cells[1], {965, 755}, {200, 100});
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithItsListAndLayoutsRebuildEachFrame) {
    // A list anchored at its top grows downwards.
    auto* list = UI::CreateRect(root(), "List", {0, 0}, {300, 10}, {0.5f, 1}, {0.5f, 1});
    auto* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->padding.top = v->padding.bottom = 5;
    v->spacing = 4;
    auto* fit = list->gameObject()->AddComponent<ContentSizeFitter>();
    // Only the height follows the content; the width stays at 300.
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) UI::CreateRect(list->transform(), "row", {0, 0}, {300, 40});
    // No forced rebuild here: an ordinary frame has to lay out the rows and resize the list.
    Frame();
    EXPECT_FLOAT_EQ(list->size().y, 5 + 40 * 3 + 4 * 2 + 5);
    // Anchor and pivot are both at the top, so the top edge stays on the canvas's upper edge while
    // the height grows from 10 to 138.
    EXPECT_FLOAT_EQ(LeftTop(list).y, 1110);
    UI::CreateRect(list->transform(), "row", {0, 0}, {300, 40});
    Frame();
    EXPECT_FLOAT_EQ(list->size().y, 5 + 40 * 4 + 4 * 3 + 5);
    auto* last = RectTransform::Of(list->transform()->GetChild(3)->gameObject());
    // The fourth row lies below the top padding and three steps of 44, a row of 40 plus its
    // spacing of 4: 1110 - 5 - 132 = 973.
    EXPECT_NEAR(LeftTop(last).y, 1110 - 5 - 3 * 44, 0.01f);
}

TEST_F(LayoutTest, TextBoxFitsItsWrappedTextAtOnce) {
    auto* label = UI::CreateText(box->transform(), "Help", {0, 0}, {400, 10},
                                 "A long help text that has to break over several lines in this box.", 32);
    label->alignment = TextAnchor::UpperLeft;
    float line = Font::Default().LineHeight(32);
    ASSERT_GT(line, 0);
    float wrapped = label->preferredHeight();
    // More than one and a half lines proves that the text wrapped at the box's width of 400,
    // without fixing the number of lines, which depends on the font.
    EXPECT_GT(wrapped, 1.5f * line);
    EXPECT_FLOAT_EQ(wrapped, Font::Default().MeasureBlock(label->displayText(), 32, 400).height);
    auto* fit = label->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The fitter works without a layout group, taking the preferred height from the text on the
    // same object.
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(label->gameObject()));
    EXPECT_FLOAT_EQ(RectTransform::Of(label->gameObject())->size().y, wrapped);
    // The tags take no room.
    label->SetText("<color=red>x</color>");
    EXPECT_FLOAT_EQ(label->preferredWidth(), Font::Default().MeasureLine("x", 32).width);
}
