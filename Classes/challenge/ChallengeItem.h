#pragma once

#include <functional>

#include "LikeButton.h"
#include "MySprite.h"
#include "challenge/ChallengeModel.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"

// One card of the challenge list: icon, localized name, like toggle and "new" badge. A tap runs
// the select callback; the card lets touches through so the list still scrolls.
class ChallengeItem : public MySprite {
public:
    using SelectCallback = std::function<void(ChallengeItem* card, ChallengeModel* model)>;
    static constexpr const char* kBackground = "img/challenge_item_bg.png";

    // Null when the background cannot be loaded.
    static ChallengeItem* create(ChallengeModel* model);
    ChallengeItem();
    ~ChallengeItem() override;

    bool init() override;

    virtual ChallengeModel* getChallengeModel() const { return challengeModel; }
    virtual void setChallengeModel(ChallengeModel* model) { challengeModel = model; }
    void setChallengeSelectCallback(SelectCallback callback) { selectCallback = std::move(callback); }

    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Sprite* getIconSprite() const { return iconSprite; }
    LikeButton* getLikeButton() const { return likeButton; }
    engine::Sprite* getNewSprite() const { return newSprite; }

private:
    void initView();
    void onLikeUpdated(bool liked);
    void onLanguageNotified();

    ChallengeModel* challengeModel = nullptr;  // the catalogue owns it
    SelectCallback selectCallback;
    engine::Label* nameLabel = nullptr;    // owned by the node tree
    engine::Sprite* iconSprite = nullptr;  // owned by the node tree
    LikeButton* likeButton = nullptr;      // owned by the node tree
    engine::Sprite* newSprite = nullptr;   // owned by the node tree
};
