// The observe-only adapter against a model of the application's text: every key the user
// types reaches the text at once; the adapter and the engine's typing must still leave what
// a hook that holds keys would have left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/echo_matcher.h"
#include "platform/observe_only_hook.h"
#include "text/clock.h"

namespace vorlin {
namespace {

// The application's text field: characters arrive as virtual keys of letters and the space
// bar, Backspace removes the last one, Unicode input appends its unit.
class TextField final : public KeyInjector {
  public:
    void SendKey(std::uint8_t virtual_key, std::uint8_t, bool key_up) override {
        if (key_up) {
            return;
        }
        if (virtual_key == kVkBack) {
            if (!text.empty()) {
                text.pop_back();
            }
        } else {
            text.push_back(
                static_cast<char16_t>(virtual_key == kVkSpace ? u' ' : virtual_key + 32));
        }
    }
    void SendUnicode(char16_t unit, bool key_up) override {
        if (!key_up) {
            text.push_back(unit);
        }
    }
    std::u16string text;
};

// A key as the user types it: the application has it at once.
DecodedKeystroke UserKey(TextField& field, char character) {
    TKeyStates key;
    key.KeyDown = true;
    key.KeyChar = static_cast<char16_t>(character);
    key.keyinfo.vkCode = character == ' ' ? kVkSpace : static_cast<std::uint32_t>(character - 32);
    field.text.push_back(key.KeyChar);
    DecodedKeystroke decoded;
    decoded.key_states = key;
    return decoded;
}

// An engine that knows one trigger: "brb" and Space become "be right back" and the Space,
// or, swallowing the Space, just "be right back".
class TinyEngine {
  public:
    TinyEngine(ObserveOnlyHookAdapter& adapter, bool swallow)
        : adapter_(adapter), swallow_(swallow) {}

    void Handle(const DecodedKeystroke& keystroke) {
        handled.push_back(static_cast<char>(keystroke.key_states->KeyChar));
        if (keystroke.key_states->KeyChar != u' ') {
            word_.push_back(static_cast<char>(keystroke.key_states->KeyChar));
            return;
        }
        if (word_ == "brb") {
            KeyInjector& out = adapter_.EngineInjector();
            for (int i = 0; i < 3; ++i) {
                out.SendKey(kVkBack, 0, false);
                out.SendKey(kVkBack, 0, true);
            }
            for (const char16_t unit : std::u16string(u"be right back")) {
                out.SendUnicode(unit, false);
                out.SendUnicode(unit, true);
                if (during_typing) {
                    std::exchange(during_typing, nullptr)();
                }
            }
            if (swallow_) {
                adapter_.Consume();
            }
        }
        word_.clear();
    }

    std::string handled;
    std::function<void()> during_typing;

  private:
    ObserveOnlyHookAdapter& adapter_;
    bool swallow_;
    std::string word_;
};

struct AdapterFixture {
    explicit AdapterFixture(bool swallow) : engine(adapter, swallow) {
        adapter.SetHandler([this](const DecodedKeystroke& key) { engine.Handle(key); });
    }
    TextField field;
    ObserveOnlyHookAdapter adapter{field};
    TinyEngine engine;
};

TEST(ObserveOnlyHookAdapter, KeysOneAtATimeGiveTheHeldResult) {
    for (const bool swallow : {false, true}) {
        AdapterFixture fixture(swallow);
        for (const char character : std::string("say brb now ")) {
            fixture.adapter.Observe(UserKey(fixture.field, character), true);
        }
        EXPECT_EQ(fixture.field.text,
                  swallow ? u"say be right backnow " : u"say be right back now ");
    }
}

TEST(ObserveOnlyHookAdapter, KeysTypedAheadAreErasedWithTheTriggerAndTypedAgainInOrder) {
    // The whole burst reached the application before the engine saw the Space.
    for (const bool swallow : {false, true}) {
        AdapterFixture fixture(swallow);
        std::vector<DecodedKeystroke> burst;
        for (const char character : std::string("brb now ")) {
            burst.push_back(UserKey(fixture.field, character));
        }
        for (const DecodedKeystroke& key : burst) {
            fixture.adapter.Enqueue(key, true);
        }
        fixture.adapter.HandleQueued();
        EXPECT_EQ(fixture.field.text, swallow ? u"be right backnow " : u"be right back now ");
        EXPECT_EQ(fixture.engine.handled, "brb now ");
    }
}

// A platform that holds a handling's output back and delivers it in one piece, with as many
// Backspaces first as the adapter asks for keys that reached the application meanwhile.
class HoldingField final : public KeyInjector {
  public:
    explicit HoldingField(TextField& field) : field_(field) {}
    void SendKey(std::uint8_t virtual_key, std::uint8_t scan_code, bool key_up) override {
        if (holding) {
            held_.push_back([=, this] { field_.SendKey(virtual_key, scan_code, key_up); });
        } else {
            field_.SendKey(virtual_key, scan_code, key_up);
        }
    }
    void SendUnicode(char16_t unit, bool key_up) override {
        if (holding) {
            held_.push_back([=, this] { field_.SendUnicode(unit, key_up); });
        } else {
            field_.SendUnicode(unit, key_up);
        }
    }
    void Deliver(int backspaces_first) {
        holding = false;
        for (int index = 0; index < backspaces_first; ++index) {
            field_.SendKey(kVkBack, 0, false);
        }
        for (const auto& send : std::exchange(held_, {})) {
            send();
        }
    }
    bool holding = false;

