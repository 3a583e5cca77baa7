/*
 * Runs the tray: deals pieces into slots, lets the player drag one and offers it to the board on
 * release. A touch selects the piece of the slot under it, moves shift that piece, and the release
 * either empties the slot or sends the piece back to rest. selected_, isSelSellMoving and
 * isDealMoving_ together keep a new touch out while a piece is held or in motion. A new deal is
 * made only when all slots are empty, and it is checked against the board before it stands.
 */
#include "LittleGames/TenTen/TouchBoard.h"

#include <algorithm>
#include <cstdlib>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/TenTen/GameBoard.h"
#include "LittleGames/TenTen/TenTenGameLayer.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace {

constexpr const char* kAppearSound = "audio/1010/appear.mp3";
constexpr const char* kReturnSound = "audio/1010/put1.mp3";
constexpr const char* kDealEndKey = "moveEnd_callBack";
constexpr int kFirstDealKinds = 19;
constexpr float kHugeChance = 0.9736842f;  // above it: the 3x3 block
constexpr float kCornerChance = 0.9f;      // above it: one of the big corners
constexpr int kHugeKind = 18;
constexpr int kFirstCorner = 14;
constexpr int kCorners = 4;
constexpr int kSmallKinds = 14;
constexpr int kWideBlock = 19;
constexpr float kDealEaseRate = 0.3f;
constexpr int kPickedZOrder = 2;

// rand() scaled to [0, 1] in single precision, where the largest draws round up to 1.
float unitDraw() {
    return static_cast<float>(std::rand()) * (1.f / 2147483648.f);
}

}  // namespace

TouchBoard* TouchBoard::create(const engine::Size& size) {
    return engine::createBy<TouchBoard>([&](TouchBoard* tray) { return tray->init(size); });
}

bool TouchBoard::init(const engine::Size& size) {
    if (!engine::Node::init()) return false;
    // The listener only stores callbacks, but initData must precede initView, which lays the slots
    // out from the content size and slotCount_.
    initListener();
    initData(size);
    initView();
    return true;
}

void TouchBoard::initData(const engine::Size& size) {
    setContentSize(size);
    slotCount_ = kSlotCount;
    isSelSellMoving = false;
    isDealMoving_ = false;
    lift_ = engine::Vec2(0, kLift * size.height);
}

void TouchBoard::initListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        TenTenGameLayer* game = layer();
        if (game && game->getGameBoard() && game->getGameBoard()->getIsPopingFlash()) return false;
        // Refusing here keeps a second finger from taking another piece and keeps a piece from
        // being grabbed halfway through its slide.
        if (isDealMoving_ || isSelSellMoving || selected_) return false;
        const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
        if (!insideTray(at)) return false;
        setSelectCell(at);
        // The touch is claimed even when the slot under it is empty; onTouchMoved can then pick up
        // a piece once the finger slides over a filled slot.
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        if (selected_) {
            // Adds the finger's step instead of jumping to the finger, so the piece keeps the gap
            // that lifts it clear of the fingertip.
            selected_->setPosition(selected_->getPosition() + touch->getLocation() -
                                   touch->getPreviousLocation());
            return;
        }
        const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
        if (insideTray(at)) setSelectCell(at);
    };
    auto release = [this](engine::Touch* touch, engine::Event*) {
        if (selected_) placeCell(touch->getLocation());
    };
    listener->onTouchEnded = release;
    // A cancelled touch is treated as a drop. Otherwise selected_ would stay set and onTouchBegan
    // would refuse every later touch.
    listener->onTouchCancelled = release;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool TouchBoard::insideTray(const engine::Vec2& point) const {
    const engine::Size size = getContentSize();
    return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}

// Null until the tray has been added to its game layer, so callers test the result.
TenTenGameLayer* TouchBoard::layer() const {
    return dynamic_cast<TenTenGameLayer*>(getParent());
}

