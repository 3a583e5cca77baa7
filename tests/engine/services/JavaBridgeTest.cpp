/*
 * Exercises the bridge that stands between game code and Java static methods: handlers are
 * registered under a class path, a name and a signature string, and calls look them up by all
 * three. A call gives an optional value, empty when the lookup fails, and leaves a record in the
 * bridge's call list either way. The bridge is a single shared instance, so handlers and records
 * pile up within a test and depend on the fixture clearing them between tests. Handlers capture
 * test locals by reference, so they must not be called after their test ends.
 */
#include "ServicesFixture.h"

using engine::JavaBridge;
using engine::JavaSignature;
using engine::JavaType;
using engine::JavaValue;

namespace {

JavaBridge& bridge() {
    return JavaBridge::getInstance();
}

const char* kGeneral = "cn/velmora/toolkit/FunctionLibrary";

}  // namespace

using JavaBridgeTest = ServicesTest;

// Parsing is all or nothing: a good text gives the argument kinds in order plus the result kind, a
// bad one gives an empty optional. For example "(Ljava/lang/String;ID)V" splits into String, Int
// and Double with a Void result, although no separator stands between the arguments.
TEST_F(JavaBridgeTest, SignaturesOfTheWireTable) {
    struct Case {
        const char* text;
        std::vector<JavaType> arguments;
        JavaType result;
    };
    const Case good[] = {
        {"()V", {}, JavaType::Void},
        {"()Z", {}, JavaType::Boolean},
        {"()F", {}, JavaType::Float},
        {"()I", {}, JavaType::Int},
        {"(Ljava/lang/String;)J", {JavaType::String}, JavaType::Long},
        {"(Ljava/lang/String;)D", {JavaType::String}, JavaType::Double},
        {"()Ljava/lang/String;", {}, JavaType::String},
        {"(Ljava/lang/String;ID)V", {JavaType::String, JavaType::Int, JavaType::Double}, JavaType::Void},
        {"(III)V", {JavaType::Int, JavaType::Int, JavaType::Int}, JavaType::Void},
        {"([B)V", {JavaType::ByteArray}, JavaType::Void},
        {"(Ljava/lang/String;Ljava/lang/String;)Z", {JavaType::String, JavaType::String}, JavaType::Boolean},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.text);
        auto parsed = JavaSignature::parse(c.text);
        // Must be an ASSERT, since the next lines dereference the optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->arguments, c.arguments);
        EXPECT_EQ(parsed->result, c.result);
    }
    // In order these are: empty text, no parentheses, no result, void as an argument, an unclosed
    // list, text after the result, a class other than String, an array of something other than
    // bytes, a class name without its semicolon, and an unknown letter.
    for (const char* bad : {"", "V", "()", "(V)V", "(I", "()VV", "(Ljava/lang/Object;)V", "([I)V",
                            "(Ljava/lang/String)V", "()X"}) {
        EXPECT_FALSE(JavaSignature::parse(bad).has_value()) << bad;
    }
}

TEST_F(JavaBridgeTest, RegisteredMethodsAreCalledWithTypedArgumentsAndRecorded) {
    // Both recording handlers write here, so each check of it must come before the next recording
    // call.
    std::vector<JavaValue> received;
    bridge().registerStaticMethod(kGeneral, "doEventVaule", "(Ljava/lang/String;I)V",
                                  [&](const std::vector<JavaValue>& args) {
                                      received = args;
                                      return JavaValue{};
                                  });
    bridge().registerStaticMethod(kGeneral, "getBannerHeight", "()F",
                                  [](const std::vector<JavaValue>&) { return JavaValue{50.f}; });
    bridge().registerStaticMethod("org/appshell/cpp/MidiDriveLibrary", "sendMIDIEvent", "([B)V",
                                  [&](const std::vector<JavaValue>& args) {
                                      received = args;
                                      return JavaValue{};
                                  });

    // The argument types are spelled out because the variant's alternative has to fit the
    // signature: std::string for the class, int32_t for I.
    auto voidResult = bridge().callStatic(kGeneral, "doEventVaule", "(Ljava/lang/String;I)V",
                                          {std::string("level_up"), int32_t{3}});
    ASSERT_TRUE(voidResult.has_value());
    // A void method that ran gives a filled optional holding monostate, which is how a caller
    // tells it from a failed lookup.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*voidResult));
    EXPECT_EQ(received, (std::vector<JavaValue>{std::string("level_up"), int32_t{3}}));

    EXPECT_EQ(engine::javaFloat(bridge().callStatic(kGeneral, "getBannerHeight", "()F", {})), 50.f);

    std::vector<uint8_t> message = {0x90, 60, 100};
    bridge().callStatic("org/appshell/cpp/MidiDriveLibrary", "sendMIDIEvent", "([B)V", {message});
    EXPECT_EQ(received, (std::vector<JavaValue>{message}));

    // The record keeps call order: the event first, the banner height second, the MIDI message
    // third.
    ASSERT_EQ(bridge().calls().size(), 3u);
    EXPECT_EQ(bridge().calls()[0].name, "doEventVaule");
    EXPECT_EQ(bridge().calls()[0].classPath, kGeneral);
    EXPECT_TRUE(bridge().calls()[0].found);
    EXPECT_EQ(bridge().calls()[1].signature, "()F");
    bridge().clearCalls();
    EXPECT_TRUE(bridge().calls().empty());
}

