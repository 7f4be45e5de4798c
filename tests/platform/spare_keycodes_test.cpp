#include "platform/x11/spare_keycodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlin {
namespace {

using namespace std::chrono_literals;
using Assignment = SpareKeycodes::Assignment;

const SpareKeycodes::Clock::time_point kStart{};

// Three keycodes; a keycode may change character 100 ms after its last use and goes back
// after 1 s.
struct Pool {
    SpareKeycodes spare{{30, 10, 20, 20}, {100ms, 1000ms}};

    // Presses and releases the character as the injector does, mapping it first if needed.
    std::vector<Assignment> Type(char32_t character, SpareKeycodes::Clock::time_point now) {
        const std::vector<Assignment> assigned = spare.Assign({character}, now);
        const std::optional<unsigned> keycode = spare.KeycodeOf(character);
        if (keycode) {
            spare.Pressed(*keycode);
            spare.Released(*keycode, now);
        }
        return assigned;
    }
};

TEST(SpareKeycodes, ReusesAKeycodeForItsCharacterWithoutMappingItAgain) {
    Pool pool;
    EXPECT_EQ(pool.spare.Keycodes(), (std::vector<unsigned>{10, 20, 30}));
    EXPECT_EQ(pool.Type(U'é', kStart), (std::vector<Assignment>{{10, U'é'}}));
    EXPECT_EQ(pool.Type(U'€', kStart), (std::vector<Assignment>{{20, U'€'}}));
    EXPECT_EQ(pool.Type(U'é', kStart + 1ms), std::vector<Assignment>{});
    EXPECT_EQ(pool.spare.KeycodeOf(U'é'), 10u);
    EXPECT_EQ(pool.spare.CharacterOf(20), U'€');
    EXPECT_EQ(pool.spare.CharacterOf(30), std::nullopt);
    EXPECT_FALSE(pool.spare.Contains(15));
}

TEST(SpareKeycodes, GivesAKeycodeAnotherCharacterOnlyWhenUnusedForAWhile) {
    Pool pool;
    pool.Type(U'a', kStart);
    pool.Type(U'b', kStart + 10ms);
    pool.Type(U'c', kStart + 20ms);
    pool.Type(U'a', kStart + 30ms);  // used again: b is now the one unused for longest

    EXPECT_EQ(pool.spare.Assign({U'd'}, kStart + 50ms), std::vector<Assignment>{});
    EXPECT_EQ(pool.spare.NextReusable(), kStart + 110ms);
    EXPECT_EQ(pool.spare.Assign({U'd'}, kStart + 110ms), (std::vector<Assignment>{{20, U'd'}}));
    EXPECT_EQ(pool.spare.KeycodeOf(U'b'), std::nullopt);
    // A keycode just mapped counts as used.
    EXPECT_EQ(pool.spare.NextReusable(), kStart + 120ms);
}

TEST(SpareKeycodes, NeverTakesAHeldKeycodeOrOneOfTheCharactersAskedFor) {
    Pool pool;
    EXPECT_EQ(pool.spare.Assign({U'a', U'b', U'c', U'd'}, kStart),
              (std::vector<Assignment>{{10, U'a'}, {20, U'b'}, {30, U'c'}}));
    pool.spare.Pressed(10);
    // Long after: a is held, b and c are asked for again.
    EXPECT_EQ(pool.spare.Assign({U'b', U'c', U'd'}, kStart + 5s), std::vector<Assignment>{});
    EXPECT_EQ(pool.spare.Assign({U'd'}, kStart + 5s), (std::vector<Assignment>{{20, U'd'}}));
    EXPECT_TRUE(pool.spare.IsHeld(10));
    EXPECT_EQ(pool.spare.TakeIdle(kStart + 5s), std::vector<unsigned>{30});

    pool.spare.Pressed(20);
    pool.spare.Pressed(30);
    pool.spare.Assign({U'e'}, kStart + 5s);
    EXPECT_EQ(pool.spare.KeycodeOf(U'e'), 30u);  // the free one
    pool.spare.Pressed(30);
    EXPECT_EQ(pool.spare.Assign({U'f'}, kStart + 10s), std::vector<Assignment>{});
    EXPECT_EQ(pool.spare.NextReusable(), std::nullopt);  // every keycode held
}

TEST(SpareKeycodes, GivesBackKeycodesIdleForLong) {
    Pool pool;
    pool.Type(U'a', kStart);
    pool.Type(U'b', kStart + 500ms);
    EXPECT_EQ(pool.spare.TakeIdle(kStart + 999ms), std::vector<unsigned>{});
    EXPECT_EQ(pool.spare.TakeIdle(kStart + 1000ms), std::vector<unsigned>{10});
    EXPECT_EQ(pool.spare.KeycodeOf(U'a'), std::nullopt);
    EXPECT_EQ(pool.spare.LastUse(), kStart + 500ms);
    EXPECT_TRUE(pool.spare.AnyAssigned());
    EXPECT_EQ(pool.spare.TakeAll(), std::vector<unsigned>{20});
    EXPECT_FALSE(pool.spare.AnyAssigned());
    EXPECT_EQ(pool.spare.LastUse(), std::nullopt);
}

TEST(SpareKeycodes, KeepsWhatTheNewKeymapLeftUs) {
    Pool pool;
    pool.Type(U'a', kStart);
    pool.Type(U'b', kStart);
    // 10 still has its a, 20 lost its b to the new keymap, 30 stayed empty, 40 came free.
    pool.spare.Rebuild({30, 40}, {10});
    EXPECT_EQ(pool.spare.Keycodes(), (std::vector<unsigned>{10, 30, 40}));
    EXPECT_EQ(pool.spare.KeycodeOf(U'a'), 10u);
    EXPECT_EQ(pool.spare.KeycodeOf(U'b'), std::nullopt);
    EXPECT_EQ(pool.spare.Assign({U'b'}, kStart), (std::vector<Assignment>{{30, U'b'}}));
}

TEST(SpareKeycodes, WithoutKeycodesNothingCanBeAssigned) {
    SpareKeycodes spare({}, {});
    EXPECT_EQ(spare.Assign({U'a'}, kStart), std::vector<Assignment>{});
    EXPECT_EQ(spare.NextReusable(), std::nullopt);
}

}  // namespace
}  // namespace vorlin