void TouchBoard::initView() {
    const engine::Size size = getContentSize();
    const float margin = kMargin * size.width;
    // Needs at least two slots, since the free width is shared among the gaps between them.
    const float spacing = (size.width - 2 * margin) / (slotCount_ - 1);
    const float y = kRestY * size.height;
    slots_.assign(static_cast<size_t>(slotCount_), nullptr);
    fileNums_.assign(static_cast<size_t>(slotCount_), -1);
    lastKinds_.assign(static_cast<size_t>(slotCount_), 0);
    for (int i = 0; i < slotCount_; ++i) {
        // The opening deal draws evenly from kinds 0 to 18 and, unlike createNextCells, sets no
        // limit on large pieces and makes no fit test; the tray has no parent yet through which to
        // reach a board.
        const int kind = static_cast<int>(unitDraw() * kFirstDealKinds);
        const engine::Vec2 rest(margin + i * spacing, y);
        // A slot's touch area ends halfway to the next piece. With a margin of 100 and a spacing
        // of 200, pieces rest at 100, 300 and 500 and the edges fall at 200, 400 and 600.
        slotPlaces_[i] = SlotPlace{margin + i * spacing + spacing / 2, rest};
        lastKinds_[static_cast<size_t>(i)] = kind;
        Cell* piece = Cell::create(kind, false);
        if (!piece) continue;
        piece->setPosition(rest);
        piece->setScale(kRestScale);
        piece->setTag(i);
        addChild(piece);
        slots_[static_cast<size_t>(i)] = piece;
        fileNums_[static_cast<size_t>(i)] = piece->getFileNum();
    }
}

bool TouchBoard::isLargeKind(int kind) {
    return (kind >= kFirstCorner && kind <= kHugeKind) || kind == 23;
}

// One draw picks the band and later ones the kind within it: about 2.6% for kind 18, 7.4% for the
// corners 14 to 17, and the remaining 90% spread over kinds 0 to 13. For example, u1 = 0.95 and u2
// = 0.6 give 14 + 2 = 16. Kind 19 comes up only when u2 has rounded up to exactly 1.
int TouchBoard::getNextCellKind() const {
    const float u1 = unitDraw();
    if (u1 > kHugeChance) return kHugeKind;
    const float u2 = unitDraw();
    if (u1 > kCornerChance) return kFirstCorner + static_cast<int>(u2 * kCorners);
    const float u3 = unitDraw();
    return u2 < 1.f ? static_cast<int>(u3 * kSmallKinds) : kWideBlock;
}

// firstSingle forces kind 0 into the first slot and allSingle into all of them. The call does
// nothing while a piece is left in the tray, so callers that want a fresh deal must empty the
// slots first.
void TouchBoard::createNextCells(bool firstSingle, bool allSingle) {
    if (slots_.empty()) return;
    for (Cell* piece : slots_)
        if (piece) return;
    CMusicManager::getInstance()->playEffect(kAppearSound);
    for (int i = 0; i < slotCount_; ++i) {
        auto draw = [&] { return (i == 0 && firstSingle) || allSingle ? 0 : getNextCellKind(); };
        int kind = draw();
        if (isLargeKind(kind)) {
            // Counts large pieces in the previous deal and in the slots already filled in this
            // one. A large kind stays only when the count is zero, so a deal holds at most one and
            // none follows a deal that had one.
            auto largeSoFar = [&] {
                int n = static_cast<int>(std::count_if(lastKinds_.begin(), lastKinds_.end(), isLargeKind));
                for (int j = 0; j < i; ++j)
                    if (slots_[static_cast<size_t>(j)] &&
                        isLargeKind(slots_[static_cast<size_t>(j)]->getType()))
                        ++n;
                return n;
            };
            while (isLargeKind(kind) && largeSoFar() > 0) kind = draw();
        }
        Cell* piece = Cell::create(kind, false);
        if (!piece) continue;
        const engine::Vec2 rest = slotPlaces_[i].rest;
        addChild(piece);
        // Starts one tray width to the right of its rest place, so the pieces slide in side by
        // side with their spacing kept.
        piece->setPosition(getContentSize().width + rest.x, rest.y);
        piece->runAction(engine::EaseOut::create(engine::MoveTo::create(kDealSeconds, rest), kDealEaseRate));
        piece->setScale(kRestScale);
        piece->setTag(i);
        slots_[static_cast<size_t>(i)] = piece;
        fileNums_[static_cast<size_t>(i)] = piece->getFileNum();
    }
    TenTenGameLayer* game = layer();
    GameBoard* board = game ? game->getGameBoard() : nullptr;
    // When no piece of the deal fits, it is thrown away and dealt again with kind 0 in the first
    // slot. lastKinds_ is written further down, so a discarded deal does not count against large
    // pieces in the next one.
    if (board && !board->testHasLoactionToPlayCells()) {
        for (Cell*& piece : slots_) {
            if (piece) piece->removeFromParent();
            piece = nullptr;
        }
        createNextCells(true, allSingle);
        return;
    }
    // Reached only when something fits, so this warns that the pieces cannot all be placed; it
    // does not end the run.
    if (board && !board->testCanAllCellsPlaced()) game->warnCannotPlace();
    for (int i = 0; i < slotCount_; ++i)
        lastKinds_[static_cast<size_t>(i)] =
            slots_[static_cast<size_t>(i)] ? slots_[static_cast<size_t>(i)]->getType() : 0;
    isDealMoving_ = true;
    // Lasts as long as the slide, so touches open again when the pieces arrive.
    scheduleOnce([this](float dt) { moveEnd_callBack(dt); }, kDealSeconds, kDealEndKey);
}

