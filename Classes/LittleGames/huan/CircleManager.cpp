/*
 * Grows a chain of rings until it leaves the widened window, mixing random single rings with
 * preset clusters, and recycles rings and items that have sunk too low. createRandomCircles drives
 * this: it asks createNextCircle for one ring at a time, or hands over to createSpecialCircles and
 * buildShape once enough single rings were added. Rings come from ObjectManager, where each fetch
 * first retires old ones and strikes them from the layer's list. That list, the count of single
 * rings and the current colour are shared state. Ring positions are in the layer's space, so
 * window tests add the layer's position.
 */
#include "LittleGames/huan/CircleManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/GameLayer.h"
#include "LittleGames/huan/Items.h"
#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"

namespace {

constexpr float kPi = 3.1415927f;
// Pi less 0.2. Added to kMinAngle it gives angles from 0.1 to about 3.04, so the next ring's
// centre is higher than the last one's and the chain climbs.
constexpr float kAngleSpan = 2.941592650609561f;
constexpr float kMinAngle = 0.1f;
constexpr int kColorEvery = 10;
// Rings this far below the window's bottom edge (share of its height) go back to the pool.
constexpr float kRetireBelow = -0.8f;
// Index of the hub in the ring list of createCirclesShape5. Reordering that list means changing
// this value, the links and the slice of side rings together.
constexpr int kShape5Hub = 7;

engine::Size window() {
    return engine::Director::getInstance()->getWinSize();
}

// Takes back the items of a pool that scrolled below the window, then hands out a free one.
template <typename T, typename Make>
T* poolItem(std::vector<engine::RefPtr<T>>& pool, std::vector<T*>& (Circle::*list)(), Make make) {
    for (auto& held : pool) {
        T* item = held.get();
        if (!item->getIsActive()) continue;
        auto* ring = dynamic_cast<Circle*>(item->getParent());
        if (!ring || !ring->getParent()) continue;
        // Item positions count from the lower edge of the ring's box, hence the radius is taken
        // off. With item y 40, ring y 300, radius 108.5 and layer y -250 the sum is -18.5, so the
        // item is retired; at 0 or above it stays.
        const float y = item->getPositionY() + ring->getPositionY() - ring->getRadius() +
                        ring->getParent()->getPositionY();
        if (y >= 0.f) continue;
        std::vector<T*>& items = (ring->*list)();
        auto at = std::find(items.begin(), items.end(), item);
        // An item its ring does not list is left active and untouched.
        if (at == items.end()) continue;
        items.erase(at);
        item->stopAllActions();
        item->removeFromParent();
        item->setIsActive(false);
        item->setVisible(false);
    }
    // Runs after the retiring pass, so an item freed just now can be handed out at once. Opacity,
    // the active flag and visibility are restored here; place and parent are up to the caller.
    for (auto& held : pool) {
        T* item = held.get();
        if (item->getIsActive()) continue;
        item->setOpacity(255);
        item->setIsActive(true);
        item->setVisible(true);
        return item;
    }
    T* made = make();
    if (!made) return nullptr;
    pool.emplace_back(made);
    return made;
}

}  // namespace

CircleManager* CircleManager::create(engine::Node* layer) {
    return engine::createBy<CircleManager>([layer](CircleManager* manager) {
        manager->layer_ = layer;
        return manager->init();
    });
}

CircleManager::~CircleManager() {
    engine::stopActionsAndTimers(this);
}

bool CircleManager::init() {
    if (!engine::Node::init()) return false;
    initData();
    return true;
}

void CircleManager::initData() {
    // Ascending order matters: isCircleOutScreen takes the last entry as the largest radius.
    // Presets and createHelpNextCircle use indices up to 4 without a range check, so at least five
    // entries must remain.
    radiusTable_ = {108.5f, 131.5f, 148.5f, 168.5f, 189.0f};
    colorTable_ = {{247, 151, 70},  {20, 151, 70}, {247, 151, 170}, {147, 151, 70}, {207, 251, 70},
                   {187, 101, 170}, {47, 191, 20}, {237, 51, 50},   {87, 98, 170},  {149, 152, 202}};
    radiusCount_ = static_cast<int>(radiusTable_.size());
    createCircleColor_ = colorTable_[0];
    createNormalCircleNums_ = 0;
    maxCircleSerialNum_ = 0;
}

