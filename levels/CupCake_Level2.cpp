// The mixer level's props, built from one layout table, and its play: the power button, the
// mixer's 5-s stages, switching off and the celebration that shows the Next button.
#include "levels/CupCake_Level2.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Waves3D.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "shell/ButtonFeedback.h"

namespace {

// Which node a prop is added to.
enum class Parent { Layer, Bowl, Grid, Head };

// A prop of the layout. On the layer, `at` is a design point (x scaleX, y scaleMin) and the
// scale is times scaleMin; under another prop both are in the parent's unscaled space.
struct Prop {
    const char* image;  // null: the grid node that ripples the batter
    Parent parent;
    level::Point at;
    bool centred;  // placed at half its own size, so that it covers its parent
    float scale;
    int z;
    // A pointer to a sprite field, so that one loop can fill any field a row names. The grid node
    // has another type and cannot be named here; addSprites stores it in the branch for rows
    // without an image.
    eng::Sprite* CupCake_Level2::*member;  // null: not kept
};

using L2 = CupCake_Level2;

// In creation order: within the bowl, the ingredients as the bowl level left them, then the
// batter on the grid node, then the bowl's front rim over everything.
// clang-format off
constexpr Prop kLayout[] = {
    //  image                      parent          at          centred scale z   member
    {"scene2_mixer.png",        Parent::Layer, {324, 476}, false, 1,    0,  &L2::mixerBase},
    {"scene1_bowl_back.png",    Parent::Layer, {418, 362}, false, 1,    0,  &L2::bowl},
    {"scene1_bowl_flour.png",   Parent::Bowl,  {190, 186}, false, 1,    0,  nullptr},
    {"scene1_suger.png",        Parent::Bowl,  {114, 193}, false, 0.6f, 0,  nullptr},
    {"scene1_soda.png",         Parent::Bowl,  {265, 188}, false, 0.6f, 0,  nullptr},
    {"scene1_butter.png",       Parent::Bowl,  {193, 188}, false, 1,    0,  nullptr},
    {"scene1_bowl_vanilla.png", Parent::Bowl,  {193, 202}, false, 1,    0,  nullptr},
    {"scne1_egg_ani6.png",      Parent::Bowl,  {152, 325}, false, 1,    0,  nullptr},
    {"scne1_egg_ani6.png",      Parent::Bowl,  {228, 331}, false, 1,    0,  nullptr},
    {"scene1_bowl_water.png",   Parent::Bowl,  {183, 195}, false, 1,    0,  nullptr},
    {nullptr,                   Parent::Bowl,  {0, 0},     false, 1,    0,  nullptr},
    {"scene2_bowl_ani1.png",    Parent::Grid,  {188, 199}, false, 1,    0,  &L2::batter},
    {"scene1_bowl_front.png",   Parent::Bowl,  {0, 0},     true,  1,    0,  &L2::bowlFront},
    {"scene2_mixer1.png",       Parent::Layer, {324, 476}, false, 1,    0,  &L2::mixerHead},
    {"mixer_1.png",             Parent::Head,  {328, 332}, false, 1,    -1, &L2::beater},
    {"scene2_off_btn.png",      Parent::Head,  {215, 523}, false, 1,    0,  &L2::powerButton},
    {"scene2_red_light.png",    Parent::Head,  {147, 524}, false, 1,    0,  &L2::lamp},
    {"Indication_Hand.png",     Parent::Layer, {310, 640}, false, 1,    11, &L2::hintHand1},
};
// clang-format on

// The batter's look at mixer ticks 1, 2 and 3.
constexpr const char* kBatterLooks[] = {"scene2_bowl_ani2.png", "scene2_bowl_ani3.png", "scene2_bowl_ani4.png"};
constexpr float kStageSeconds = 5;
constexpr const char* kMachineKey = "MachineAction";
constexpr const char* kStirSound = "machine_stir.mp3";
constexpr const char* kPowerOnImage = "scene2_on_btn.png";
constexpr const char* kPowerOffImage = "scene2_off_btn.png";
constexpr const char* kLampOnImage = "scene2_green_light.png";
constexpr const char* kLampOffImage = "scene2_red_light.png";
constexpr const char* kBeaterStill = "mixer_1.png";

// Works on the unscaled size, so the result is a point in the node's own space. It reads the node
// without a test; callers check the pointer first.
eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size& s = node->getContentSize();
    return {s.width / 2, s.height / 2};
}

}  // namespace

