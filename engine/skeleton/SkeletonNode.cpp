// Skeleton loading, posing by key frames, and drawing. Main thread only.
#include "engine/skeleton/SkeletonNode.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/system/Log.h"
#include "engine/texture/TextureCache.h"

namespace eng {
namespace {

constexpr const char* kTimerKey = "SkeletonNode.update";

// Value of a timeline at time t: the first key's value before it, the last key's after it,
// linear in between. `fallback` when the timeline is empty.
void sample(const std::vector<SkeletonData::Key>& keys, float t, float& a, float& b, float fallbackA,
            float fallbackB) {
    a = fallbackA;
    b = fallbackB;
    if (keys.empty()) return;
    // These two exits also cover a single key and leave t strictly between the first and last
    // times, so the loop finds a segment with a key before it.
    if (t <= keys.front().time) { a = keys.front().a; b = keys.front().b; return; }
    if (t >= keys.back().time) { a = keys.back().a; b = keys.back().b; return; }
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key at or after t. With keys at 0 (a = 0) and 2 (a = 10), t = 0.5
        // gives f = 0.25 and a = 2.5.
        if (t > keys[i].time) continue;
        const auto& k0 = keys[i - 1];
        const auto& k1 = keys[i];
        const float span = k1.time - k0.time;
        // Two inner keys at one time make a jump: with keys at 0, 1, 1 and 2, t = 1 gives the
        // first of the pair, and a moment later the second takes over.
        const float f = span > 0 ? (t - k0.time) / span : 1;
        a = k0.a + (k1.a - k0.a) * f;
        b = k0.b + (k1.b - k0.b) * f;
        return;
    }
}

// Bone space to parent space: translate, then rotate counter-clockwise, then scale.
AffineTransform local(float x, float y, float degrees, float sx, float sy) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(r), s = std::sin(r);
    // A point is scaled first, then turned, then moved: with 90 degrees, sx = 2 and x = 5, y = 0,
    // the point (1, 0) goes to (2, 0), (0, 2) and finally (5, 2).
    return {c * sx, s * sx, -s * sy, c * sy, x, y};
}

// Prefers a file beside ofFile: "hero.png" for "/data/hero/hero.atlas" gives "/data/hero/hero.png"
// if that exists. Otherwise the name comes back unchanged. Absolute names must skip the sibling,
// since joining one to a path replaces the directory.
std::string siblingOrName(const std::string& ofFile, const std::string& name) {
    const auto sibling = std::filesystem::path(ofFile).parent_path() / name;
    std::error_code ec;
    if (!std::filesystem::path(name).is_absolute() && name.find("..") == std::string::npos &&
        std::filesystem::is_regular_file(sibling, ec))
        return sibling.string();
    return name;
}

}  // namespace

RefPtr<SkeletonNode> SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    FileUtils& files = FileUtils::instance();
    const std::string jsonPath = files.fullPathForFilename(jsonFile);
    const std::string atlasPath = files.fullPathForFilename(atlasFile);
    if (jsonPath.empty() || atlasPath.empty()) {
        log("skeleton files not found: %s, %s", jsonFile.c_str(), atlasFile.c_str());
        return nullptr;
    }
    std::string why;
    auto data = SkeletonData::parse(files.getStringFromFile(jsonPath), &why);
    if (!data) {
        log("skeleton file %s is not valid: %s", jsonFile.c_str(), why.c_str());
        return nullptr;
    }
    // The atlas has to be parsed before the texture is loaded, because it names the page image.
    auto atlas = SkeletonAtlas::parse(files.getStringFromFile(atlasPath));
    if (!atlas) {
        log("skeleton atlas %s is not valid", atlasFile.c_str());
        return nullptr;
    }
    Texture* page = TextureCache::instance().addImage(siblingOrName(atlasPath, atlas->page));
    if (!page) return nullptr;  // the cache has logged it
    return createWithData(std::move(*data), std::move(*atlas), page, scale);
}

// A null page is accepted: the bones can still be posed and queried, but nothing is drawn.
RefPtr<SkeletonNode> SkeletonNode::createWithData(SkeletonData data, SkeletonAtlas atlas, Texture* page,
                                                  float scale) {
    auto n = RefPtr<SkeletonNode>::adopt(new SkeletonNode());
    if (!n->init(std::move(data), std::move(atlas), page, scale)) return nullptr;
    return n;
}

