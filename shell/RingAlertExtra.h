// The game's modal pop-up layer. What it shows is fixed at creation by AlertIndexEx: 3 social
// links, 51 exit prompt, 52 video offer, 199 loading hand-off (one builder per kind, each in its
// own RingAlertExtra<Kind>.cpp). The buttons are children of the panel, placed in its unscaled
// pixel space and hit-tested after the touch is converted into that space. Every kind draws
// over its whole scene (PopupHandshake::drawOverScene).
//
// Closing raises RingIndex = 20 and removes the pop-up; the opener's per-frame poller then turns
// its own touch back on (PopupHandshake). Main thread only.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/actions/ActionList.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/texture/Sprite.h"

class RingAlertExtra : public eng::Layer {
public:
    // Builds the kind named by AlertIndexEx (set it first); null when the layer cannot init.
    static eng::RefPtr<RingAlertExtra> create();

    RingAlertExtra();
    ~RingAlertExtra() override;

    bool init() override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);

    // The exit prompt's buttons and bump (kind 51); nothing for the other kinds.
    void addMenuItem();
    // Switches the pop-up's own touch listener.
    void TouchStatus(bool on);
    // 1 closes (RingIndex 20, resume, remove); 8-11 open a social link; anything else: nothing.
    void closeRingAlertDelay(int code);
    // The 0.25-s close of kinds 51 and 52: RingIndex 20, AlertIndexEx 0, remove.
    void someDelayToSet();
    // The loading hand-off's single tick.
    void updateLines();

    const char* typeName() const override { return "RingAlertExtra"; }

    // Nodes of the pop-up; the scene graph owns them.
    eng::RefPtr<eng::EventListenerTouchAllAtOnce> touchListener;
    eng::Size visibleSize;
    float scaleX = 1, scaleY = 1, scaleMin = 1;
    eng::Sprite* backdrop = nullptr;
    eng::Sprite* alertSprite = nullptr;
    eng::Sprite* closeButton = nullptr;
    eng::Sprite* actionButton = nullptr;
    eng::Sprite* rateButton = nullptr;
    std::array<eng::Sprite*, 4> linkButtons{};

private:
    // Kind builders and tap handlers, one kind per file.
    void buildSocialLinks();
    void touchSocialLinks(const eng::Vec2& inPanel);
    void buildExitPrompt();
    void addExitPromptButtons();
    void touchExitPrompt(const eng::Vec2& inPanel);
    void buildVideoOffer();
    void touchVideoOffer(const eng::Vec2& inPanel);
    void buildHandOff();
    // The address of a social-link code (8-11), or null.
    static const char* socialLink(int code);

    // Shared by the kinds.
    // One step of a panel animation: scale to (x, y) times a base in `seconds`; x = y = 0 is a
    // plain wait.
    struct ScaleStep {
        float seconds, x, y;
    };
    static eng::ActionList scaleSteps(std::span<const ScaleStep> steps, float base);
    // The panel at the design centre, scaled, added at z 0 after the backdrop.
    void addPanel(const char* image, float scale);
    // A button at a panel pixel position, child of the panel at scale 1.
    eng::Sprite* addPanelButton(const char* image, float x, float y);
    bool hits(const eng::Sprite* button, const eng::Vec2& inPanel) const;
    // The panel grows to 1.1 x and back, then rests (kinds 51 and 52).
    void runBump();
    // Closing buttons of kinds 51 and 52: ignore further taps and leave 0.25 s later.
    void closeAfterDelay();
};
