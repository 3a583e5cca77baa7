#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/ResetRegistry.h"

// Ends a process-wide instance held in `slot`: an engine object is released (a holder keeps it
// alive), anything else deleted. The next getInstance() creates a fresh one.
template <typename T>
void destroySingleton(T*& slot) {
    T* instance = std::exchange(slot, nullptr);
    if (!instance) return;
    if constexpr (std::is_base_of_v<engine::Ref, T>) {
        instance->release();
    } else {
        delete instance;
    }
}

// One lazily created instance per type, kept until exit. Game thread only. The first
// getInstance() registers destroyInstance() with the ResetRegistry, so a fresh engine (a test)
// starts without it.
template <typename T>
class CSingleton {
public:
    static T* getInstance() {
        if (m_this == nullptr) {
            engine::ResetRegistry::add(resetName(), &CSingleton::destroyInstance);
            m_this = new T();
        }
        return m_this;
    }
    static bool hasInstance() { return m_this != nullptr; }
    // Ends the instance; the next getInstance() creates a fresh one.
    static void destroyInstance() { destroySingleton(m_this); }
    // The name its reset is registered under.
    static std::string resetName() { return std::string("CSingleton:") + typeid(T).name(); }

    // Public so that a type may register itself from its own constructor.
    static inline T* m_this = nullptr;
};
