#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/EventListener.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CharMapLabel.h"
#include "song/SongManager.h"
#include "song/SongNoteModel.h"

// A tile's kind, also the kind of a row.
enum BLOCK_TYPE {
    BLOCK_NOTE = 0,
    BLOCK_GOLD = 1,
    BLOCK_DIAMOND = 2,
    BLOCK_START = 3,
    BLOCK_ERROR = 4,
    BLOCK_ARCADE = 5,
};

// The flash at the top of a long tile's hold bar when an accompaniment note sounds.
class BlockSpot : public engine::Sprite {
public:
    ENGINE_CREATE_FUNC(BlockSpot)

    virtual SongNoteModel* getNote() const { return note.get(); }
    virtual void setNote(SongNoteModel* value) { note = value; }

    bool init() override;
    void startSpot();
    void changeTheme();
    void afterSpoted(engine::Node* node);

private:
    engine::RefPtr<SongNoteModel> note;
    engine::Sprite* innerSpot = nullptr;
    engine::Sprite* outerSpot = nullptr;
};

// One tile. It draws itself from the current theme, listens for its own touch once armed, asks its
// field through the touch check before a press, plays its notes, runs a long tile's hold and
// reports the start and (once) the end of its touch.
//
// The notes are held by counted references: the copied second note of a half pair belongs to its
// tile alone, and rests handed out by the feed to the accompaniment list.
class BlockNode : public engine::Sprite {
public:
    using TouchCallback = std::function<void(engine::Ref* tile)>;
    using TouchCheckCallback = std::function<bool(engine::Ref* tile)>;

    // A note tile (or arcade tile) for `note` and its accompaniment; null when init fails.
    static BlockNode* create(SongNoteModel* note, const SongManager::NoteList& secondNotes, BLOCK_TYPE type);
    // A one-unit tile without notes: start, error, gold and diamond tiles.
    static BlockNode* create(BLOCK_TYPE type);

    BlockNode();
    ~BlockNode() override;

