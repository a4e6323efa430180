// The bowl level's props, its tool timetable, the hint hand's targets, and the image and sound
// switches its chains call back into. The touch handlers and drop chains are in
// CupCake_Level1Drops.cpp.
#include "levels/CupCake_Level1.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"

namespace {

using Slot = eng::Sprite* CupCake_Level1::*;
using StreamSlot = eng::ParticleSystem* CupCake_Level1::*;

// What a prop stands on; children stand in their parent's unscaled space.
enum class On { Layer, MixingBowl, IngredientBowl, IngredientBowlFront, FlourBag, Plate };
// How a prop's position is given.
enum class Place {
    Design,        // (x scaleX, y scaleY) on the layer
    Local,         // (x, y) in the parent
    ParentCentre,  // the middle of the parent
    OwnCentre,     // half the prop's own width and height
};
// The starting scale. Zero is for the bowl layers that a pour later grows with ScaleTo. Children
// use One or Zero because their parent already carries scaleMin, and a second scaleMin would
// shrink them twice.
enum class Fit { ScaleMin, One, Zero };
// A marker, not a real depth: a row with this z goes through the addChild overload without a z, so
// no prop can ask for -1000 itself.
constexpr int kNoZ = -1000;  // added without a z
// Also a marker: addProps leaves the sprite's tag alone when it sees this value.
constexpr int kNoTag = -1;

// One row of kProps. Rows are created from top to bottom and a child looks its parent up through
// the member filled by an earlier row, so a parent must stand above its children in the table.
struct Prop {
    Slot slot;
    const char* image;
    On on;
    Place place;
    float x, y;
    float rotation;
    Fit fit;
    int z;
    // For the tools, 9 means at rest and 10 means armed: onTouchesBegan picks up only a tool
    // tagged 10, and drop sets it back to 9. The eggs read the other way round, since drop gives
    // an egg 10 once it is used.
    int tag;
    bool shown;
};

using L = CupCake_Level1;
// clang-format off
constexpr Prop kProps[] = {
    // slot                  image                           on                 place                x     y      rot  fit            z      tag     shown
    {&L::mixingBowl,         "scene1_bowl_back.png",         On::Layer,          Place::Design,       208,  298,    0, Fit::ScaleMin, kNoZ,  kNoTag, true},
    {&L::flourLayer,         "scene1_bowl_flour.png",        On::MixingBowl,     Place::Local,        190,  186,    0, Fit::Zero,     kNoZ,  kNoTag, true},
    {&L::sugarLayer,         "scene1_suger.png",             On::MixingBowl,     Place::Local,        114,  193,    0, Fit::Zero,     kNoZ,  kNoTag, true},
    {&L::sodaLayer,          "scene1_soda.png",              On::MixingBowl,     Place::Local,        265,  188,    0, Fit::Zero,     kNoZ,  kNoTag, true},
    {&L::butterInBowl,       "scene1_butter.png",            On::MixingBowl,     Place::Local,        236,  217,  -50, Fit::One,      kNoZ,  kNoTag, false},
    {&L::vanillaLayer,       "scene1_bowl_vanilla.png",      On::MixingBowl,     Place::Local,        193,  202,    0, Fit::Zero,     kNoZ,  kNoTag, true},
    {&L::bowlEgg1,           "scne1_egg_ani1.png",           On::MixingBowl,     Place::Local,        152,  325,    0, Fit::One,      kNoZ,  kNoTag, false},
    {&L::bowlEgg2,           "scne1_egg_ani1.png",           On::MixingBowl,     Place::Local,        228,  331,    0, Fit::One,      kNoZ,  kNoTag, false},
    {&L::waterLayer,         "scene1_bowl_water.png",        On::MixingBowl,     Place::Local,        183,  195,    0, Fit::Zero,     kNoZ,  kNoTag, true},
    {&L::bowlFront,          "scene1_bowl_front.png",        On::MixingBowl,     Place::OwnCentre,      0,    0,    0, Fit::One,      kNoZ,  kNoTag, true},
    {&L::flourBag,           "scene1_floor.png",             On::Layer,          Place::Design,      1368,  308,    0, Fit::ScaleMin, kNoZ,  9,      true},
    {&L::ingredientBowl,     "scene1_suger_bowl_back.png",   On::Layer,          Place::Design,      1367,  261,    0, Fit::ScaleMin, kNoZ,  9,      true},
    {&L::sugarHeap,          "scene1_suger.png",             On::IngredientBowl, Place::ParentCentre,   0,    0,    0, Fit::One,      kNoZ,  kNoTag, true},
    {&L::sodaHeap,           "scene1_soda.png",              On::IngredientBowl, Place::ParentCentre,   0,    0,    0, Fit::One,      kNoZ,  kNoTag, false},
    {&L::vanillaHeap,        "scene1_vanilla.png",           On::IngredientBowl, Place::ParentCentre,   0,    0,    0, Fit::One,      kNoZ,  kNoTag, false},
    {&L::ingredientBowlFront,"scene1_suger_bowl_front.png",  On::IngredientBowl, Place::ParentCentre,   0,    0,    0, Fit::One,      kNoZ,  kNoTag, true},
    {&L::plate,              "scene1_plate.png",             On::Layer,          Place::Design,      1367,  261,    0, Fit::ScaleMin, kNoZ,  9,      true},
    {&L::plateButter,        "scene1_butter.png",            On::Plate,          Place::ParentCentre,   0,    0,    0, Fit::One,      kNoZ,  kNoTag, false},
    {&L::egg1,               "scene1_egg1_1.png",            On::Layer,          Place::Design,      1317,  265,    0, Fit::ScaleMin, kNoZ,  kNoTag, true},
    {&L::egg2,               "scene1_egg2_1.png",            On::Layer,          Place::Design,      1413,  252,    0, Fit::ScaleMin, kNoZ,  kNoTag, true},
    {&L::jug,                "scene1_jug.png",               On::Layer,          Place::Design,      1369,  318,    0, Fit::ScaleMin, kNoZ,  9,      true},
    // Behind the background: the bowl's invisible drop target.
    {&L::dropZone,           "web_close.png",                On::Layer,          Place::Design,       324,  476,    0, Fit::ScaleMin, -10,   kNoTag, true},
    {&L::vanillaTexture,     "vanilla_png.png",              On::Layer,          Place::Design,       493, 4840,    0, Fit::ScaleMin, kNoZ,  kNoTag, true},
};

// The pouring streams, hidden until their tool tilts; the vanilla one takes the texture of the
// off-screen vanilla sprite.
struct Stream {
    // The member that addStreams fills and that startPour later reads through its own table of
    // pours.
    StreamSlot slot;
    const char* file;
    On on;
    float x, y;
    float scale;
    bool vanillaTexture;
};
// Sugar, soda and vanilla share one particle file and one parent, and differ in scale and texture.
// Water has no row because startPour creates its stream on the jug.
constexpr Stream kStreams[] = {
    {&L::flourStream,   "pourFlour.plist", On::FlourBag,            88, 293, 1,    false},
    {&L::sugarStream,   "sugar.plist",     On::IngredientBowlFront, 18,  96, 1,    false},
    {&L::sodaStream,    "sugar.plist",     On::IngredientBowlFront, 18,  94, 0.5f, false},
    {&L::vanillaStream, "sugar.plist",     On::IngredientBowlFront, 18,  94, 0.7f, true},
};
// clang-format on
constexpr float kStreamRotation = 50;

// The four tools, where they rest on the counter and where they wait off-screen: (x scaleX,
// y scaleY).
enum class Tool { None, FlourBag, IngredientBowl, Plate, Jug };
// The out spot repeats the tool's starting position in kProps, so keep the two in step. Each out x
// is its home x plus 768, for example 600 + 768 = 1368 for the flour bag. startPour also writes
// the jug's out spot as its own numbers.
struct ToolPlace {
    Slot slot;
    float homeX, homeY;
    float outX, outY;
};
// The rows must follow the order of Tool after None, because placeOf finds them by number.
constexpr ToolPlace kToolPlaces[] = {
    {&L::flourBag, 600, 308, 1368, 308},
    {&L::ingredientBowl, 599, 261, 1367, 261},
    {&L::plate, 599, 261, 1367, 261},
    {&L::jug, 601, 318, 1369, 318},
};
// Tool::Jug is 4 and gives row 3. None would give index -1, so a caller must rule it out first, as
// ToolEntry does for the leaving tool; the armed tool is set in each row of kSteps.
constexpr const ToolPlace& placeOf(Tool t) { return kToolPlaces[static_cast<int>(t) - 1]; }

// Per tool step (index = step - 1): the tool armed and hint hand 1's spot, (x scaleX, y scaleY),
// and how the tool arrives: the tool that leaves (0.5 s) and the image change after it, the
// image change before the new tool moves in (0.7 s) and how long it waits first.
struct StepRow {
    // May be the same tool as leaving: in step 3 the ingredient bowl goes out with sugar and
    // returns with soda.
    Tool armed;
    float handX, handY;
    Tool leaving;
    // A changeTexture number, 0 for no change. It runs once the tool has finished its 0.5 s move
    // out, so the swap from sugar to soda is not seen on the counter.
    int textureAfterLeaving;
    // For a tool that left in an earlier step and is already off-screen, so its image can change
    // at once: the ingredient bowl in step 5 and the plate in step 6.
    int textureBeforeArriving;
    // Step 3 needs 0.5 because both moves run on the same sprite: it leaves from 0 to 0.5 s,
    // returns from 0.5 to 1.2 s, and then the hint comes. Without the wait two MoveTo actions
    // would set its position at the same time.
    float arriveDelay;
};
// clang-format off
constexpr StepRow kSteps[] = {
    // armed                handX handY  leaving               after before delay
    {Tool::FlourBag,        589,  526,   Tool::None,           0,    0,     0},
    {Tool::IngredientBowl,  588,  396,   Tool::FlourBag,       0,    0,     0},
    {Tool::IngredientBowl,  588,  396,   Tool::IngredientBowl, 1,    0,     0.5f},
    {Tool::Plate,           592,  365,   Tool::IngredientBowl, 0,    0,     0},
    {Tool::IngredientBowl,  588,  396,   Tool::Plate,          0,    2,     0},
    {Tool::Plate,           592,  365,   Tool::IngredientBowl, 0,    3,     0},
    {Tool::Jug,             568,  520,   Tool::Plate,          0,    0,     0},
};
// clang-format on
constexpr int kLastToolStep = 7;
// One past the table: this step has no row in kSteps, so ToolEntry must handle it before it looks
// one up.
constexpr int kEndStep = 8;

// The egg pair's images: whole on the plate, and held by the finger.
constexpr const char* kEggWhole[2] = {"scene1_egg1_1.png", "scene1_egg2_1.png"};

}  // namespace