// Each failing case differs from a registered method in one respect, so it shows that path, name,
// signature, argument count and argument kind are each checked before a handler runs.
TEST_F(JavaBridgeTest, FailedLookupsYieldNothingAndAreLoggedNeverCalled) {
    int called = 0;
    bridge().registerStaticMethod(kGeneral, "isFullAdFinished", "()Z", [&](const std::vector<JavaValue>&) {
        ++called;
        return JavaValue{true};
    });
    bridge().registerStaticMethod(kGeneral, "setPlayerLevel", "(I)V", [&](const std::vector<JavaValue>&) {
        ++called;
        return JavaValue{};
    });
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
        std::vector<JavaValue> args;
    };
    const Case failing[] = {
        {"", "isFullAdFinished", "()Z", {}},                       // the path is not set yet
        {kGeneral, "isFullAdFinishd", "()Z", {}},                  // name
        {kGeneral, "isFullAdFinished", "()I", {}},                 // signature
        {kGeneral, "setPlayerLevel", "(I)V", {}},                  // too few arguments
        {kGeneral, "setPlayerLevel", "(I)V", {int64_t{3}}},        // wrong kind
        {kGeneral, "setPlayerLevel", "(I)V", {int32_t{3}, true}},  // too many
    };
    for (const Case& c : failing) {
        SCOPED_TRACE(std::string(c.classPath) + "." + c.name + c.signature);
        // Emptied for each case so that the count of one line below belongs to this call alone.
        clearLog();
        auto result = bridge().callStatic(c.classPath, c.name, c.signature, c.args);
        EXPECT_FALSE(result.has_value());
        // The record is not cleared between cases, so the latest call is at the back.
        EXPECT_FALSE(bridge().calls().back().found);
        EXPECT_EQ(logLines().size(), 1u);
        // The conversion helpers accept the empty optional and give false, "" and 0, so callers
        // need no check of their own.
        EXPECT_FALSE(engine::javaBool(result));
        EXPECT_EQ(engine::javaString(result), "");
        EXPECT_EQ(engine::javaFloat(result), 0.f);
    }
    EXPECT_EQ(called, 0);
    // Six cases leave six records although no handler ran.
    EXPECT_EQ(bridge().calls().size(), std::size(failing));

    // X is no known type letter, so the registration itself is refused and nothing can be found
    // under it later.
    bridge().registerStaticMethod(kGeneral, "broken", "(X)V",
                                  [](const std::vector<JavaValue>&) { return JavaValue{}; });
    EXPECT_FALSE(bridge().hasStaticMethod(kGeneral, "broken", "(X)V"));
    // reset() drops the handlers as well as the call record, unlike clearCalls(), which the
    // earlier test uses to empty the record.
    bridge().reset();
    EXPECT_FALSE(bridge().hasStaticMethod(kGeneral, "isFullAdFinished", "()Z"));
    EXPECT_TRUE(bridge().calls().empty());
}

// The signature decides the type of the answer. The method was found and ran, so the optional is
// filled, but a value of another kind is swapped for the neutral one of the declared type.
TEST_F(JavaBridgeTest, AnAnswerOfTheWrongTypeBecomesTheNeutralResult) {
    bridge().registerStaticMethod(
        kGeneral, "GetOnlineParam", "(Ljava/lang/String;)Ljava/lang/String;",
        [](const std::vector<JavaValue>&) { return JavaValue{}; });  // a null string
    bridge().registerStaticMethod(kGeneral, "getCurVersionCode", "()I",
                                  [](const std::vector<JavaValue>&) { return JavaValue{2.5}; });
    auto text = bridge().callStatic(kGeneral, "GetOnlineParam", "(Ljava/lang/String;)Ljava/lang/String;",
                                    {std::string("key")});
    ASSERT_TRUE(text.has_value());
    // std::get throws on another alternative, so this also proves that the monostate was turned
    // into a real string.
    EXPECT_EQ(std::get<std::string>(*text), "");
    auto code = bridge().callStatic(kGeneral, "getCurVersionCode", "()I", {});
    ASSERT_TRUE(code.has_value());
    // The double 2.5 is not cut down to 2; a mismatch gives 0.
    EXPECT_EQ(std::get<int32_t>(*code), 0);
}

// Checks that the bridge can be entered again from inside a handler, including a change to the
// very entry being run.
TEST_F(JavaBridgeTest, AMethodMayCallTheBridgeAndReplaceItself) {
    bridge().registerStaticMethod(
        "org/appshell/cpp/SoundNotePlayer", "startPreload", "()V", [](const std::vector<JavaValue>&) {
            // Registering a null handler over the running one must not disturb the call in
            // progress, which still has to make the nested call and return its value.
            bridge().registerStaticMethod("org/appshell/cpp/SoundNotePlayer", "startPreload", "()V", nullptr);
            bridge().callStatic("org/appshell/cpp/SoundNotePlayer", "playSound", "(Ljava/lang/String;)V",
                                {std::string("music/c4.mp3")});
            return JavaValue{};
        });
    EXPECT_TRUE(
        bridge().callStatic("org/appshell/cpp/SoundNotePlayer", "startPreload", "()V", {}).has_value());
    // The outer call is recorded before its handler runs, so it comes first. The nested playSound
    // comes second and is not found, as nothing was registered for it.
    ASSERT_EQ(bridge().calls().size(), 2u);
    EXPECT_TRUE(bridge().calls()[0].found);
    EXPECT_FALSE(bridge().calls()[1].found);
    // Replaced by an empty method: now a failed lookup.
    EXPECT_FALSE(
        bridge().callStatic("org/appshell/cpp/SoundNotePlayer", "startPreload", "()V", {}).has_value());
}
