/*
 * Checks how addCupcakeLayers turns four stored flavour numbers into a stacked cake on a cup
 * sprite. Each test puts flavours into the global cup arrays or takes them as they stand, calls
 * the function with a cup number, and inspects the returned layers and rim, the cup's children, or
 * both. The parameterised fixture repeats its three tests for each of the four cups, while the
 * plain tests cover load values, bad arguments and unfinished cups. The arrays are globals shared
 * with the drawing code, so a test has to write them before the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"
#include "finish/CupcakeDrawing.h"
#include "shell/GameGlobals.h"

namespace {

using Layers = std::array<int, 4>;

// One parameter set. The cup number counts from 1, as addCupcakeLayers expects, and the name
// serves both as the test's suffix and as its printed value.
struct DrawingCase {
    const char* name;
    int cup;
    Layers flavours;  // bottom first
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const DrawingCase& c, std::ostream* os) { *os << c.name; }

// A cup sprite on a running scene, the four cup arrays filled so that every cup differs.
class CupcakeDrawing : public ::testing::TestWithParam<DrawingCase> {
protected:
    void SetUp() override {
        auto scene = eng::Scene::create();
        driver.runScene(scene);
        cup = eng::Sprite::create("cup.png");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use cup
        // without checking it again.
        ASSERT_NE(cup, nullptr);
        scene->addChild(cup);
        int* arrays[4] = {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color};
        // Gives 1,2,3,4 for cup 1, 2,3,4,5 for cup 2, 3,4,5,6 for cup 3 and 4,5,6,1 for cup 4,
        // where the remainder wraps 7 back to 1. Reading the wrong cup would therefore show up as
        // wrong flavours.
        for (int c = 0; c < 4; ++c)
            for (int j = 0; j < 4; ++j) arrays[c][j] = 1 + (c + j) % 6;
    }
    // Overwrites one cup and leaves the other three with their SetUp values. cupNumber must be 1
    // to 4, because it indexes the table after subtracting 1.
    void fill(int cupNumber, const Layers& flavours) {
        int* arrays[4] = {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color};
        std::copy(flavours.begin(), flavours.end(), arrays[cupNumber - 1]);
    }
    // The flavour seen at height `h` (0 bottom .. 1 top) of the cake: the front-most timer whose
    // shown part reaches that height.
    static int flavourSeenAt(const cupcake::CupcakeLayers& drawn, float h) {
        const eng::ProgressTimer* front = nullptr;
        for (const eng::ProgressTimer* t : drawn.layers) {
            const eng::Rect shown = t->shownFraction();
            // Shown parts overlap, since each starts at the bottom. At height 0.36 the layers
            // ending at 0.18 and 0.35 drop out, and of the two left the one with order 2 beats the
            // one with order 1.
            if (h < shown.getMinY() || h > shown.getMaxY()) continue;
            if (!front || t->getLocalZOrder() > front->getLocalZOrder()) front = t;
        }
        // 0 is no flavour used by the cases, so a height that no layer reaches fails the
        // comparison.
        if (!front) return 0;
        const std::string& file = front->getSprite()->getFileName();
        // Skips the seven letters of "cupcake"; stoi then stops at the dot, so "cupcake5.png"
        // gives 5.
        return std::stoi(file.substr(file.find("cupcake") + 7));
    }

    // Declared before cup and so destroyed after it: the sprite reference is released while the
    // driver still exists.
    eng::TestDriver driver;
    eng::RefPtr<eng::Sprite> cup;
};

TEST_P(CupcakeDrawing, fourBottomBarsOfTheLayersCakesAtTheCupsCentreAndTheRimOnTop) {
    const DrawingCase& c = GetParam();
    fill(c.cup, c.flavours);
    const cupcake::CupcakeLayers drawn = addCupcakeLayers(cup.get(), c.cup);

    const eng::Size size = cup->getContentSize();
    const float percentages[4] = {18, 35, 54, 100};
    // The shorter a bar, the further in front it stands. With the order reversed, the full-height
    // last layer would cover the other three.
    const int zs[4] = {4, 3, 2, 1};
    ASSERT_EQ(cup->getChildrenCount(), 5u);
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        eng::ProgressTimer* t = drawn.layers[j];
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getParent(), cup.get());
        EXPECT_EQ(t->getSprite()->getFileName(), "cupcake" + std::to_string(c.flavours[j]) + ".png");
        EXPECT_FLOAT_EQ(t->getPercentage(), percentages[j]);
        EXPECT_EQ(t->getLocalZOrder(), zs[j]);
        EXPECT_EQ(t->getMidpoint(), eng::Vec2(1, 0));
        EXPECT_EQ(t->getBarChangeRate(), eng::Vec2(0, 1));
        EXPECT_EQ(t->getPosition(), eng::Vec2(size.width / 2, size.height / 2));
        // The bottom part, at full width.
        const eng::Rect shown = t->shownFraction();
        EXPECT_FLOAT_EQ(shown.getMinX(), 0);
        EXPECT_FLOAT_EQ(shown.getMaxX(), 1);
        EXPECT_FLOAT_EQ(shown.getMinY(), 0);
        EXPECT_NEAR(shown.getMaxY(), percentages[j] / 100, 1e-5);
    }
    ASSERT_NE(drawn.rim, nullptr);
    EXPECT_EQ(drawn.rim->getFileName(), "cup_up_part.png");
    EXPECT_EQ(drawn.rim->getLocalZOrder(), 6);
    EXPECT_EQ(drawn.rim->getPosition(), eng::Vec2(size.width / 2, size.height / 2));
    // Added layer 0, 1, 2, 3, then the rim.
    for (int j = 0; j < 4; ++j) {
        // The cast gives both branches a common pointer type. For j = 3 the next node is the rim,
        // which closes the chain of arrivals.
        const eng::Node* next = j < 3 ? static_cast<const eng::Node*>(drawn.layers[j + 1]) : drawn.rim;
        EXPECT_LT(drawn.layers[j]->getOrderOfArrival(), next->getOrderOfArrival());
    }
}

TEST_P(CupcakeDrawing, theCakeReadsFromTheBottomInPouringOrder) {
    const DrawingCase& c = GetParam();
    fill(c.cup, c.flavours);
    const cupcake::CupcakeLayers drawn = addCupcakeLayers(cup.get(), c.cup);
    struct Band {
        float height;
        int layer;
    };
    // The heights lie just either side of the joints at 0.18, 0.35 and 0.54, for example 0.17 in
    // layer 0 and 0.19 in layer 1, so a joint moved by more than about 0.01 is noticed.
    for (Band b : {Band{0.05f, 0}, Band{0.17f, 0}, Band{0.19f, 1}, Band{0.34f, 1}, Band{0.36f, 2}, Band{0.53f, 2},
                   Band{0.55f, 3}, Band{0.99f, 3}}) {
        SCOPED_TRACE(b.height);
        EXPECT_EQ(flavourSeenAt(drawn, b.height), c.flavours[b.layer]);
    }
}

TEST_P(CupcakeDrawing, readsOnlyTheNamedCupAndChangesNoState) {
    const DrawingCase& c = GetParam();
    fill(c.cup, c.flavours);
    const int selectedBefore = SelctedCupCake;
    int before[4][4];
    int* arrays[4] = {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color};
    for (int k = 0; k < 4; ++k) std::copy(arrays[k], arrays[k] + 4, before[k]);
    addCupcakeLayers(cup.get(), c.cup);
    EXPECT_EQ(SelctedCupCake, selectedBefore);
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(arrays[k][j], before[k][j]);
}

// Cup 4 alternates 3 and 6 so that neighbouring bands differ, while cup 2 repeats one flavour and
// so checks that equal numbers still make four separate layers.
INSTANTIATE_TEST_SUITE_P(Cups, CupcakeDrawing,
                         ::testing::Values(DrawingCase{"cup1_flavours1234", 1, {1, 2, 3, 4}},
                                           DrawingCase{"cup2_allTheSame", 2, {5, 5, 5, 5}},
                                           DrawingCase{"cup3_flavours6512", 3, {6, 5, 1, 2}},
                                           DrawingCase{"cup4_flavours3636", 4, {3, 6, 3, 6}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CupcakeDrawingTest, oneFlavourEverywhereShowsThatCakeAtEveryHeight) {
    eng::TestDriver driver;
    auto cup = eng::Sprite::create("cup1.png");
    std::fill(cupcake2_color, cupcake2_color + 4, 4);
    const cupcake::CupcakeLayers drawn = addCupcakeLayers(cup.get(), 2);
    for (const eng::ProgressTimer* t : drawn.layers) EXPECT_EQ(t->getSprite()->getFileName(), "cupcake4.png");
}

// Writes no flavours itself: it needs SelctedCupCake and all four entries of cupcake1_color to be
// 1 when it starts.
TEST(CupcakeDrawingTest, theLoadValuesDrawFlavourOneInCupOne) {
    eng::TestDriver driver;
    auto cup = eng::Sprite::create("cup.png");
    ASSERT_EQ(SelctedCupCake, 1);
    const cupcake::CupcakeLayers drawn = addCupcakeLayers(cup.get(), SelctedCupCake);
    for (const eng::ProgressTimer* t : drawn.layers) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getSprite()->getFileName(), "cupcake1.png");
    }
}

// The child count is read after all three bad numbers, so a node left behind by any of them would
// be seen. A null cup must likewise return an empty result.
TEST(CupcakeDrawingTest, aCupNumberOutsideOneToFourOrNoCupAddsNothing) {
    eng::TestDriver driver;
    auto cup = eng::Sprite::create("cup.png");
    for (int n : {0, 5, -1}) {
        const cupcake::CupcakeLayers drawn = addCupcakeLayers(cup.get(), n);
        EXPECT_EQ(drawn.rim, nullptr);
        for (const eng::ProgressTimer* t : drawn.layers) EXPECT_EQ(t, nullptr);
    }
    EXPECT_EQ(cup->getChildrenCount(), 0u);
    EXPECT_EQ(addCupcakeLayers(nullptr, 1).rim, nullptr);
}

// A flavour of 0 means no layer, and its slot in the result stays null. The two poured layers keep
// 18 and 35 percent instead of stretching to fill the cup, and with the rim they make three
// children.
TEST(CupcakeDrawingTest, aLayerNeverPouredIsLeftOutAndTheOthersKeepTheirBands) {
    eng::TestDriver driver;
    auto cup = eng::Sprite::create("cup.png");
    const int poured[4] = {2, 3, 0, 0};  // as the flavour level leaves an unfinished cup
    std::copy(poured, poured + 4, cupcake3_color);
    const cupcake::CupcakeLayers drawn = addCupcakeLayers(cup.get(), 3);
    ASSERT_NE(drawn.layers[0], nullptr);
    ASSERT_NE(drawn.layers[1], nullptr);
    EXPECT_EQ(drawn.layers[2], nullptr);
    EXPECT_EQ(drawn.layers[3], nullptr);
    EXPECT_FLOAT_EQ(drawn.layers[0]->getPercentage(), 18);
    EXPECT_FLOAT_EQ(drawn.layers[1]->getPercentage(), 35);
    EXPECT_NE(drawn.rim, nullptr);
    EXPECT_EQ(cup->getChildrenCount(), 3u);
}

}  // namespace
