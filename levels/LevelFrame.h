// The frame every level scene is built on: the common part of init (banner area, house-banner
// layer, design factors, background and its extra sprites, button menu, sound check, start-up
// input and first step, the per-frame pop-up poller, the back key), the menu drawer with home
// and sound, the more-games and next buttons, leaving the level, and the guides and rewards the
// levels share (hint hands, arrow hint, praise voice, sound throttle, celebration particles).
// One class for all levels; what differs is the level's LevelSetup row. A level adds its own
// props and play by overriding the hooks below.
//
// Pop-ups: from the moment a pop-up is added to the level (exit prompt, video offer, loading
// hand-off, more-games page, web poster) until its close signal (RingIndex 20), nothing in the
// level turns input back on: TouchStatus(true) is remembered but not applied, and only the close
// gives input back. A tool the finger holds is let go as the pop-up opens. Once Next has been
// pressed, or the level has started to leave, input stays off for the rest of the visit.
// Main thread only.
#pragma once

#include <vector>

#include "engine/input/EventListener.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/scene/Layer.h"
#include "engine/texture/Sprite.h"
#include "levels/LevelSetup.h"

class LevelFrame : public eng::Layer {
public:
    explicit LevelFrame(const level::LevelSetup& setup);
    ~LevelFrame() override;

    bool init() override;

    // Adding a pop-up is opening it: the held tool is let go and the level's input is held off
    // until the pop-up's close signal.
    using eng::Layer::addChild;
    void addChild(eng::Node* child, int localZ, int tag) override;

    // Input, fed by the touch and key listeners. The level's own play handles the touches.
    virtual void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
    // Any key, while the menu is enabled: the exit prompt.
    virtual void onKeyReleased(eng::KeyCode key, eng::Event* event);

    void addMenuItem();
    void SoundChecking();
    void onSound(eng::Ref* sender);
    void onMenu(eng::Ref* sender);
    void onHome(eng::Ref* sender);
    void onMoreGame(eng::Ref* sender);
    virtual void onNextLevel(eng::Ref* sender);
    // The decorating level's replay: a new visit of that level, no press animation.
    void onReplay(eng::Ref* sender);
    void enableMenu();
    // The one switch for input: the touch listener and the menu together. While a pop-up of the
    // level is open, or once the level is leaving, "on" is remembered and not applied.
    virtual void TouchStatus(bool on);
    // Every frame: a closed pop-up (RingIndex 20) gives touch back (onPopUpClosed).
    virtual void checkSchedule(float dt);
    // Leaves the level when n is the level's own number, once per visit; any other n, or a
    // second call, does nothing.
    virtual void Next_Wait(int n);

    // From a pop-up's opening until its close signal.
    bool isPopUpOpen() const { return popUpOpen; }
    // Next pressed or the level handed off: nothing gives input back any more.
    bool isLeaving() const { return nextPressed || handedOff; }
    // The state the level's own steps last asked TouchStatus for (applied or not).
    bool inputRequested() const { return requestedOn; }

    // Hints, praise and celebration particles.
    // Arms the level's current tool and shows hint hand 1; touch comes back 0.3 s later.
    void HandIndication();
    // The pick-up of an armed tool: click, hint hand 1 stopped and hidden, hint hand 2 shown.
    void ToolTapCommon();
    // The arrow-like hint on `sprite` at `point` (already in screen units): type 1 swings, 2 bobs.
    void ArrowMove(eng::Sprite* sprite, eng::Vec2 point, int rotation, int type);
    // One of nine praise voices, picked at random.
    void onFeedBackSound();
    // The throttled "drop2.mp3": busy for 0.2 s after each play.
    void soapSound(int n);
    void changeSoundVarValue();
    // A celebration effect of `kind` on `node` at `point` (the level's particle table).
    void DelayParticle(int kind, eng::Node* node, eng::Vec2 point);

    const char* typeName() const override { return setup.name; }

    // The frame's nodes and state, read by the level's own play, by tests and by the runner.
    const level::LevelSetup& setup;
    eng::Size visibleSize;
    eng::Vec2 visibleOrigin;
    float scaleX = 1, scaleY = 1, scaleMin = 1;
    float slackY = 0;
    eng::Sprite* background = nullptr;
    eng::Menu* menu = nullptr;
    eng::MenuItemImage* menuButton = nullptr;
    eng::MenuItemImage* soundItem = nullptr;
    eng::MenuItemImage* homeItem = nullptr;
    eng::MenuItemImage* moreGamesItem = nullptr;  // none in the decorating level
    eng::MenuItemImage* nextItem = nullptr;
    eng::MenuItemImage* replayItem = nullptr;     // the decorating level only
    bool drawerOpen = false;
    eng::RefPtr<eng::EventListenerTouchAllAtOnce> touchListener;
    eng::RefPtr<eng::EventListenerKeyboard> keyListener;

    // Built by the level's addSprites (addHintHand); hint hand 1 points at the tool that can be
    // picked up, hint hand 2 at the drop target while a tool is held.
    eng::Sprite* hintHand1 = nullptr;
    eng::Sprite* hintHand2 = nullptr;
    int draggingFlag = 0;
    int soundBusyFlag = 0;
    // The flavour level's hidden sprite whose texture the falling drops take.
    eng::Sprite* dropTexture = nullptr;

protected:
    // What the hint hand points at in the current step: the tool to arm and the hand's spot.
    struct HintTarget {
        eng::Node* tool = nullptr;
        eng::Vec2 handSpot;
    };

    // The level's own play.
    virtual void addSprites() {}
    virtual void ToolEntry() {}
    virtual void DelayTask(int) {}
    virtual HintTarget currentHintTarget() { return {}; }

    // Called as a pop-up opens over the level: end whatever the finger holds as a release away
    // from every target would (tool home, pour or stir stopped, loop sound stopped), keeping
    // what was poured, counted or filled. Must do nothing when nothing is held.
    virtual void releaseHeldTool() {}
    // What a pop-up's close signal does with the level's input; by default TouchStatus(true).
    virtual void onPopUpClosed();
    // Switches what the level's input is made of: the touch listener and the menu. A level
    // with more to switch adds to it here, so the pop-up rule governs that too.
    virtual void switchInput(bool on);

    // A hidden "Indication_Hand.png" at a design point, scaled scaleMin, on the layer.
    eng::Sprite* addHintHand(eng::Vec2 position, float rotation, int z);
    // The hint hand's bob: up 20 scaleY in 0.7 s and back, for ever, from where it stands.
    void runHandBob(eng::Sprite* hand);

private:
    void addBackground();
    eng::RefPtr<eng::MenuItemImage> makeItem(const char* image, level::Point at,
                                             void (LevelFrame::*callback)(eng::Ref*));
    void addFireworks();
    void handOff();

    bool popUpOpen = false;
    bool nextPressed = false;
    bool handedOff = false;
    bool requestedOn = true;
};