// addProps must come before addStreams, which hangs the streams on the tools and borrows a texture
// from one of the props.
void CupCake_Level1::addSprites() {
    // The eggs start at 1317 and 1413 in kProps, so each travels 768 to the left, the same
    // distance and time as the plate in step 6, and the three move as one.
    eggSpots[0] = xy(549, 265);
    eggSpots[1] = xy(645, 252);
    addProps();
    addStreams();
    hintHand1 = addHintHand({384, 842}, 210, 11);
    hintHand2 = addHintHand({208, 521}, 210, 10);
    runHandBob(hintHand2);
}

void CupCake_Level1::addProps() {
    auto parentOf = [this](On on) -> eng::Node* {
        switch (on) {
            case On::Layer: return this;
            case On::MixingBowl: return mixingBowl;
            case On::IngredientBowl: return ingredientBowl;
            case On::IngredientBowlFront: return ingredientBowlFront;
            case On::FlourBag: return flourBag;
            case On::Plate: return plate;
        }
        return nullptr;
    };
    for (const Prop& p : kProps) {
        eng::Node* parent = parentOf(p.on);
        auto sprite = eng::Sprite::create(p.image);
        // A prop without an image or parent is skipped and its slot stays null, which makes its
        // own children skip in turn.
        if (!sprite || !parent) continue;
        const eng::Size own = sprite->getContentSize();
        const eng::Size around = parent->getContentSize();
        switch (p.place) {
            case Place::Design: sprite->setPosition(xy(p.x, p.y)); break;
            case Place::Local: sprite->setPosition(p.x, p.y); break;
            case Place::ParentCentre: sprite->setPosition(around.width / 2, around.height / 2); break;
            case Place::OwnCentre: sprite->setPosition(own.width / 2, own.height / 2); break;
        }
        sprite->setRotation(p.rotation);
        sprite->setScale(p.fit == Fit::ScaleMin ? scaleMin : p.fit == Fit::One ? 1.0f : 0.0f);
        if (p.tag != kNoTag) sprite->setTag(p.tag);
        sprite->setVisible(p.shown);
        if (p.z == kNoZ)
            parent->addChild(sprite);
        else
            parent->addChild(sprite, p.z);
        // The slot is a plain pointer and the local handle ends with this pass of the loop, so the
        // prop lives on through its parent.
        this->*p.slot = sprite.get();
    }
}

