/*
 * Asks Java to show the exit dialog and, once Java reports completion through the JNI entry point,
 * runs the stored slot on the game thread.
 */
#include "platform/jni/MyAppDelegate.h"

#include "CSingleton.h"
#include "engine/base/ResetRegistry.h"
#include "platform/JniEntryPoints.h"
#include "platform/jni/JavaCall.h"
#include "platform/jni/SlotRunner.h"

MyAppDelegate* MyAppDelegate::_instance = nullptr;

MyAppDelegate* MyAppDelegate::getInstance() {
    if (!_instance) {
        engine::ResetRegistry::add("MyAppDelegate", [] { destroySingleton(_instance); });
        _instance = new MyAppDelegate();
    }
    return _instance;
}

void MyAppDelegate::showExitDialog() {
    javacall::callVoid("org/appshell/cpp/MyAppLibrary", "showExitDialog", javacall::sig::kVoid);
}

void MyAppDelegate::onExitCompleted() {
    runSlot(exitCompletedSlot);
}

extern "C" void Java_org_appshell_cpp_MyAppLibrary_onExitCompleted(JniEnv, JniClass) {
    // The instance is fetched inside the task, so a first call creates it on the game thread.
    onGameThread([] { MyAppDelegate::getInstance()->onExitCompleted(); });
}
