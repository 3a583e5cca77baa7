#pragma once

namespace engine {

// The application object a platform shell drives: it asks for the GL context attributes before
// the view is made, runs the launch set-up once and reports going to the background and back.
// The most recently constructed one is the current application.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The current application, null when there is none.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    // False ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

private:
    static Application* current_;
};

}  // namespace engine
