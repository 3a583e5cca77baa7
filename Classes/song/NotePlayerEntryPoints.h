#pragma once

#include "platform/JniEntryPoints.h"

// Called by the Java note player once its samples are loaded; handed to the game thread.
extern "C" void Java_org_appshell_cpp_SoundNotePlayer_onPreloadCompleted(JniEnv env, JniClass clazz);
