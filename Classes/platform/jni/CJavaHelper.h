#pragma once

#include <string>

// Calls static methods of the general Java class, one wrapper per signature. The class path is
// empty until the platform facade is built, so a call made before that finds nothing.
class CJavaHelper {
public:
    static CJavaHelper* getInstance();

    const std::string& getClassPath() const { return classPath; }
    void setClassPath(const std::string& path) { classPath = path; }

    void callStaticVoidVoidFunction(const std::string& name);
    bool callStaticBoolVoidFunction(const std::string& name);
    std::string callStaticStringVoidFunction(const std::string& name);
    void callStaticVoidString3Function(const std::string& name, const std::string& a, const std::string& b,
                                       const std::string& c);
    void callStaticVoidStringFunction(const std::string& name, const std::string& text);
    float callStaticFloatVoidFunction(const std::string& name);
    void callStaticVoidBoolFunction(const std::string& name, bool value);
    // A missing method shows the "function not exist!" box.
    void callStaticVoidIntFunction(const std::string& name, int value);
    std::string callStaticString_StringFunction(const std::string& name, const std::string& text);
    // A missing method shows the "function not exist!" box.
    void callStaticVoidString_IntFunction(const std::string& name, const std::string& text, int value);
    int callStaticIntVoidFunction(const std::string& name);

private:
    CJavaHelper() = default;

    std::string classPath;
};
