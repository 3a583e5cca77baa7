/*
 * Asks the Java side for its exit dialog and, when Java reports the exit as completed, moves to
 * the game thread and runs the stored slot there. The slot has to be set before that report
 * arrives.
 */
#include "platform/MyAppDelegate.h"

#include "platform/JavaCall.h"
#include "platform/JniEntryPoints.h"
#include "platform/SlotRunner.h"

MyAppDelegate* MyAppDelegate::_instance = nullptr;

MyAppDelegate* MyAppDelegate::getInstance() {
    if (!_instance) _instance = new MyAppDelegate();
    return _instance;
}

void MyAppDelegate::showExitDialog() {
    javacall::callVoid("org/appshell/cpp/MyAppLibrary", "showExitDialog", javacall::sig::kVoid);
}

void MyAppDelegate::onExitCompleted() {
    runSlot(exitCompletedSlot);
}

extern "C" void Java_org_appshell_cpp_MyAppLibrary_onExitCompleted(JniEnv, JniClass) {
    onGameThread([] { MyAppDelegate::getInstance()->onExitCompleted(); });
}