// Gives null when layer_ is null or is not a CircleLayer; callers test for that.
CircleLayer* CircleManager::playLayer() const {
    return dynamic_cast<CircleLayer*>(layer_);
}

// Lists the ring for placement tests and attaches it only if it has no parent yet. Without a play
// layer it does nothing.
void CircleManager::registerCircle(Circle* ring) {
    CircleLayer* layer = playLayer();
    if (!layer) return;
    layer->getCircles().push_back(ring);
    if (!ring->getParent()) layer->addChild(ring, 0);
}

// Tries random angles around the previous ring until one leaves enough room, then links, fills and
// registers. Returns null after kMaxPlacementTries failures, with the previous ring left without a
// forward link. A null previous starts a chain with serial number 0 at the window centre.
Circle* CircleManager::createNextCircle(Circle* previous, int radiusIndex, int, int) {
    // A draw of exactly 1 would give index 5 of 5, which lands here and becomes 0.
    if (radiusIndex < 0 || radiusIndex >= radiusCount_) radiusIndex = 0;
    const float r = radiusTable_[radiusIndex];
    for (int attempt = 0; attempt < kMaxPlacementTries; ++attempt) {
        Circle* ring = ObjectManager::getInstance()->getOrCreateCircle(radiusIndex, r);
        ring->setSerialNum(previous ? previous->getSerialNum() + 1 : 0, 0);
        ring->setColor(createCircleColor_);
        ring->setPosition(window().width / 2, window().height / 2);
        if (previous) {
            // A draw of 0.5 gives 0.1 + 1.4708 = 1.5708, straight up. The new ring's start angle
            // is then -1.5708, pointing back down at the point where the two rings touch.
            const float a = kMinAngle + orbitsRandom() * kAngleSpan;
            previous->setNextStartRadian(a);
            ring->setPreStartRadian(a - kPi);
            ring->setPosition(getNextCirclePos(previous, ring));
            // Only the back link is set before the test: canPlaceThisCircle skips connected rings,
            // and the previous one touches this ring with no gap. The forward link waits for
            // success, so a refused ring is never reachable from the chain.
            ring->cononectPre(previous);
        }
        if (!canPlaceThisCircle(ring)) {
            // Drops the back link and frees the ring, so the next attempt can draw it from the
            // pool again rather than create another.
            ring->clearSelfInfo();
            ring->setIsActive(false);
            continue;
        }
        if (previous) {
            previous->cononectNext(ring);
            // The previous ring gets its items only once it has a successor, and a ring that
            // already carries stars is not filled twice.
            if (previous->getStars().empty()) previous->addOthers();
        }
        registerCircle(ring);
        return ring;
    }
    engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames,
                  "Orbits: no room for a ring after %d tries; the chain waits for the next hop",
                  kMaxPlacementTries);
    return nullptr;
}

// Extends the chain from the given ring until its end lies outside the widened window, a cluster
// has been added, or no ring fits. Later calls carry on from whatever ring they are given.
void CircleManager::createRandomCircles(Circle* ring, int) {
    float u = orbitsRandom();
    if (!ring) return;
    // Scales the draw to an index: 0.5 * 5 = 2.5 becomes 2, radius 148.5.
    int k = static_cast<int>(u * radiusCount_);
    while (!isCircleOutScreen(ring)) {
        const int n = createNormalCircleNums_;
        const int s = LittleGames_GameData::getInstance()->getInterValSpecialNum();
        // The zero test must come before the remainder, which would divide by zero. With s = 4 a
        // count of 15 fails and 16 brings a cluster; with s = 10 the first one comes at 20.
        if (n >= kClusterAfter && s != 0 && n % s == 0) {
            createSpecialCircles(ring);
            createNormalCircleNums_ = 0;
            return;
        }
        ring = createNextCircle(ring, k);
        if (!ring) return;
        ring->setColor(createCircleColor_);
        ++createNormalCircleNums_;
        u = orbitsRandom();
        k = static_cast<int>(u * radiusCount_);
    }
}

// Null counts as outside, which ends the loop in createRandomCircles. The window is widened by the
// largest radius, 189, on each side, so rings are built before they scroll into view. Leaving
// sideways counts as well as leaving at the top.
bool CircleManager::isCircleOutScreen(const Circle* ring) const {
    if (!ring) return true;
    const float big = radiusTable_.back();
    engine::Rect box = ring->getBoundingBox();
    if (layer_) {
        box.origin.x += layer_->getPositionX();
        box.origin.y += layer_->getPositionY();
    }
    const engine::Rect screen(-big, -big, window().width + 2 * big, window().height + 2 * big);
    return !box.intersectsRect(screen);
}

