#pragma once

// The native functions the Java side calls (standard JNI names of its classes' static native
// methods). Each hands its report to the game thread, where the receiving object, created if
// need be, runs the slot it holds. A Java string arrives as UTF-8 text; null reads as "".
extern "C" {

typedef void* JniEnv;
typedef void* JniClass;

void Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed(JniEnv env, JniClass clazz);
void Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdClicked(JniEnv env, JniClass clazz);
void Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(JniEnv env, JniClass clazz);
void Java_cn_velmora_toolkit_RewardedAdsLibrary_onNativeRewardedAdLoaded(JniEnv env, JniClass clazz);
void Java_cn_velmora_toolkit_FunctionLibrary_onBannerShow(JniEnv env, JniClass clazz);
void Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClosed(JniEnv env, JniClass clazz);
void Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClickClosed(JniEnv env, JniClass clazz);
void Java_cn_velmora_toolkit_GameServiceLibrary_onFinish(JniEnv env, JniClass clazz);
void Java_cn_velmora_toolkit_GameServiceLibrary_onUnFinished(JniEnv env, JniClass clazz);
void Java_cn_velmora_toolkit_GameServiceLibrary_onGameServiceConnected(JniEnv env, JniClass clazz);
void Java_cn_velmora_toolkit_SocialShareLibrary_onShareSuccess(JniEnv env, JniClass clazz);
void Java_cn_velmora_toolkit_SocialShareLibrary_onShareError(JniEnv env, JniClass clazz, const char* error);
void Java_org_appshell_cpp_MyAppLibrary_onExitCompleted(JniEnv env, JniClass clazz);

}  // extern "C"
