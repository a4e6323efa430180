// A skeleton-animation node: a skeleton JSON file and a text atlas (formats in README.md next
// to this file) drawn as one quad per slot, posed by one named animation on track 0. Main
// thread only.
//
// - The skeleton's origin is the node's origin (content size 0); `scale` scales the whole
//   skeleton (positions and images) inside the node.
// - setAnimation(0, name, loop) starts the animation from its beginning; it advances on a
//   per-frame timer of the node (dormant until the node runs). Without loop the pose holds the
//   last frame once the duration has passed.
// - Without an animation the skeleton shows its setup pose.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/texture/Texture.h"

namespace eng {

class SkeletonNode : public Node {
public:
    // Null, with a log line, when a file is missing or malformed or the page image does not load.
    static RefPtr<SkeletonNode> create(const std::string& jsonFile, const std::string& atlasFile, float scale);
    static RefPtr<SkeletonNode> createWithData(SkeletonData data, SkeletonAtlas atlas, Texture* page, float scale);
    bool init(SkeletonData data, SkeletonAtlas atlas, Texture* page, float scale);

    // Only track 0 exists; false (nothing changes) for another track or an unknown name.
    bool setAnimation(int track, const std::string& name, bool loop);
    const std::string& getAnimationName() const { return animation_; }
    float getAnimationTime() const { return time_; }
    // True once a non-looping animation has reached its end.
    bool isAnimationComplete() const;

    // Advances the animation by dt seconds (the per-frame timer calls it).
    void update(float dt);

    // A bone's transform from bone space to node space in the current pose; nullopt for an
    // unknown bone.
    std::optional<AffineTransform> getBoneTransform(const std::string& bone) const;

    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* typeName() const override { return "SkeletonNode"; }

private:
    void pose();

    SkeletonData data_;
    SkeletonAtlas atlas_;
    RefPtr<Texture> page_;
    float scale_ = 1;
    std::string animation_;
    bool loop_ = false;
    float time_ = 0;
    std::vector<AffineTransform> world_;  // per bone, node space, for the current time
};

}  // namespace eng