engine::Vec2 CircleManager::getNextCirclePos(const Circle* previous, const Circle* ring) const {
    if (!previous) return engine::Vec2(window().width / 2, window().height / 2);
    const float a = previous->getNextStartRadian();
    // The sum of both radii makes the rings touch: 108.5 and 131.5 put the centres 240 apart.
    const float d = previous->getRadius() + ring->getRadius();
    return previous->getPosition() + engine::Vec2(d * std::cos(a), d * std::sin(a));
}

// Measures the gap between ring edges, not centres. Radii 108.5 and 131.5 with centres 280 apart
// leave 40, which is refused; 290 leaves exactly 50, which passes. With fewer than two listed
// rings there is nothing to test beyond the previous one.
bool CircleManager::canPlaceThisCircle(const Circle* ring) const {
    CircleLayer* layer = playLayer();
    if (!layer || layer->getCircles().size() < 2) return true;
    for (Circle* listed : layer->getCircles()) {
        if (ring->testHasConnect(listed) || listed == ring) continue;
        const float gap =
            ring->getPosition().distance(listed->getPosition()) - (ring->getRadius() + listed->getRadius());
        if (gap < kPlacementGap) return false;
    }
    return true;
}

// Picks one of four presets and hangs it straight above the trigger. The presets do not go through
// canPlaceThisCircle.
void CircleManager::createSpecialCircles(Circle* trigger) {
    if (!trigger) return;
    const engine::Vec2 p = trigger->getPosition();
    const float rt = trigger->getRadius();
    // A draw of 0.3 gives 2.2, so case 2; draws from 0.75 up reach the default branch.
    const int j = static_cast<int>(4 * orbitsRandom() + 1);
    Circle* first = nullptr;
    switch (j) {
        case 1:
            // The radius index added here must equal that of the preset's first ring, or the two
            // rings would overlap or leave a gap. The same holds in the other cases.
            first = createCirclesShape1(engine::Vec2(p.x, p.y + rt + radiusTable_[0]));
            break;
        case 2:
            first = createCirclesShape2(engine::Vec2(p.x, p.y + rt + radiusTable_[1]));
            break;
        case 3:
            first = createCirclesShape4(engine::Vec2(p.x, p.y + rt + radiusTable_[3]));
            break;
        default:
            first = createCirclesShape5(engine::Vec2(p.x, p.y + rt + radiusTable_[4]));
            break;
    }
    if (first) trigger->connectMutual(first);
}

// Turns a table of radius indices and offsets into linked rings. The anchor is the point the
// offsets count from, and the links are index pairs into the same table. The result keeps table
// order, which lets callers pick rings by index.
std::vector<Circle*> CircleManager::buildShape(const engine::Vec2& anchor,
                                               const std::vector<ShapeRing>& rings,
                                               const std::vector<std::pair<int, int>>& links,
                                               int unpopulated) {
    std::vector<Circle*> made;
    CircleLayer* layer = playLayer();
    for (const ShapeRing& entry : rings) {
        Circle* ring = ObjectManager::getInstance()->getOrCreateCircle(entry.radiusIndex,
                                                                       radiusTable_[entry.radiusIndex]);
        // Placed before it gets a parent: the next fetch checks attached, active rings by height
        // and could retire this one on a position left from earlier use.
        ring->setPosition(anchor + engine::Vec2(entry.dx, entry.dy));
        if (layer && !ring->getParent()) layer->addChild(ring, 0);
        made.push_back(ring);
    }
    // Linking waits until all rings exist, since a pair may name any index.
    for (const auto& [a, b] : links) made[a]->connectMutual(made[b]);
    for (size_t i = 0; i < made.size(); ++i) {
        // The last ring stays without items: it is the open end, and createNextCircle fills it
        // when it attaches a successor. The unpopulated index is skipped too; -1 matches no ring.
        if (i + 1 < made.size() && static_cast<int>(i) != unpopulated) made[i]->addOthers();
        made[i]->setColor(createCircleColor_);
    }
    if (layer) layer->getCircles().insert(layer->getCircles().end(), made.begin(), made.end());
    return made;
}