void CupCake_Level1::addStreams() {
    for (const Stream& s : kStreams) {
        // Any value other than FlourBag ends up on the front of the ingredient bowl, so a stream
        // for another parent needs a new case here. As a child, the stream moves and tilts with
        // its tool.
        eng::Node* parent = s.on == On::FlourBag ? static_cast<eng::Node*>(flourBag) : ingredientBowlFront;
        auto stream = eng::ParticleSystem::create(s.file);
        if (!stream || !parent) continue;
        stream->setPosition(s.x, s.y);
        stream->setRotation(kStreamRotation);
        stream->setScale(s.scale);
        stream->setVisible(false);
        if (s.vanillaTexture && vanillaTexture) stream->setTexture(vanillaTexture->getTexture());
        parent->addChild(stream);
        this->*s.slot = stream.get();
    }
}

// In the bowl front's own space, because the praise particles are given bowlFront together with
// this point.
eng::Vec2 CupCake_Level1::bowlFrontCentre() const {
    if (!bowlFront) return {};
    const eng::Size s = bowlFront->getContentSize();
    return {s.width / 2, s.height / 2};
}

// Chosen by the step, not by what was touched, so the drag handlers need no record of the tool.
eng::Sprite* CupCake_Level1::draggedTool() const {
    switch (toolStep) {
        case 1: return flourBag;
        case 2:
        case 3:
        case 5: return ingredientBowl;
        case 4: return plate;
        // selectedEgg keeps its value after a release, so eggInHand decides whether this touch
        // holds an egg. On null, onTouchesMoved moves nothing and sendBack only arms the plate
        // again.
        case 6: return eggInHand ? egg(selectedEgg) : nullptr;
        case 7: return jug;
        default: return nullptr;
    }
}

