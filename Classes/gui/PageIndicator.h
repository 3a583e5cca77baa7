#pragma once

#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

// A row of page dots DotDistance apart from the node's origin, one of them selected.
// It holds at most kMaxDots dots: a larger count is cut to that (logged).
class PageIndicator : public engine::Node {
public:
    static constexpr int kMaxDots = 101;

    // Null when the set-up fails.
    static PageIndicator* create(int totalCount, const std::string& selectDotFile,
                                 const std::string& unselectDotFile, float dotDistance);

    bool init() override;
    void initView();
    // Empties the dot slots.
    void initData();

    // Clamped to the dots (0 without dots); the previous dot is deselected.
    virtual void setCurrentIndex(int index);
    virtual int getCurrentIndex() const { return CurrentIndex; }
    // Rebuilds n dots with the first selected.
    void updateTotalCount(int count);
    // Stored only; the dots are rebuilt by updateTotalCount.
    virtual void setTotalCount(int count);
    virtual int getTotalCount() const { return TotalCount; }
    virtual float getDotDistance() const { return DotDistance; }
    virtual void setDotDistance(float distance) { DotDistance = distance; }
    virtual const std::string& getUnselectDotFile() const { return UnselectDotFile; }
    virtual void setUnselectDotFile(const std::string& file) { UnselectDotFile = file; }
    virtual const std::string& getSelectDotFile() const { return SelectDotFile; }
    virtual void setSelectDotFile(const std::string& file) { SelectDotFile = file; }

    // The cached frame, else the file's, else an empty one.
    engine::SpriteFrame* getSpriteFrame(const std::string& name) const;
    // The dot in slot `index`, or null.
    engine::Sprite* getDot(int index) const;

protected:
    static int capped(int count);

    int TotalCount = 0;
    int CurrentIndex = 0;
    float DotDistance = 0.f;
    std::string UnselectDotFile;
    std::string SelectDotFile;
    std::array<engine::RefPtr<engine::Sprite>, kMaxDots> m_dots;
};