// Ring 1 forks into a right branch over 2 to 6 and a left one over 7 to 9. Both meet at 10, and 11
// is the exit. The second offset, 217, is twice the radius 108.5, so the first two rings touch.
Circle* CircleManager::createCirclesShape1(const engine::Vec2& anchor) {
    const auto made = buildShape(
        anchor,
        {{0, 0, 0},
         {0, 0, 217},
         {3, 257.49f, 317.66f},
         {2, 572.49f, 308.48f},
         {1, 761.78f, 510.42f},
         {2, 737.49f, 786.67f},
         {2, 544.5f, 1011},
         {2, -130.51f, 434.65f},
         {4, -204.53f, 762.29f},
         {1, 35.76f, 972.5f},
         {3, 266.67f, 1161.83f},
         {0, 280.94f, 1437.67f}},
        {{0, 1}, {1, 2}, {1, 7}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 10}, {7, 8}, {8, 9}, {9, 10}, {10, 11}},
        -1);
    return made.front();
}

// A single winding path with no fork: each ring links to the next in table order.
Circle* CircleManager::createCirclesShape2(const engine::Vec2& anchor) {
    const auto made = buildShape(
        anchor,
        {{1, 0, 0},
         {4, 41.66f, 316.33f},
         {2, 369.66f, 384.16f},
         {0, 542.81f, 571.66f},
         {1, 587.32f, 805.84f},
         {0, 365.18f, 889.88f},
         {3, 90.66f, 859.17f},
         {2, -176.01f, 692.49f},
         {0, -387.68f, 550.83f},
         {2, -566.01f, 733.56f},
         {3, -705.01f, 1016.31f},
         {1, -787.68f, 1302.5f}},
        {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 11}}, -1);
    return made.front();
}

// Ring 2 forks to 3 and 9; the branches meet again at 14, and 15 is the exit.
Circle* CircleManager::createCirclesShape3(const engine::Vec2& anchor) {
    const auto made = buildShape(anchor,
                                 {{2, 0, 0},
                                  {0, 0, 258.25f},
                                  {4, 267, 390.99f},
                                  {2, 575, 529.99f},
                                  {3, 872.84f, 418.99f},
                                  {4, 1146.16f, 649.7f},
                                  {1, 1009.05f, 938.33f},
                                  {4, 811, 1189.12f},
                                  {0, 549.42f, 1331},
                                  {2, 8, 608.99f},
                                  {0, -246.42f, 573.75f},
                                  {1, -389.41f, 766.42f},
                                  {4, -241.09f, 1051.25f},
                                  {2, 7.92f, 1278.75f},
                                  {3, 288.74f, 1425.83f},
                                  {1, 492.05f, 1647.48f}},
                                 {{0, 1},
                                  {1, 2},
                                  {2, 3},
                                  {2, 9},
                                  {3, 4},
                                  {4, 5},
                                  {5, 6},
                                  {6, 7},
                                  {7, 8},
                                  {8, 14},
                                  {9, 10},
                                  {10, 11},
                                  {11, 12},
                                  {12, 13},
                                  {13, 14},
                                  {14, 15}},
                                 -1);
    return made.front();
}

// Ring 1 splits three ways, to 2, 6 and 8, and all three paths join at 7 before the exit at 11.
// The exit must stay last in the table, as buildShape leaves that entry without items.
Circle* CircleManager::createCirclesShape4(const engine::Vec2& anchor) {
    const auto made = buildShape(anchor,
                                 {{3, 0, 0},
                                  {4, -124.36f, 334.15f},
                                  {0, 168.33f, 289.64f},
                                  {2, 407.98f, 377.65f},
                                  {2, 660.49f, 531.07f},
                                  {4, 546.04f, 846.47f},
                                  {1, 62.19f, 592.85f},
                                  {4, 171.99f, 892.33f},
                                  {1, -441.37f, 374.65f},
                                  {4, -469.88f, 691.81f},
                                  {3, -183.86f, 901.81f},
                                  {4, 90.99f, 1260.5f}},
                                 {{0, 1},
                                  {1, 2},
                                  {1, 6},
                                  {1, 8},
                                  {2, 3},
                                  {3, 4},
                                  {4, 5},
                                  {5, 7},
                                  {6, 7},
                                  {8, 9},
                                  {9, 10},
                                  {10, 7},
                                  {7, 11}},
                                 -1);
    return made.front();
}