bool SkeletonNode::init(SkeletonData data, SkeletonAtlas atlas, Texture* page, float scale) {
    data_ = std::move(data);
    atlas_ = std::move(atlas);
    page_ = page;
    scale_ = scale;
    // Fills world_ at once, so bone transforms can be asked for before the first frame.
    pose();
    return true;
}

bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    // This check keeps animation_ either empty or a key of data_.animations, which the at() calls
    // elsewhere rely on.
    if (track != 0 || !data_.animations.count(name)) {
        log("skeleton: no animation %s on track %d", name.c_str(), track);
        return false;
    }
    animation_ = name;
    loop_ = loop;
    // Setting the animation that is already playing also restarts it, and the pose changes at once
    // rather than on the next frame.
    time_ = 0;
    pose();
    return true;
}

bool SkeletonNode::isAnimationComplete() const {
    if (animation_.empty() || loop_) return false;
    // update() clamps time_ to exactly the duration, so the comparison is reached. An animation of
    // duration 0 is complete as soon as it is set.
    return time_ >= data_.animations.at(animation_).duration;
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    schedule([this](float dt) { update(dt); }, kTimerKey);
}

void SkeletonNode::update(float dt) {
    if (animation_.empty()) return;
    const float duration = data_.animations.at(animation_).duration;
    time_ += dt;
    // Keeps the overshoot so loops don't drift: duration 2, time 1.9 and dt 0.3 give 0.2. Duration
    // 0 is left out because fmod by zero yields NaN.
    if (loop_ && duration > 0) time_ = std::fmod(time_, duration);
    if (!loop_ && time_ > duration) time_ = duration;  // holds the last frame
    pose();
}

// Starts from the setup values on every call, so key offsets never pile up from frame to frame.
// One pass is enough because a parent's index is below its children's.
void SkeletonNode::pose() {
    const SkeletonData::Animation* anim = animation_.empty() ? nullptr : &data_.animations.at(animation_);
    world_.assign(data_.bones.size(), AffineTransform{});
    // The scale enters only at root bones; the others inherit it through their parent.
    const AffineTransform root{scale_, 0, 0, scale_, 0, 0};
    for (size_t i = 0; i < data_.bones.size(); ++i) {
        const auto& b = data_.bones[i];
        float x = b.x, y = b.y, rot = b.rotation, sx = b.scaleX, sy = b.scaleY;
        if (anim) {
            if (auto it = anim->bones.find(static_cast<int>(i)); it != anim->bones.end()) {
                float a, unused, tx, ty, kx, ky;
                // Rotation and translation are added to the setup pose and scale multiplies it,
                // hence the fallbacks 0 and 1 that leave it alone. Setup rotation 30 with key 15
                // gives 45; setup scale 2 with key 0.5 gives 1.
                sample(it->second.rotate, time_, a, unused, 0, 0);
                sample(it->second.translate, time_, tx, ty, 0, 0);
                sample(it->second.scale, time_, kx, ky, 1, 1);
                rot += a;
                x += tx;
                y += ty;
                sx *= kx;
                sy *= ky;
            }
        }
        const AffineTransform l = local(x, y, rot, sx, sy);
        world_[i] = (b.parent >= 0 ? world_[static_cast<size_t>(b.parent)] : root).after(l);
    }
}

std::optional<AffineTransform> SkeletonNode::getBoneTransform(const std::string& bone) const {
    const int i = data_.findBone(bone);
    if (i < 0) return std::nullopt;
    return world_[static_cast<size_t>(i)];
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& world) {
    if (!page_) return;
    for (const auto& slot : data_.slots) {
        auto region = atlas_.regions.find(slot.attachment);
        // A slot with no attachment, or one the atlas lacks, is skipped and the rest are still
        // drawn.
        if (slot.attachment.empty() || region == atlas_.regions.end()) continue;
        const Rect& r = region->second;
        // The image is centred on its bone.
        AffineTransform centre;
        // A 64 x 32 region then spans -32 to 32 and -16 to 16 around the bone.
        centre.tx = -r.size.width / 2;
        centre.ty = -r.size.height / 2;
        QuadCommand q;
        q.texture = page_.get();
        q.texRect = r;
        q.size = r.size;
        // Read from right to left: centre the image, place it by its bone, then by the node.
        q.world = world.after(world_[static_cast<size_t>(slot.bone)]).after(centre);
        q.color = Color4B{255, 255, 255, getOpacity()};
        renderer.drawQuad(q);
    }
}

}  // namespace eng