// Walks the table once from top to bottom. The bowl, the grid node and the mixer head become
// parents through the fields that earlier rows filled, so a row must stay below the row of its
// parent.
void CupCake_Level2::addSprites() {
    for (const Prop& row : kLayout) {
        eng::Node* parent = row.parent == Parent::Layer  ? static_cast<eng::Node*>(this)
                            : row.parent == Parent::Bowl ? static_cast<eng::Node*>(bowl)
                            : row.parent == Parent::Grid ? static_cast<eng::Node*>(gridNode)
                                                         : static_cast<eng::Node*>(mixerHead);
        // A parent that could not be built takes its children with it: without the bowl there is
        // no grid node, and so no batter either. The fields stay null, which is why the play code
        // tests them.
        if (!parent) continue;
        if (!row.image) {
            auto grid = eng::GridNode::create();
            grid->setPosition(row.at.x, row.at.y);
            parent->addChild(grid, row.z);
            gridNode = grid.get();
            continue;
        }
        auto sprite = eng::Sprite::create(row.image);
        if (!sprite) continue;
        if (row.parent == Parent::Layer) {
            // With scaleX 1.5 and scaleMin 1, the bowl's {418, 362} lands at (627, 362).
            sprite->setPosition(row.at.x * scaleX, row.at.y * scaleMin);
            sprite->setScale(row.scale * scaleMin);
        } else {
            sprite->setPosition(row.centred ? centreOf(sprite.get()) : eng::Vec2(row.at.x, row.at.y));
            // No scaleMin here, because the parent already carries it. The sugar's 0.6 shows as
            // 0.6 x scaleMin on screen; multiplying again would shrink or enlarge it twice.
            sprite->setScale(row.scale);
        }
        parent->addChild(sprite, row.z);
        if (row.member) this->*row.member = sprite.get();
    }
    // Hidden by opacity and not by visibility, since switchOn brings the batter in with a fade.
    if (batter) batter->setOpacity(0);
    // Taps are ignored until HandIndication arms the button.
    if (powerButton) powerButton->setTag(kIdle);
    if (hintHand1) hintHand1->setVisible(false);
}

void CupCake_Level2::ToolEntry() {
    runAction(eng::Sequence::create(eng::CallFunc::create([this] { HandIndication(); })));
}

// Runs twice in a visit: from ToolEntry to invite switching on, and from MachineAction after the
// third look to invite switching off. It does the same both times; the button's opacity tells the
// tap which one is meant.
void CupCake_Level2::HandIndication() {
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f),
                                    eng::CallFunc::create([this] { TouchStatus(true); })));
    if (powerButton) powerButton->setTag(kArmed);
    if (!hintHand1) return;
    // The hand blinks where it stands; it never moves.
    hintHand1->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Show::create(), eng::ScaleTo::create(0.3f, 1.1f * scaleMin), eng::ScaleTo::create(0.3f, scaleMin),
        eng::Hide::create(), eng::DelayTime::create(0.7f))));
}

// Writes `gl` only when it returns true, so a caller must test the result before using the point.
bool CupCake_Level2::readTouch(const std::vector<eng::Touch*>& touches, eng::Vec2& gl) const {
    if (touches.empty() || !touches.front()) return false;
    gl = eng::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    return true;
}

void CupCake_Level2::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    eng::Vec2 gl;
    if (!readTouch(touches, gl) || !mixerHead || !powerButton) return;
    // The button is a child of the mixer head and its bounding box is in the head's space, so the
    // tap has to be brought into that space before the two are compared.
    const eng::Vec2 inHead = mixerHead->convertToNodeSpace(gl);
    if (!powerButton->getBoundingBox().containsPoint(inHead) || powerButton->getTag() != kArmed) return;
    // Disarmed before anything else happens. If the tag stayed armed, another tap during the
    // mixing would find the opacity at 254 and switch the mixer off before its looks were done.
    powerButton->setTag(kIdle);
    if (hintHand1) {
        // The blink has to stop first, or its next Show would bring the hidden hand back.
        hintHand1->stopAllActions();
        hintHand1->setVisible(false);
    }
    eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
    // The first tap finds 255 and switches on, which leaves 254; the second finds 254 and switches
    // off.
    if (powerButton->getOpacity() == kMixerOff)
        switchOn();
    else
        switchOff();
}