// Ring 0 leads to 1 and 4, each with a direct link to the hub and a detour over two more rings.
// The hub's neighbours 1, 4 and 8 stand about 337 from it. That fits a radius of 189 beside their
// 148.5, not the hub's starting 108.5, so the spacing must not be tightened to the starting size.
Circle* CircleManager::createCirclesShape5(const engine::Vec2& anchor) {
    std::vector<Circle*> made = buildShape(
        anchor,
        {{4, 0, 0},
         {2, 165, 292.99f},
         {2, 400, 472.99f},
         {2, 294, 750},
         {2, -165, 292.99f},
         {2, -400, 472.99f},
         {2, -294, 750},
         {0, 0, 584.99f},
         {2, 0, 922},
         {0, 0, 1176.56f}},
        {{0, 1}, {0, 4}, {1, 7}, {1, 2}, {2, 3}, {3, 7}, {4, 7}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}},
        kShape5Hub);
    // Copies rings 1 to 6, the ones around the hub; the end index 7 is excluded.
    std::vector<Circle*> sides(made.begin() + 1, made.begin() + 7);
    for (size_t i = sides.size() - 1; i > 0; --i) {
        const size_t j = static_cast<size_t>(orbitsRandom() * static_cast<float>(i + 1));
        // Shuffles from the back. For i = 5 a draw of 0.5 swaps with 3; a draw of 1 would give 6,
        // past the end, so it is capped at i.
        std::swap(sides[i], sides[std::min(j, i)]);
    }
    Circle* hub = made[kShape5Hub];
    for (size_t i = 0; i < sides.size(); ++i) {
        // The first four rings in shuffled order get one power item each. The other two get 0 to 2
        // for draws below 1: 0.9 * 3 = 2.7 becomes 2. That makes 4 to 8 in total.
        const int count = i < 4 ? 1 : static_cast<int>(3 * orbitsRandom());
        for (int n = 0; n < count; ++n) {
            sides[i]->addPowerSprite(true);
            sides[i]->setToBigCircle(hub);
        }
    }
    if (CircleLayer* layer = playLayer()) {
        // The background appears only when the play layer sits in a GameLayer that has an item
        // layer.
        if (auto* scene = dynamic_cast<GameLayer*>(layer->getParent())) {
            if (ItemLayer* items = scene->getItemLayer()) items->showPowerBg();
        }
    }
    return made.front();
}

void CircleManager::updateCirclesColor(Circle* ring) {
    const int s = ring->getSerialNum();
    // Only serial numbers divisible by 10 change the colour; negative ones are ignored.
    if (s < 0 || s % kColorEvery != 0) return;
    // Serial 30 takes entry 3. From 90 on the index is held at 9, the last of the ten colours.
    createCircleColor_ = colorTable_[std::min(s / kColorEvery, static_cast<int>(colorTable_.size()) - 1)];
    updateNextCircleColor(ring);
}

void CircleManager::updateNextCircleColor(Circle* ring) {
    // Depth first through next links; a chain is acyclic, a guard keeps a bad link from looping.
    std::vector<std::pair<Circle*, int>> stack;
    // Pushed in reverse so that the first link is popped first. The starting ring itself is not
    // recoloured.
    for (auto it = ring->getNextCircles().rbegin(); it != ring->getNextCircles().rend(); ++it)
        stack.emplace_back(*it, 0);
    size_t visits = 0;
    // Where branches join, rings after the join are visited once per path. Those repeats count
    // towards the limit but only set the same colour again.
    while (!stack.empty() && visits++ < 100000) {
        Circle* next = stack.back().first;
        stack.pop_back();
        next->setColor(createCircleColor_);
        for (auto it = next->getNextCircles().rbegin(); it != next->getNextCircles().rend(); ++it)
            stack.emplace_back(*it, 0);
    }
}