    virtual SongNoteModel* getMainNote() const { return mainNote.get(); }
    virtual void setMainNote(SongNoteModel* value) { mainNote = value; }
    virtual SongManager::NoteList getSecondNotes() const { return secondNotes; }
    virtual void setSecondNotes(SongManager::NoteList value) { secondNotes = std::move(value); }
    virtual bool getIsLongTile() const { return isLongTile; }
    virtual void setIsLongTile(bool value) { isLongTile = value; }
    virtual int getRowIndex() const { return rowIndex; }
    virtual void setRowIndex(int value) { rowIndex = value; }
    virtual int getColIndex() const { return colIndex; }
    virtual void setColIndex(int value) { colIndex = value; }
    virtual int getColNum() const { return colNum; }
    virtual void setColNum(int value) { colNum = value; }
    virtual bool getIsPlayed() const { return isPlayed; }
    virtual void setIsPlayed(bool value) { isPlayed = value; }
    virtual bool getIsStartBlock() const { return isStartBlock; }
    virtual void setIsStartBlock(bool value) { isStartBlock = value; }
    virtual bool getIsLastBlock() const { return isLastBlock; }
    virtual void setIsLastBlock(bool value) { isLastBlock = value; }
    virtual int getScore() const { return score; }
    virtual void setScore(int value) { score = value; }
    virtual int getBlockIndex() const { return blockIndex; }
    virtual void setBlockIndex(int value) { blockIndex = value; }
    virtual BLOCK_TYPE getBlockType() const { return blockType; }
    virtual void setBlockType(BLOCK_TYPE value) { blockType = value; }
    virtual BlockNode* getAssociateBlock() const { return associateBlock.get(); }
    virtual void setAssociateBlock(BlockNode* value) { associateBlock = value; }
    virtual bool getIsHalfBlock() const { return isHalfBlock; }
    virtual void setIsHalfBlock(bool value) { isHalfBlock = value; }
    virtual int getTilesCount() const { return tilesCount; }
    virtual void setTilesCount(int value) { tilesCount = value; }
    virtual bool getHasIceFrozen() const { return hasIceFrozen; }
    virtual void setHasIceFrozen(bool value) { hasIceFrozen = value; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setOpacity(uint8_t opacity) override;
    // A tile keeps its theme's colours.
    void setColor(const engine::Color3B&) override {}

    void setTouchStartCallback(TouchCallback callback) { touchStartCallback = std::move(callback); }
    void setTouchEndCallback(TouchCallback callback) { touchEndCallback = std::move(callback); }
    void setTouchCheckCallback(TouchCheckCallback callback) { touchCheckCallback = std::move(callback); }

    // Starts listening for touches (arming); a tile that listens already is left alone.
    void addListener();
    void removeListener();
    bool isListening() const { return listening_; }

    bool TouchBegin(engine::Touch* touch, engine::Event* event);
    void TouchMoved(engine::Touch* touch, engine::Event* event);
    // Also called without touch and event for a released keyboard lane.
    void TouchEnded(engine::Touch* touch, engine::Event* event);
    void TouchCancelled(engine::Touch* touch, engine::Event* event);
    // The press at a point in the tile's own space; always takes the touch.
    bool TouchBeginImp(const engine::Vec2& point);

    // Marks the tile as the one that resumes a run.
    void enableStartMode();
    void addIceFrozen();
    void brokeIceFrozen();
    void changeTheme();
    void playNote();

    void onLongNoteUpdate(float dt);
    void onStartLoadingAni(float dt);
    void onNotesPreloadNotified(engine::Ref* object);
    void onDelayedPreloadUpdate(float dt);
    void onPlaySecondNote(float dt);

    // Parts the tests and the field look at.
    bool getHoldCompleted() const { return holdCompleted; }
    engine::Sprite* getBaseImage() const { return baseImage; }
    engine::Sprite* getPressedImage() const { return pressedImage; }
    engine::Sprite* getStartIcon() const { return startIcon; }
    engine::Sprite* getLoadingIcon() const { return loadingIcon; }
    engine::Sprite* getHoldTop() const { return holdTop; }
    engine::LayerColor* getHoldBar() const { return holdBar; }
    engine::CharMapLabel* getScoreLabel() const { return scoreLabel; }
    const std::vector<engine::Sprite*>& getSegments() const { return segments; }
    const std::vector<engine::Sprite*>& getSpotMarks() const { return spotMarks; }
    BlockSpot* getSpotFlash() const { return spotFlash; }
    float getHoldTopHeight() const { return holdTopHeight; }

private:
    void buildView();
    void buildShortTile();
    void buildLongTile();
    void buildStartTile();
    void buildFittedBase(const std::string& image);
    // The note and arcade tiles take a press half a unit below and above their own rectangle.
    engine::Rect admissionRect() const;
    void reportEnd();
    void playNextSecondNote();
    void registerListener();
    void unregisterListener();

    engine::RefPtr<SongNoteModel> mainNote;
    SongManager::NoteList secondNotes;
    bool isLongTile = false;
    int rowIndex = 0;
    int colIndex = 0;
    int colNum = 0;
    bool isPlayed = false;
    bool isStartBlock = false;
    bool isLastBlock = false;
    int score = 0;
    int blockIndex = 0;
    BLOCK_TYPE blockType = BLOCK_NOTE;
    engine::RefPtr<BlockNode> associateBlock;
    bool isHalfBlock = false;
    int tilesCount = 1;
    bool hasIceFrozen = false;
    float unitWidth = 0.f;
    float unitHeight = 0.f;
    bool isTouching = false;
    size_t nextSecondNote = 0;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    TouchCallback touchStartCallback;
    TouchCallback touchEndCallback;
    TouchCheckCallback touchCheckCallback;
    engine::Sprite* startIcon = nullptr;
    engine::Sprite* loadingIcon = nullptr;
    bool endReported = false;
    engine::Sprite* holdTop = nullptr;
    float holdTopHeight = 0.f;
    engine::LayerColor* holdBar = nullptr;
    std::vector<engine::Sprite*> segments;
    bool holdCompleted = false;
    engine::CharMapLabel* scoreLabel = nullptr;
    BlockSpot* spotFlash = nullptr;
    std::vector<engine::Sprite*> spotMarks;
    int spotMarkCount = 0;
    int nextSpotMark = 0;
    float fitScaleX = 1.f;
    float fitScaleY = 1.f;
    engine::Sprite* iconImage = nullptr;
    engine::Sprite* pressedImage = nullptr;
    engine::Sprite* baseImage = nullptr;

    // Armed: listens whenever it is on stage (the listener is registered on enter, dropped on exit).
    bool listening_ = false;
    bool loading_ = false;
};
