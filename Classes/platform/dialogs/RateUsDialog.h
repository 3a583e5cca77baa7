#pragma once

#include "BaseDialog.h"

// The rate prompt: five stars and a submit button. Four or five stars open the store's rating
// page and end the prompting; fewer open the feedback e-mail. The number of lit stars is the
// tag of the dialog's panel. Callers add it to the running scene at z 501.
class RateUsDialog : public BaseDialog {
public:
    static constexpr int kStarCount = 5;
    static constexpr const char* kSubmitName = "tijiao";

    RateUsDialog();
    ENGINE_CREATE_FUNC(RateUsDialog)

    // Whether the prompt may be shown now.
    static bool shouldShow();

    void onEnter() override;
    void onCancelClick(engine::Ref* sender) override;
    void onConfirmClick(engine::Ref* sender) override;

    void initView();
    // The submit button's handler.
    void haoping(engine::Ref* sender);

private:
    void onStarClicked(engine::Ref* sender);
};