eng::Vec2 CupCake_Level1::homeOf(const eng::Node* tool) const {
    for (const ToolPlace& t : kToolPlaces)
        if (this->*t.slot == tool) return xy(t.homeX, t.homeY);
    // The eggs have no row in kToolPlaces, and their spots are already in screen units. The check
    // on tool keeps a null from matching an egg that was never created.
    if (tool && tool == egg(1)) return eggSpots[0];
    if (tool && tool == egg(2)) return eggSpots[1];
    return {};
}

LevelFrame::HintTarget CupCake_Level1::currentHintTarget() {
    // Before the first tool and at the end step there is no row to read, so the target is empty.
    if (toolStep < 1 || toolStep > kLastToolStep) return {};
    const StepRow& row = kSteps[toolStep - 1];
    return {this->*placeOf(row.armed).slot, xy(row.handX, row.handY)};
}

// Called at the end of a step's chain. The leaving and arriving tools get separate sequences that
// start together, so a normal change takes 0.7 s, and the hint waits until the new tool has
// arrived.
void CupCake_Level1::ToolEntry() {
    ++toolStep;
    auto handIndication = [this] { return eng::CallFunc::create([this] { HandIndication(); }); };
    // Only the water chain leads here, and it carries on by itself after this call: fireworks 0.5
    // s later and Next_Wait 1.1 s after that, by which time the 0.7 s slide is over.
    if (toolStep == kEndStep) {
        // The bowl slides aside; touch and the menu come back, nothing is armed.
        if (mixingBowl)
            mixingBowl->runAction(eng::Sequence::create(eng::MoveBy::create(0.7f, {200 * scaleX, 0}), handIndication()));
        return;
    }
    // Keeps the index into kSteps in range; a call after the end step does nothing.
    if (toolStep < 1 || toolStep > kLastToolStep) return;
    const StepRow& row = kSteps[toolStep - 1];

    if (row.leaving != Tool::None) {
        const ToolPlace& out = placeOf(row.leaving);
        eng::ActionList leave{eng::MoveTo::create(0.5f, xy(out.outX, out.outY))};
        if (row.textureAfterLeaving) {
            const int n = row.textureAfterLeaving;
            // n is captured by value because the callback runs after ToolEntry has returned.
            leave.emplace_back(eng::CallFunc::create([this, n] { changeTexture(n); }));
        }
        if (eng::Sprite* leaving = this->*out.slot) leaving->runAction(eng::Sequence::create(std::move(leave)));
    }
    // The butter shows only for this step: startButter hides it after its slide, so the plate is
    // free of it when it returns with the eggs.
    if (toolStep == 4 && plateButter) plateButter->setVisible(true);

    const ToolPlace& in = placeOf(row.armed);
    eng::ActionList arrive;
    if (row.textureBeforeArriving) {
        const int n = row.textureBeforeArriving;
        arrive.emplace_back(eng::CallFunc::create([this, n] { changeTexture(n); }));
    }
    if (row.arriveDelay > 0) arrive.emplace_back(eng::DelayTime::create(row.arriveDelay));
    arrive.emplace_back(eng::MoveTo::create(0.7f, xy(in.homeX, in.homeY)));
    arrive.emplace_back(handIndication());
    if (eng::Sprite* arriving = this->*in.slot) arriving->runAction(eng::Sequence::create(std::move(arrive)));

    // The eggs need no callback of their own, since the plate's sequence lasts the same 0.7 s and
    // ends in HandIndication for all three.
    if (toolStep == 6) {
        // The eggs ride in beside the egg plate.
        if (egg1) egg1->runAction(eng::MoveTo::create(0.7f, eggSpots[0]));
        if (egg2) egg2->runAction(eng::MoveTo::create(0.7f, eggSpots[1]));
    }
}

