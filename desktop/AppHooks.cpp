/*
 * Forwards each hook to the application object; the lambdas hold only a reference, so copying the
 * hooks does not extend its life.
 */
#include "AppHooks.h"

#include "engine/base/Application.h"

namespace desktop {

AppHooks hooksFor(engine::Application& app) {
    AppHooks hooks;
    hooks.initGLContextAttrs = [&app] { app.initGLContextAttrs(); };
    hooks.launch = [&app] { return app.applicationDidFinishLaunching(); };
    hooks.didEnterBackground = [&app] { app.applicationDidEnterBackground(); };
    hooks.willEnterForeground = [&app] { app.applicationWillEnterForeground(); };
    return hooks;
}

}  // namespace desktop