  private:
    TextField& field_;
    std::vector<std::function<void()>> held_;
};

TEST(ObserveOnlyHookAdapter, KeysThatReachTheApplicationWhileOutputIsHeldAreErasedFirst) {
    TextField field;
    HoldingField holding(field);
    ObserveOnlyHookAdapter adapter(holding);
    TinyEngine engine(adapter, false);
    adapter.SetHandler([&](const DecodedKeystroke& key) { engine.Handle(key); });
    // "now " reaches the application while the engine works; the platform learns of it only
    // when it synchronises, just before it delivers.
    std::vector<DecodedKeystroke> late;
    adapter.SetOutputBounds([&] { holding.holding = true; },
                            [&] {
                                for (const DecodedKeystroke& key : std::exchange(late, {})) {
                                    adapter.Enqueue(key, true);
                                }
                                holding.Deliver(adapter.TakeLateErasures());
                            });
    for (const char character : std::string("brb")) {
        adapter.Observe(UserKey(field, character), true);
    }
    engine.during_typing = [&] {
        for (const char character : std::string("now ")) {
            late.push_back(UserKey(field, character));
        }
    };
    adapter.Observe(UserKey(field, ' '), true);
    EXPECT_EQ(field.text, u"be right back now ");
    EXPECT_EQ(engine.handled, "brb now ");
}

TEST(ObserveOnlyHookAdapter, AKeyObservedWhileTheEngineTypesWaitsForItsTurn) {
    AdapterFixture fixture(false);
    for (const char character : std::string("brb")) {
        fixture.adapter.Observe(UserKey(fixture.field, character), true);
    }
    // The event loop runs while the engine types and delivers an "x" that was typed before
    // the Space was seen (it is not on the screen: the application has not drawn it yet).
    fixture.engine.during_typing = [&] {
        DecodedKeystroke x = UserKey(fixture.field, 'x');
        fixture.field.text.pop_back();
        fixture.adapter.Observe(x, false);
        EXPECT_EQ(fixture.engine.handled, "brb ") << "handled in the middle of the Space";
    };
    fixture.adapter.Observe(UserKey(fixture.field, ' '), true);
    EXPECT_EQ(fixture.engine.handled, "brb x");
    EXPECT_EQ(fixture.adapter.Waiting(), 0u);
}

TEST(EchoMatcher, SurvivesALostAndAReorderedEcho) {
    ManualClock clock;
    EchoMatcher echoes(clock);
    echoes.Sent(10, false);
    echoes.Sent(10, true);
    echoes.Sent(11, false);
    echoes.Sent(11, true);
    // The press of 10 is lost; the others come back, two of them swapped.
    EXPECT_TRUE(echoes.TakeEcho(11, false));
    EXPECT_TRUE(echoes.TakeEcho(10, true));
    EXPECT_TRUE(echoes.TakeEcho(11, true));
    // The user's own press of 12 is not ours.
    EXPECT_FALSE(echoes.TakeEcho(12, false));
    // The lost echo is forgotten in time, so a later press of 10 by the user counts.
    clock.Advance(EchoMatcher::kEchoLifetimeMilliseconds + 1);
    EXPECT_FALSE(echoes.Expecting());
    EXPECT_FALSE(echoes.TakeEcho(10, false));
    // And matching goes on in step.
    echoes.Sent(13, false);
    EXPECT_TRUE(echoes.TakeEcho(13, false));
}

}  // namespace
}  // namespace vorlin
