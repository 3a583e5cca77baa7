// Bodies from shape files: fitted to their images' sprites, and bad files refused with a reason.
#include <fstream>
#include <string>

#include "PhysicsTestSupport.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"

namespace engine {
namespace {

// Wraps the body in the XML header and plist root, so the cases need to spell out only their own
// part.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

// One body named `name` with the given size, anchor and polygons (each "<string>{x,y}</string>...").
std::string oneBody(const std::string& name, const std::string& size, const std::string& anchor,
                    const std::vector<std::string>& polygons) {
    // With no polygons this stays empty and the file gets an empty polygons array, which one of
    // the refused cases relies on.
    std::string list;
    for (const auto& p : polygons) list += "<array>" + p + "</array>";
    return plist("<dict><key>bodies</key><dict><key>" + name + "</key><dict><key>size</key><string>" + size +
                 "</string><key>anchor</key><string>" + anchor + "</string><key>polygons</key><array>" +
                 list + "</array></dict></dict></dict>");
}

// Takes points as raw text, so that malformed ones such as "{1,x}" can be written too.
std::string corners(const std::vector<std::string>& points) {
    std::string out;
    for (const auto& p : points) out += "<string>" + p + "</string>";
    return out;
}

// Has its tip at (50,60), the top middle of a 100x60 image with y pointing up.
const std::string kTriangle = corners({"{0,0}", "{100,0}", "{50,60}"});

class ShapeCacheTest : public PhysicsTest {
protected:
    // Points resource lookup at the writable folder, so files made by write() are found by bare
    // name, and diverts log lines into logLines_ for logged() to search.
    void SetUp() override {
        PhysicsTest::SetUp();
        setResourceRoot(writablePath());
        previousSink_ = setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override {
        // The installed sink captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        setLogSink(previousSink_);
        PhysicsTest::TearDown();
    }
    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its name is returned. An existing file of that name is overwritten.
        std::ofstream(writablePath() + name, std::ios::binary) << text;
        return name;
    }
    // Matches a part of a line, so tests depend on the telling words and not on the whole message.
    bool logged(const std::string& part) const {
        for (const auto& line : logLines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // A reference to the shared cache; the fixture does not create a new one for each test.
    PhysicsShapeCache& cache_ = PhysicsShapeCache::getInstance();
    LogSink previousSink_;
    std::vector<std::string> logLines_;
};

TEST_F(ShapeCacheTest, BodyFitsASpriteOfItsImage) {
    // A 100x60 image; a triangle with its tip at the top middle; a square corner at the bottom left.
    const std::string square = corners({"{0,0}", "{20,0}", "{20,20}", "{0,20}"});
    ASSERT_TRUE(cache_.addShapesWithFile(
        write("shapes.plist", oneBody("wedge", "{100,60}", "{0.5,0.5}", {kTriangle, square}))));
    PhysicsBody* body = cache_.createBodyWithName("wedge");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getShapes().size(), 2u);
    EXPECT_TRUE(body->isDynamic());

    Sprite* sprite =
        Sprite::createWithTexture(Texture2D::createWithData(std::vector<uint8_t>(100 * 60 * 4), 100, 60));
    sprite->setPosition(360.f, 640.f);
    sprite->setPhysicsBody(body);
    // Keeps the sprite at its place once the world's gravity is switched on for the probe ball.
    body->setGravityEnable(false);
    scene_->addChild(sprite);
    step();
    // A probe ball falling straight down meets the triangle's tip at the sprite's top middle.
    world_->setGravity(Vec2(0.f, -1000.f));
    PhysicsBody* probe = PhysicsBody::createCircle(5.f);
    Node* ball = place(probe, Vec2(360.f, 800.f));
    // Done after the isDynamic() check above; a static body cannot be knocked away by the falling
    // ball.
    body->setDynamic(false);
    advance(2.f);
    // The anchor {0.5,0.5} puts the image's centre on the sprite's position, so the tip lies 60 -
    // 30 = 30 above 640. The ball's radius of 5 brings its centre to 675.
    EXPECT_NEAR(ball->getPositionY(), 640.f + 30.f + 5.f, 2.f);
    EXPECT_NEAR(ball->getPositionX(), 360.f, 40.f);
}

TEST_F(ShapeCacheTest, LaterFilesAddBodiesAndReplaceNames) {
    ASSERT_TRUE(
        cache_.addShapesWithFile(write("a.plist", oneBody("one", "{100,60}", "{0.5,0.5}", {kTriangle}))));
    ASSERT_TRUE(cache_.addShapesWithFile(write("b.plist", oneBody("two", "{100,60}", "{0,0}", {kTriangle}))));
    EXPECT_TRUE(cache_.hasBody("one"));
    EXPECT_TRUE(cache_.hasBody("two"));
    const std::string square = corners({"{0,0}", "{20,0}", "{20,20}", "{0,20}"});
    ASSERT_TRUE(cache_.addShapesWithFile(
        write("c.plist", oneBody("one", "{100,60}", "{0.5,0.5}", {kTriangle, square}))));
    RefPtr<PhysicsBody> body = cache_.createBodyWithName("one");
    // The first "one" had a single polygon. Two shapes show that the later file replaced it;
    // merging would have given three.
    EXPECT_EQ(body->getShapes().size(), 2u);
}

TEST_F(ShapeCacheTest, UnknownNameGivesNullAndALogLine) {
    // The log line must contain the name asked for, so that a missing body can be traced.
    EXPECT_EQ(cache_.createBodyWithName("obstacle_99"), nullptr);
    EXPECT_TRUE(logged("obstacle_99"));
}

TEST_F(ShapeCacheTest, BadFilesAreRefusedWholeWithAReason) {
    const std::string square = corners({"{0,0}", "{20,0}", "{20,20}", "{0,20}"});
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // Each reason is a fragment expected in the log. Polygons and corners are numbered from 0: in
    // "bad corner" the valid square is polygon 0 and "{1,x}" is corner 1 of polygon 1. The star
    // turns the same way at all five corners, so comparing the signs of the turns would not catch
    // it; it has to be refused for going round twice. The flat one has no turn to either side at
    // its middle corner.
    const Case cases[] = {
        {"not a plist", "this is not xml <", "no 'bodies'"},
        {"no bodies", plist("<dict><key>other</key><dict/></dict>"), "no 'bodies'"},
        {"empty bodies", plist("<dict><key>bodies</key><dict/></dict>"), "1 to"},
        {"body not a dict",
         plist("<dict><key>bodies</key><dict><key>x</key><string>1</string></dict></dict>"),
         "body 'x' is not a dict"},
        {"zero size", oneBody("x", "{0,60}", "{0.5,0.5}", {kTriangle}), "size"},
        {"no size", oneBody("x", "nonsense", "{0.5,0.5}", {kTriangle}), "size"},
        {"anchor outside", oneBody("x", "{100,60}", "{1.5,0.5}", {kTriangle}), "anchor"},
        {"no polygons", oneBody("x", "{100,60}", "{0.5,0.5}", {}), "polygons"},
        {"two corners", oneBody("x", "{100,60}", "{0.5,0.5}", {corners({"{0,0}", "{1,1}"})}), "polygon 0"},
        {"bad corner", oneBody("x", "{100,60}", "{0.5,0.5}", {square, corners({"{0,0}", "{1,x}", "{2,2}"})}),
         "polygon 1 corner 1"},
        {"non-finite corner", oneBody("x", "{100,60}", "{0.5,0.5}", {corners({"{0,0}", "{nan,1}", "{2,2}"})}),
         "corner 1"},
        {"huge corner", oneBody("x", "{100,60}", "{0.5,0.5}", {corners({"{0,0}", "{1e30,1}", "{2,2}"})}),
         "corner 1"},
        {"concave",
         oneBody("x", "{100,60}", "{0.5,0.5}", {corners({"{0,0}", "{10,0}", "{5,1}", "{10,10}", "{0,10}"})}),
         "convex"},
        {"flat", oneBody("x", "{100,60}", "{0.5,0.5}", {corners({"{0,0}", "{10,0}", "{20,0}"})}), "convex"},
        {"star winding twice",
         oneBody("x", "{100,60}", "{0.5,0.5}", {corners({"{0,10}", "{6,-8}", "{-9,3}", "{9,3}", "{-6,-8}"})}),
         "convex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a reason logged for an earlier case could satisfy this one.
        logLines_.clear();
        EXPECT_FALSE(cache_.addShapesWithFile(write("bad.plist", c.text)));
        EXPECT_TRUE(logged(c.reason)) << (logLines_.empty() ? "" : logLines_.back());
        // Nothing of a refused file may stay behind, even when a valid polygon came before the bad
        // one.
        EXPECT_FALSE(cache_.hasBody("x"));
    }
    // This name is never written, so the lookup itself has to fail and say so.
    EXPECT_FALSE(cache_.addShapesWithFile("missing.plist"));
    EXPECT_TRUE(logged("not found"));
}

TEST_F(ShapeCacheTest, BadShapesFromCodeAreRefused) {
    EXPECT_EQ(PhysicsBody::createCircle(0.f), nullptr);
    // Comparisons with NaN are false, so a plain check for a radius <= 0 would let it through.
    EXPECT_EQ(PhysicsBody::createCircle(std::nanf("")), nullptr);
    EXPECT_EQ(PhysicsBody::createBox(Size(0.f, 10.f)), nullptr);
    EXPECT_EQ(PhysicsBody::createPolygon({{0.f, 0.f}, {1.f, 1.f}}), nullptr);
    // Unlike the shapes above this one is valid: corners may be given in either winding order.
    EXPECT_NE(PhysicsBody::createPolygon({{0.f, 0.f}, {10.f, 10.f}, {10.f, 0.f}}), nullptr);  // clockwise
}

}  // namespace
}  // namespace engine
