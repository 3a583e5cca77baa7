#pragma once

#include <string>

#include "CSingleton.h"

// The colour-row tiles' shared look: the plain and target frame names and the tint switch (on:
// tiles keep their frame and are tinted; off: plain and target tiles show their own frames).
class CGameDataMgr : public CSingleton<CGameDataMgr> {
public:
    static constexpr const char* kChangeBlockColorKey = "m_IsChangeBlockColor";

    CGameDataMgr();

    bool getIsChangeBlockColor() const { return m_IsChangeBlockColor; }
    // Also stored.
    void setIsChangeBlockColor(bool change);
    // Counts a colour-row game; every fifth asks for an interstitial.
    void doUpdateFullAdCount();

    std::string m_tileFrameName = "whiteBlock.png";
    std::string m_targetFrameName = "main_black.png";

private:
    bool m_IsChangeBlockColor = false;
};
