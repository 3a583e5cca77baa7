#pragma once

#include "engine/base/Application.h"

// The game's application object: launch set-up (asset decoding, screen adaptation, banner
// placement, search paths) and the first scene; pauses and resumes the frame loop and music.
class GameApp : public engine::Application {
public:
    // Seeds the C random generator.
    GameApp();
    // Frees the string table and silences the audio engine.
    ~GameApp() override;

    // The one application the start hook keeps; null before the hook ran.
    static GameApp* getCurrent();

    // 8 bits per colour and alpha, depth 24, stencil 8, no multisampling.
    void initGLContextAttrs() override;
    // Always true.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The start hook of the platform shell (the JNI environment is not used). It creates the game's
// application object; a second call replaces the previous one, which is destroyed.
extern "C" void brisvale_app_init(void* jniEnv);

// Destroys the application the start hook made (program exit, tests).
void brisvale_app_shutdown();