void TouchBoard::setReviveCell() {
    for (Cell*& piece : slots_) {
        if (piece) piece->removeFromParent();
        piece = nullptr;
    }
    selected_ = nullptr;
    isSelSellMoving = false;
    // allSingle is passed on if the deal has to be repeated, so a revive hands out nothing but
    // kind 0.
    createNextCells(false, true);
}

void TouchBoard::setSelectCell(const engine::Vec2& point) {
    lastTouch_ = point;
    for (int i = 0; i < slotCount_; ++i) {
        // Edges grow from left to right, so the first one beyond the point names the slot; a point
        // exactly on an edge belongs to the next slot. Past the last edge nothing is selected.
        if (slotPlaces_[i].rightEdge <= point.x) continue;
        Cell* piece = slots_[static_cast<size_t>(i)];
        if (!piece) return;
        selected_ = piece;
        piece->setLocalZOrder(kPickedZOrder);
        // Lifts the piece above the finger by lift_ plus half its height: with the finger at y 60,
        // a lift of 80 and a piece 130 high, it goes to 205. It grows to full size over the same
        // time.
        piece->runAction(engine::Sequence::create(
            engine::MoveTo::create(kPickSeconds,
                                   point + lift_ + engine::Vec2(0, piece->getHeightInPixels() / 2)),
            engine::CallFunc::create([this] { selMoveEnd_callBack(this); })));
        piece->runAction(engine::ScaleTo::create(kPickSeconds, 1.f));
        isSelSellMoving = true;
        return;
    }
}

void TouchBoard::placeCell(const engine::Vec2&) {
    Cell* piece = selected_;
    if (!piece) return;
    TenTenGameLayer* game = layer();
    GameBoard* board = game ? game->getGameBoard() : nullptr;
    const int slot = piece->getTag();
    if (board && board->addCell(piece)) {
        // The slot is cleared only if it still holds this very piece, and before the piece leaves
        // the tree, so no slot keeps a pointer to a removed node.
        if (slot >= 0 && slot < slotCount_ && slots_[static_cast<size_t>(slot)] == piece)
            slots_[static_cast<size_t>(slot)] = nullptr;
        selected_ = nullptr;
        // Reset by hand because a quick drop can remove the piece before its pick-up sequence
        // reaches the callback that would do it.
        isSelSellMoving = false;
        piece->removeFromParent();
        return;
    }
    // Ends a pick-up still under way, which would pull against the return, and drops its callback,
    // which would clear isSelSellMoving too early.
    piece->stopAllActions();
    const engine::Vec2 rest = slot >= 0 && slot < slotCount_ ? slotPlaces_[slot].rest : piece->getPosition();
    piece->runAction(
        engine::Sequence::create(engine::MoveTo::create(kPickSeconds, rest),
                                 engine::CallFunc::create([this] { selMoveEnd_callBack(this); })));
    piece->runAction(engine::ScaleTo::create(kPickSeconds, kRestScale));
    piece->setLocalZOrder(0);
    selected_ = nullptr;
    isSelSellMoving = true;
    CMusicManager::getInstance()->playEffect(kReturnSound);
}

void TouchBoard::selMoveEnd_callBack(engine::Ref*) {
    isSelSellMoving = false;
}

void TouchBoard::moveEnd_callBack(float) {
    isDealMoving_ = false;
}

// Takes the kinds as given, with no draw, fit test or slide. A negative entry, or a list shorter
// than the tray, leaves the slot empty: {3, -1} fills only the first.
void TouchBoard::laySlots(const std::vector<int>& kinds) {
    for (int i = 0; i < slotCount_; ++i) {
        Cell*& slot = slots_[static_cast<size_t>(i)];
        if (slot) slot->removeFromParent();
        slot = nullptr;
        const int kind = i < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(i)] : -1;
        if (kind < 0) continue;
        slot = Cell::create(kind, false);
        if (!slot) continue;
        slot->setPosition(slotPlaces_[i].rest);
        slot->setScale(kRestScale);
        slot->setTag(i);
        addChild(slot);
    }
    selected_ = nullptr;
    isSelSellMoving = false;
    isDealMoving_ = false;
}
