/*
 * Wraps the javacall functions for static methods of one configurable class. A wrapper's name
 * tells the types, first the result and then the arguments, and its body pairs them with the
 * matching signature constant. The class path is read at the time of the call, so setClassPath
 * affects later calls only.
 */
#include "platform/jni/CJavaHelper.h"

#include "CSingleton.h"
#include "engine/base/ResetRegistry.h"
#include "platform/jni/JavaCall.h"

using namespace javacall;

CJavaHelper* CJavaHelper::getInstance() {
    static CJavaHelper* instance = nullptr;
    if (!instance) {
        // The lambda needs no capture because instance is a static local; it is registered before
        // the first object exists.
        engine::ResetRegistry::add("CJavaHelper", [] { destroySingleton(instance); });
        instance = new CJavaHelper();
    }
    return instance;
}

void CJavaHelper::callStaticVoidVoidFunction(const std::string& name) {
    callVoid(classPath, name, sig::kVoid);
}

bool CJavaHelper::callStaticBoolVoidFunction(const std::string& name) {
    return callBool(classPath, name, sig::kBool);
}

std::string CJavaHelper::callStaticStringVoidFunction(const std::string& name) {
    return callString(classPath, name, sig::kString);
}

void CJavaHelper::callStaticVoidString3Function(const std::string& name, const std::string& a,
                                                const std::string& b, const std::string& c) {
    callVoid(classPath, name, sig::kVoidString3, {a, b, c});
}

void CJavaHelper::callStaticVoidStringFunction(const std::string& name, const std::string& text) {
    callVoid(classPath, name, sig::kVoidString, {text});
}

float CJavaHelper::callStaticFloatVoidFunction(const std::string& name) {
    return callFloat(classPath, name, sig::kFloat);
}

void CJavaHelper::callStaticVoidBoolFunction(const std::string& name, bool value) {
    callVoid(classPath, name, sig::kVoidBool, {value});
}

// Uses callVoidOrBox rather than callVoid, so of the void wrappers just this one and the
// string-and-int one report a missing method with a box.
void CJavaHelper::callStaticVoidIntFunction(const std::string& name, int value) {
    callVoidOrBox(classPath, name, sig::kVoidInt, {int32_t(value)});
}

std::string CJavaHelper::callStaticString_StringFunction(const std::string& name, const std::string& text) {
    return callString(classPath, name, sig::kStringString, {text});
}

void CJavaHelper::callStaticVoidString_IntFunction(const std::string& name, const std::string& text,
                                                   int value) {
    callVoidOrBox(classPath, name, sig::kVoidStringInt, {text, int32_t(value)});
}

int CJavaHelper::callStaticIntVoidFunction(const std::string& name) {
    return callInt(classPath, name, sig::kInt);
}
