/*
 * Drives the shared notification centre, which keeps handlers under a pair of target pointer and
 * name and calls those of a name in the order they were added. The tests cover plain delivery,
 * replacement and removal, and then the harder case of handlers that change the list while a post
 * is running. Targets are just addresses of local ints: they serve as identities and are not read
 * by the handlers.
 */
#include "ServicesFixture.h"
#include "engine/base/Ref.h"

using engine::NotificationCenter;

namespace {

NotificationCenter& centre() {
    return NotificationCenter::getInstance();
}

// An empty type is enough, since only the pointer's identity is compared.
class Payload : public engine::Ref {};

}  // namespace

using NotificationCenterTest = ServicesTest;

TEST_F(NotificationCenterTest, DeliversToObserversOfTheNameInOrderWithTheObject) {
    int a = 0, b = 0, other = 0;
    std::vector<std::string> order;
    Payload payload;
    engine::Ref* received = nullptr;
    centre().addObserver(&a, "notify_language", [&](engine::Ref* object) {
        order.push_back("a");
        received = object;
    });
    centre().addObserver(&b, "notify_language", [&](engine::Ref*) { order.push_back("b"); });
    centre().addObserver(&other, "preload", [&](engine::Ref*) { order.push_back("other"); });

    centre().postNotification("notify_language", &payload);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(received, &payload);

    centre().postNotification("preload");
    EXPECT_EQ(order.back(), "other");
    // A name without observers is accepted silently.
    centre().postNotification("nobody listens");
}

// Adding the same target and name again replaces the handler rather than adding a second one,
// while another name for that target is a separate entry.
TEST_F(NotificationCenterTest, KeyedByTargetAndName) {
    int target = 0;
    int calls = 0, replaced = 0;
    centre().addObserver(&target, "pause", [&](engine::Ref*) { ++calls; });
    centre().addObserver(&target, "pause", [&](engine::Ref*) { ++replaced; });
    centre().addObserver(&target, "resume", [&](engine::Ref*) { ++calls; });
    EXPECT_EQ(centre().observerCount("pause"), 1u);
    centre().postNotification("pause");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(replaced, 1);

    centre().removeObserver(&target, "pause");
    centre().postNotification("pause");
    centre().postNotification("resume");
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(calls, 1);

    // Removals that match nothing, by a strange target or an unknown name, must leave the existing
    // "resume" entry in place.
    int stranger = 0;
    centre().removeObserver(&stranger, "resume");
    centre().removeObserver(&target, "never added");
    centre().removeAllObservers(&stranger);
    EXPECT_TRUE(centre().hasObserver(&target, "resume"));
    centre().removeAllObservers(&target);
    EXPECT_FALSE(centre().hasObserver(&target, "resume"));
}

// A removal during a post takes effect at once, even for an observer whose turn has not come,
// while an addition waits for the next post. So the first post reaches "first" and "third", and
// the second post reaches only "late".
TEST_F(NotificationCenterTest, ObserversChangedWhilePosting) {
    int first = 0, second = 0, third = 0, late = 0;
    std::vector<std::string> heard;
    // The first observer removes itself and the second, and adds a new one.
    centre().addObserver(&first, "song_select", [&](engine::Ref*) {
        heard.push_back("first");
        centre().removeObserver(&first, "song_select");
        centre().removeObserver(&second, "song_select");
        centre().addObserver(&late, "song_select", [&](engine::Ref*) { heard.push_back("late"); });
    });
    centre().addObserver(&second, "song_select", [&](engine::Ref*) { heard.push_back("second"); });
    centre().addObserver(&third, "song_select", [&](engine::Ref*) {
        heard.push_back("third");
        // A post inside a post, here to a name with no observers, must not upset the outer walk.
        centre().postNotification("nested");
        centre().removeAllObservers(&third);
    });

    centre().postNotification("song_select");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
    heard.clear();
    centre().postNotification("song_select");
    EXPECT_EQ(heard, (std::vector<std::string>{"late"}));
}

// The running handler has to outlive its own entry in the centre, or reading its captures after
// the replacement would touch freed memory.
TEST_F(NotificationCenterTest, AHandlerMayDestroyItsOwnCapturesByReplacingItself) {
    int target = 0;
    auto owned = std::make_shared<int>(7);
    int seen = 0;
    centre().addObserver(&target, "update_ani", [owned, &seen, &target](engine::Ref*) {
        centre().addObserver(&target, "update_ani", nullptr);  // drops the lambda holding `owned`
        seen = *owned;
    });
    // Gives up the test's own share, so that the int lives only as long as a copy of the handler
    // does.
    owned.reset();
    centre().postNotification("update_ani");
    EXPECT_EQ(seen, 7);
    centre().postNotification("update_ani");  // an empty handler is skipped
}
