#pragma once

#include "CSceneEx.h"

// The stick-bridge game (eGameMode 4) in one of its variants, built by its constructor; the
// engine scene's init follows. Until its play is built it shows its name and ends the run on a
// tap.
class CJinGuBang : public CSceneEx {
public:
    static constexpr const char* kGameName = "Stick Bridge";
    static constexpr int kModelCount = 4;

    CJinGuBang();

    // The variant (0..3) every round of the scene uses.
    virtual int getModel() const { return model; }
    virtual void setModel(int value) { model = value; }

private:
    int model = 0;
};
