#pragma once

#include "BaseDialog.h"

// Asked by the home scene's back key: yes ends the application, no closes the dialog.
class QuitGameDialog : public BaseDialog {
public:
    static constexpr const char* kBackground = "img/dialog_tips.png";
    static constexpr const char* kButton = "img/button/relive_dialog_confirm_short.png";
    static constexpr const char* kButtonPressed = "img/button/relive_dialog_confirm_short_pressed.png";
    static constexpr const char* kYesName = "yes";
    static constexpr const char* kNoName = "no";

    QuitGameDialog();
    ~QuitGameDialog() override = default;
    ENGINE_CREATE_FUNC(QuitGameDialog)

    void onEnter() override;
    void onConfirmClick(engine::Ref* sender) override;
};
