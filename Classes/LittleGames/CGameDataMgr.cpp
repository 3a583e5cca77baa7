/*
 * Loads the tint switch from the user defaults, writes it back on each change, and counts games
 * towards an interstitial ad.
 */
#include "LittleGames/CGameDataMgr.h"

#include "LittleGames/LittleGames_GameData.h"
#include "engine/services/UserDefault.h"
#include "platform/CPlatformDelegate.h"

namespace {

constexpr int kGamesPerInterstitial = 5;

}  // namespace

CGameDataMgr::CGameDataMgr()
    : m_IsChangeBlockColor(engine::UserDefault::getInstance().getBoolForKey(kChangeBlockColorKey, false)) {}

void CGameDataMgr::setIsChangeBlockColor(bool change) {
    m_IsChangeBlockColor = change;
    engine::UserDefault::getInstance().setBoolForKey(kChangeBlockColorKey, change);
}

void CGameDataMgr::doUpdateFullAdCount() {
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    const int count = data->getCountNumber() + 1;
    data->setCountNumber(count);
    // The raised count is saved first: a stored 4 becomes 5 and asks for the ad, as does 9
    // becoming 10.
    if (count % kGamesPerInterstitial == 0) CPlatformDelegate::getInstance()->doShowInterstitialAd();
}
