/*
 * Checks particle systems built from property lists, from configurations made in code and from the
 * packaged effect files. The fixture runs a scene with one layer; a test writes a file to the
 * driver's writable folder, creates a system by that bare name, adds it to the layer and steps the
 * driver, because a system stays dormant until it is in the running scene. Drawing is checked by
 * walking the same scene with a RecordingRenderer. A separate test without the fixture parses
 * strings directly to check the limits of the particle count.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"
#include "tests/engine/progress/RecordingRenderer.h"
#include "tests/engine/texture/TestImages.h"

namespace eng {
namespace {

// A property list with the given <key>value pairs inside its dict.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// Numbers are written as reals, whole counts too: std::to_string turns 150 into 150.000000, so the
// reader has to accept a real where it wants an int.
std::string key(const std::string& k, double v) {
    return "<key>" + k + "</key><real>" + std::to_string(v) + "</real>";
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // The layer member is a raw pointer. The local reference ends with this method, so the layer
    // has to be added to the scene here for it to live on.
    void SetUp() override {
        scene = Scene::create();
        auto l = Layer::create();
        layer = l.get();
        scene->addChild(layer);
        d.runScene(scene);
    }

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the name is returned and create can read it at once.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(d.writablePath() + name) << text;
        return name;
    }

    // Declared before the scene, so it is destroyed after it: the scene reference is released
    // while the driver still exists.
    TestDriver d;
    RefPtr<Scene> scene;
    Layer* layer = nullptr;
};

TEST_F(ParticleSystemTest, readsTheKeysOfItsFile) {
    // The image has to be there before create runs, since the property list names it as its
    // texture. Its width of 8 is checked at the end to show that this image was loaded.
    ASSERT_TRUE(test::writeImage(d.writablePath() + "spark.png", 8, 8));
    write("burst.plist", plist(key("maxParticles", 150) + key("duration", 0.4) + key("particleLifespan", 1.5) +
                               key("particleLifespanVariance", 0.25) + key("angle", 90) + key("angleVariance", 30) +
                               key("speed", 120) + key("gravityy", -300) + key("sourcePositionVariancex", 12) +
                               key("startParticleSize", 20) + key("finishParticleSize", 4) +
                               key("startColorRed", 1) + key("startColorGreen", 0.5) + key("finishColorAlpha", 0) +
                               "<key>blendAdditive</key><integer>1</integer>"
                               "<key>textureFileName</key><string>spark.png</string>"));
    auto p = ParticleSystem::create("burst.plist");
    ASSERT_TRUE(p);
    const ParticleConfig& c = p->getConfig();
    EXPECT_EQ(c.maxParticles, 150);
    EXPECT_FLOAT_EQ(c.duration, 0.4f);
    // The rate is derived, not read from the file: 150 particles over a life of 1.5 seconds make
    // 100 a second.
    EXPECT_FLOAT_EQ(c.emissionRate(), 100);
    EXPECT_FLOAT_EQ(c.lifeVariance, 0.25f);
    EXPECT_FLOAT_EQ(c.angleVariance, 30);
    EXPECT_FLOAT_EQ(c.speed, 120);
    // The file gives only gravityy and sourcePositionVariancex, so the other axis of each vector
    // has to come out as 0.
    EXPECT_EQ(c.gravity, Vec2(0, -300));
    EXPECT_EQ(c.positionVariance, Vec2(12, 0));
    EXPECT_FLOAT_EQ(c.startSize, 20);
    EXPECT_FLOAT_EQ(c.finishSize, 4);
    // Blue and alpha are not in the file and are expected to default to 1.
    EXPECT_EQ(c.startColor, (Color4F{1, 0.5f, 1, 1}));
    EXPECT_FLOAT_EQ(c.finishColor.a, 0);
    EXPECT_TRUE(c.blendAdditive);
    ASSERT_TRUE(p->getTexture());
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 8);
}

TEST_F(ParticleSystemTest, aMissingOrBrokenFileGivesNoSystemAndALogLine) {
    EXPECT_FALSE(ParticleSystem::create("no_such_particles.plist"));
    EXPECT_TRUE(d.logged("no_such_particles.plist"));
    // This file exists and can be opened, so the failure comes from its content, unlike the
    // missing file above.
    write("broken.plist", "<html>not a property list</html>");
    EXPECT_FALSE(ParticleSystem::create("broken.plist"));
    EXPECT_TRUE(d.logged("broken.plist"));
}

TEST_F(ParticleSystemTest, aFiniteSystemStopsEmittingThenRemovesItselfOnceItsLastParticleDies) {
    write("short.plist", plist(key("maxParticles", 20) + key("duration", 0.5) + key("particleLifespan", 1) +
                               key("speed", 50) + key("startParticleSize", 10)));
    auto p = ParticleSystem::create("short.plist");
    ASSERT_TRUE(p);
    layer->addChild(p);
    p->setVisible(false);  // hidden systems keep running
    // Emission ends at 0.5 seconds, and a particle lives for 1 second. At 0.6 even the oldest is
    // alive; the last one, born near 0.5, is gone by about 1.5, so the further second below,
    // reaching 1.6, passes its end.
    d.stepFor(0.6);
    EXPECT_FALSE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), layer);  // still showing its last particles
    d.stepFor(1.0);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(p->referenceCount(), 1);  // only the test holds it now
}

TEST_F(ParticleSystemTest, anEndlessSystemKeepsItsPopulationAtItsMaximum) {
    // A negative duration means no end. The rate is 30 / 0.5 = 60 a second, so births balance
    // deaths at 60 x 0.5 = 30 particles.
    write("stream.plist", plist(key("maxParticles", 30) + key("duration", -1) + key("particleLifespan", 0.5)));
    auto p = ParticleSystem::create("stream.plist");
    d.step(5);
    EXPECT_EQ(p->getParticleCount(), 0u);  // dormant until it runs
    layer->addChild(p);
    d.stepFor(3);
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getParent(), layer);
    // The lower bound leaves room for places that are free between a particle's death and the next
    // birth; the upper bound is strict.
    EXPECT_GE(p->getParticleCount(), 25u);
    EXPECT_LE(p->getParticleCount(), 30u);
}

TEST_F(ParticleSystemTest, theEmitterFrameTurnsWithItsNode) {
    // A stream emitted straight down in its own frame, rotated by +50 degrees on a holder tilted
    // by -50: it falls straight down on screen.
    ParticleConfig c;
    // Ten particles with a life of one second are emitted at 10 a second, so half a second gives
    // about five, enough for the check of more than two.
    c.maxParticles = 10;
    c.life = 1;
    c.angle = 270;
    c.speed = 100;
    c.startSize = c.finishSize = 4;
    auto holder = Node::create();
    holder->setPosition(400, 500);
    holder->setRotation(-50);
    layer->addChild(holder);
    auto p = ParticleSystem::createWithConfig(c, nullptr);
    // The two rotations cancel, -50 + 50 = 0. If only one of them reached the particles, one that
    // had fallen 50 units would be about 38 units (50 x sin 50) off the vertical line through x =
    // 400.
    p->setRotation(50);
    holder->addChild(p);
    d.stepFor(0.5);
    ASSERT_GT(p->getParticleCount(), 2u);

    testing::RecordingRenderer r;
    r.renderFrame(scene);
    ASSERT_EQ(r.triangles.size(), 1u);  // one batch for the whole system
    const auto& t = r.triangles[0];
    // Each particle is a square of two triangles with unshared corners, hence six vertices, and
    // the loop below moves on by six.
    ASSERT_EQ(t.vertices.size(), p->getParticleCount() * 6);
    for (size_t i = 0; i < t.vertices.size(); i += 6) {
        // Centre of the particle's square: between its first and last corner.
        const Vec2 centre((t.vertices[i].x + t.vertices[i + 5].x) / 2, (t.vertices[i].y + t.vertices[i + 5].y) / 2);
        // Vertices are recorded in the batch's own space, so they need its world transform before
        // they can be compared with the holder's position.
        const Vec2 w = t.world.apply(centre);
        EXPECT_NEAR(w.x, 400, 1e-3);
        EXPECT_LT(w.y, 500);
    }
    EXPECT_EQ(t.blend.src, 1u);
    EXPECT_EQ(t.blend.dst, 0x0303u);
}

TEST_F(ParticleSystemTest, setTextureReplacesTheParticleImage) {
    std::vector<uint8_t> rgba(4 * 4 * 4, 255);
    auto dot = Texture::createFromRgba(4, 4, rgba.data());
    ParticleConfig c;
    c.maxParticles = 5;
    c.startSize = 6;
    // Created without an image, so the texture found in the recorded batch can only come from
    // setTexture.
    auto p = ParticleSystem::createWithConfig(c, nullptr);
    p->setTexture(dot);
    layer->addChild(p);
    d.stepFor(0.5);
    testing::RecordingRenderer r;
    r.renderFrame(scene);
    ASSERT_EQ(r.triangles.size(), 1u);
    EXPECT_EQ(r.triangles[0].texture, dot.get());
}

TEST_F(ParticleSystemTest, everyPackagedParticleFileLoadsWithItsTexture) {
    // The finite flag is the expected sign of the duration: true for zero or more, false for a
    // negative, endless one.
    struct File { const char* name; bool finite; };
    const File files[] = {
        {"fW_Yellow.plist", true}, {"fW_0.plist", true}, {"fW_1.plist", true}, {"fW_2.plist", true},
        {"fW_3.plist", true}, {"fW_4.plist", true}, {"giftShopSuccessStars-1.plist", false},
        {"success.plist", true}, {"successParticles.plist", true}, {"successSparkle_small.plist", true},
        {"fallvanilla.plist", true}, {"pourFlour.plist", false}, {"sugar.plist", false},
        {"waterjug.plist", false}, {"backDustyParticles.plist", false}, {"biting.plist", true},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        auto p = ParticleSystem::create(f.name);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->getTexture());
        EXPECT_GT(p->getConfig().emissionRate(), 0);
        EXPECT_EQ(p->getConfig().duration >= 0, f.finite);
        // The layer keeps the system after p goes out of scope, so all 16 systems run together in
        // the step below.
        layer->addChild(p);
    }
    // The bursts (at most a few seconds plus their particles' lives) are gone after a while;
    // the endless ones stay.
    d.stepFor(10);
    // Five of the 16 files are marked endless, so five children have to remain; the other 11 must
    // have removed themselves.
    size_t endless = 0;
    for (const File& f : files) endless += f.finite ? 0 : 1;
    EXPECT_EQ(layer->getChildrenCount(), endless);
}

}  // namespace
}  // namespace eng

// A particle count the file cannot mean (negative, beyond any effect, not a number) is clamped
// before it becomes an int, so a broken file never asks for billions of particles.
TEST(ParticleConfigTest, aParticleCountIsClampedToWhatAnEffectCanHave) {
    // The values sit past different limits: 1e39 is too large even for a float, 2147483648 is one
    // more than a 32-bit int holds, and nan compares false with everything, so it needs an outcome
    // of its own, 0.
    const struct {
        const char* value;
        int count;
    } cases[] = {{"<real>150</real>", 150},        {"<real>-3</real>", 0},
                 {"<real>1e39</real>", eng::ParticleConfig::kMostParticles},
                 {"<integer>2147483648</integer>", eng::ParticleConfig::kMostParticles},
                 {"<real>nan</real>", 0}};
    for (const auto& c : cases) {
        const auto config = eng::ParticleConfig::parse(std::string("<plist><dict><key>maxParticles</key>") + c.value +
                                                       "</dict></plist>");
        // A count out of range is corrected, not refused: parsing still has to give a
        // configuration.
        ASSERT_TRUE(config) << c.value;
        EXPECT_EQ(config->maxParticles, c.count) << c.value;
    }
}