// Adds a fixed ring of the largest radius straight above the given one, with no random draw and no
// placement test, so the layout is the same each time.
void CircleManager::createHelpNextCircle(Circle* ring) {
    if (!ring) return;
    Circle* next = ObjectManager::getInstance()->getOrCreateCircle(4, radiusTable_[4]);
    next->setPosition(ring->getPosition() + engine::Vec2(0, ring->getRadius() + radiusTable_[4]));
    // Both switches are off before the rings are linked and the new one is registered.
    next->setCanUpdateSolidCicle(false);
    next->setCanCreateOtherConnectCircle(false);
    ring->connectMutual(next);
    next->setColor(createCircleColor_);
    registerCircle(next);
    next->addStar(false, 5, 2.3038347f);
    next->addFixEnemy(false, 1, 0.f);
}

Enemy* CircleManager::getOrCreateEnemy() {
    return poolItem<Enemy>(enemyPool_, &Circle::getEnemies, [] { return Enemy::create(ENEMY_FIX); });
}

GadSprite* CircleManager::getOrCreateGadSprite() {
    return poolItem<GadSprite>(shieldPool_, &Circle::getShields,
                               [] { return engine::createInstance<GadSprite>(); });
}

PowerSprite* CircleManager::getOrCreatePowerSprite() {
    return poolItem<PowerSprite>(powerPool_, &Circle::getPowers,
                                 [] { return engine::createInstance<PowerSprite>(); });
}

AwardStar* CircleManager::getOrCreateStar() {
    return poolItem<AwardStar>(starPool_, &Circle::getStars,
                               [] { return engine::createInstance<AwardStar>(); });
}

// Uses the same range as createNextCircle, but only returns an angle and changes no ring.
float CircleManager::getNextRadian() const {
    return kMinAngle + orbitsRandom() * kAngleSpan;
}

// Returns an index into the radius table, not a radius: 0.5 gives 2.
int CircleManager::getNextCircleRandius() const {
    return static_cast<int>(orbitsRandom() * radiusCount_);
}

Circle* CircleManager::getLastNextCircle(Circle* ring) const {
    return Circle::getLastNextCircle(ring);
}

// ---- ObjectManager

ObjectManager* ObjectManager::_instance = nullptr;

// Created on first use. The registered reset deletes the pool holder and clears the pointer, so a
// later call builds a new one and registers again. Pointers from before a reset must not be kept.
ObjectManager* ObjectManager::getInstance() {
    if (!_instance) {
        _instance = new ObjectManager();
        engine::ResetRegistry::add("ObjectManager", [] {
            delete _instance;
            _instance = nullptr;
        });
    }
    return _instance;
}

// Retires rings first, then reuses the first free one, and creates a ring only if none is free. A
// reused ring keeps its old position, so the caller has to place it.
Circle* ObjectManager::getOrCreateCircle(int radiusIndex, float radius) {
    const float h = engine::Director::getInstance()->getWinSize().height;
    for (auto& held : pool_) {
        Circle* ring = held.get();
        if (!ring->getIsActive()) continue;
        auto* layer = dynamic_cast<CircleLayer*>(ring->getParent());
        if (!layer) continue;
        // In a window 1000 high the limit is -800: ring y 1200 with layer y -2100 gives -900 and
        // is retired. Rings without a CircleLayer as parent were skipped above.
        if (ring->getPositionY() + layer->getPositionY() >= kRetireBelow * h) continue;
        auto& list = layer->getCircles();
        // Struck from the list while the layer is still known; otherwise placement tests would go
        // on measuring against a recycled ring.
        list.erase(std::remove(list.begin(), list.end(), ring), list.end());
        ring->clearSelfInfo();
        ring->removeFromParent();
        ring->setIsActive(false);
        ring->setVisible(false);
        ring->stopAllActions();
    }
    for (auto& held : pool_) {
        Circle* ring = held.get();
        if (ring->getIsActive()) continue;
        // A free ring may have been built with another radius, so its size is set anew before it
        // is handed out.
        ring->updateRadius(radiusIndex, radius);
        ring->setOpacity(255);
        ring->setIsActive(true);
        ring->setVisible(true);
        if (ring->getSolidCircle()) ring->getSolidCircle()->scheduleUpdate();
        return ring;
    }
    Circle* ring = Circle::create(radiusIndex, radius);
    pool_.emplace_back(ring);
    return ring;
}

// Frees every ring, whatever its position or state, but keeps the objects for reuse. The layer's
// ring list is not touched.
void ObjectManager::removeCircleParent() {
    for (auto& held : pool_) {
        Circle* ring = held.get();
        ring->clearSelfInfo();
        ring->setIsActive(false);
        if (ring->getParent()) ring->removeFromParent();
    }
}
