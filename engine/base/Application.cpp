/*
 * Keeps one static pointer to the current application, set on construction and cleared on
 * destruction.
 */
#include "engine/base/Application.h"

namespace engine {

Application* Application::current_ = nullptr;

Application::Application() {
    current_ = this;
}

Application::~Application() {
    // An older application destroyed late must not clear a newer one.
    if (current_ == this) current_ = nullptr;
}

Application* Application::getInstance() {
    return current_;
}

}  // namespace engine
