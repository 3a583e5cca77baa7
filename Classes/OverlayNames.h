#pragma once

// Overlays on the running scene are found and removed by child name, so every screen uses these.
namespace overlay {

inline constexpr const char* kDialog = "dialog";             // a scene's one dialog
inline constexpr const char* kBanLayer = "dialog_banLayer";  // touch blocker
inline constexpr const char* kProgress = "dialog_progress";  // video spinner
inline constexpr const char* kPurchase = "purchase";         // gold dialog
inline constexpr const char* kQuit = "quit";                 // quit dialog
inline constexpr const char* kFullAd = "fullad";             // app wall

// Z-orders, lowest first.
inline constexpr int kDialogZOrder = 101;        // a screen's own dialog
inline constexpr int kRewardDialogZOrder = 501;  // the sign-in and rate dialogs
inline constexpr int kOverlayZOrder = 1001;      // mini-game dialogs, the ad and gold overlays
inline constexpr int kTopZOrder = 10000;         // above everything: the interstitial blocker

}  // namespace overlay