void CupCake_Level2::switchOn() {
    // One step below full opacity looks the same to the player but is what isMixerOn and the next
    // tap read as "on".
    powerButton->setOpacity(kMixerOn);
    powerButton->setTexture(kPowerOnImage);
    if (lamp) lamp->setTexture(kLampOnImage);
    if (beater)
        beater->runAction(
            eng::RepeatForever::create(eng::Animate::create({"mixer_2.png", "mixer_3.png", "mixer_4.png"}, 0.2f)));
    // The motor loop is the first step of the batter's own sequence, so sound and fade begin
    // together.
    if (batter)
        batter->runAction(eng::Sequence::create(eng::CallFunc::create([this] { DelaySound(1); }),
                                                eng::FadeTo::create(0.5f, 255)));
    // The wave runs on the grid node, whose one child is the batter; the ingredients and the
    // bowl's rim stay still. It repeats until switchOff stops the node's actions.
    if (gridNode)
        gridNode->runAction(
            eng::RepeatForever::create(eng::Sequence::create(eng::Waves3D::create(10, eng::Size(20, 10), 10, 10))));
    // The key is the timer's handle: switchOff must pass the same one to stop it.
    schedule([this](float) { MachineAction(); }, kStageSeconds, kMachineKey);
}

// Ticks come 5, 10 and 15 s after switching on, and the button is armed again at about 16 s.
void CupCake_Level2::MachineAction() {
    ++mixTicks;
    // Keeps the index below within the three looks. The timer itself goes on ticking until the
    // player switches off.
    if (mixTicks > 3) return;
    if (batter) batter->setTexture(kBatterLooks[mixTicks - 1]);
    // An exact match, so that the button is armed again once and not at each later tick.
    if (mixTicks == 3)
        runAction(eng::Sequence::create(eng::DelayTime::create(1),
                                        eng::CallFunc::create([this] { HandIndication(); })));
}

void CupCake_Level2::switchOff() {
    unschedule(kMachineKey);
    powerButton->setTexture(kPowerOffImage);
    if (lamp) lamp->setTexture(kLampOffImage);
    // The animation is stopped before the still image is set; otherwise its next frame would
    // replace that image.
    if (beater) {
        beater->stopAllActions();
        beater->setTexture(kBeaterStill);
    }
    // The wave stops; the batter keeps its last look at full opacity.
    if (gridNode) gridNode->stopAllActions();
    // Runs on the layer, apart from the props whose actions were just stopped. Sounds stop at the
    // start, the bowl's effect comes at 0.5 s, the background's at 1 s and the Next button's at
    // 1.5 s, followed by touch. The empty points stand in for a missing node, which centreOf could
    // not measure.
    runAction(eng::Sequence::create(
        eng::CallFunc::create([this] { DelaySound(99); }), eng::DelayTime::create(0.5f),
        eng::CallFunc::create([this] { DelayParticle(1, bowlFront, bowlFront ? centreOf(bowlFront) : eng::Vec2()); }),
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { DelayParticle(3, background, {0, 0}); }),
        eng::DelayTime::create(0.5f),
        eng::CallFunc::create([this] { DelayParticle(2, nextItem, nextItem ? centreOf(nextItem) : eng::Vec2()); }),
        eng::CallFunc::create([this] { TouchStatus(true); })));
}

// The stirring sound loops, so it lasts until a call with 99, which silences the other effects as
// well.
void CupCake_Level2::DelaySound(int n) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    if (n == 1)
        audio.playEffect(kStirSound, true);
    else if (n == 99)
        audio.stopAllEffects();
}

void CupCake_Level2::recordTouch(eng::Vec2 gl) {
    // The world point comes first because both conversions below start from it. A missing prop
    // leaves its point at the previous value.
    touchPoint = convertToWorldSpace(gl);
    if (bowl) bowlPoint = bowl->convertToNodeSpace(touchPoint);
    if (mixerHead) mixerPoint = mixerHead->convertToNodeSpace(touchPoint);
}

void CupCake_Level2::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    eng::Vec2 gl;
    if (readTouch(touches, gl)) recordTouch(gl);
}

void CupCake_Level2::onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*) {
    eng::Vec2 gl;
    if (!readTouch(touches, gl)) return;
    recordTouch(gl);
    eng::log("Move: X= %f  and  Y=%f", touchPoint.x, touchPoint.y);
    eng::log("temploc loc: X= %f  and  Y=%f", bowlPoint.x, bowlPoint.y);
}
