#pragma once

// One lazily created instance per type, kept until exit. Game thread only.
template <typename T>
class CSingleton {
public:
    static T* getInstance() {
        if (m_this == nullptr) m_this = new T();
        return m_this;
    }
    static bool hasInstance() { return m_this != nullptr; }
    // Deletes the instance; the next getInstance() creates a fresh one.
    static void destroyInstance() {
        T* instance = m_this;
        m_this = nullptr;
        delete instance;
    }

    // Public so that a type may register itself from its own constructor.
    static inline T* m_this = nullptr;
};