void CupCake_Level1::changeTexture(int n) {
    switch (n) {
        case 1:
            // The sugar heap need not be hidden, as its pour has already scaled it to 0. The same
            // holds for the soda heap in case 2.
            if (sodaHeap) sodaHeap->setVisible(true);
            if (ingredientBowl) ingredientBowl->setTexture("scene1_soda_bowl_back.png");
            if (ingredientBowlFront) ingredientBowlFront->setTexture("scene1_soda_bowl_front.png");
            break;
        case 2:
            if (vanillaHeap) vanillaHeap->setVisible(true);
            if (ingredientBowl) ingredientBowl->setTexture("scene1_vanilla_bowl_back.png");
            if (ingredientBowlFront) ingredientBowlFront->setTexture("scene1_vanilla_bowl_front.png");
            break;
        case 3:
            if (plate) plate->setTexture("scene1_egg_plate.png");
            break;
        case 4:
            // egg returns null for 0, so the index selectedEgg - 1 is only used with 1 or 2.
            if (eng::Sprite* e = egg(selectedEgg)) e->setTexture(kEggWhole[selectedEgg - 1]);
            break;
        case 5:
            // Undoes the pouring image that startPour put on the jug.
            if (jug) jug->setTexture("scene1_jug.png");
            break;
        default: break;
    }
}

void CupCake_Level1::DelaySound(int n) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    switch (n) {
        // Loops until 99 is sent. startPour sends it when the stream hides, 5 s after the sound
        // began: for flour the sound runs from 0.6 to 5.6 s.
        case 1: audio.playEffect("add_powder.mp3", true); break;
        case 2: audio.playEffect("whoo_came.mp3"); break;
        case 3: audio.playEffect("pour1.mp3", true); break;
        case 4: audio.playEffect("crack_egg.mp3"); break;
        // Stops other effects that are playing too, not just the looping pour.
        case 99: audio.stopAllEffects(); break;
        default: break;
    }
}
