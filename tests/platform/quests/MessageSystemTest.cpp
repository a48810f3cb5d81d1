/*
 * Exercises message delivery: listeners register under an owner, a message and a parameter, and
 * Send runs the matching ones before it returns. The tests fix the matching rules and the order of
 * calls, then what happens when a callback itself adds, removes or sends, and last how a sender
 * component turns its configured entries into messages. Callbacks append to local vectors, which
 * are compared after a Send.
 */
#include "platform/quests/MessageSystem.h"

#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "platform/quests/QuestMessageSender.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace platform::quests;

namespace {

class MessageSystemTest : public primeval::testing::PlatformTest {};

TEST_F(MessageSystemTest, AMessageReachesItsListenersBeforeSendReturns) {
    int owner = 0;
    std::vector<std::string> heard;
    MessageSystem::AddListener(&owner, "Reward", "Coin",
                               [&](const MessageArgs& m) { heard.push_back("coin " + *m.FirstText()); });
    // An empty parameter matches whatever parameter is sent, so this listener hears both "Coin"
    // and "MaxTime" below.
    MessageSystem::AddListener(&owner, "Reward", "",
                               [&](const MessageArgs& m) { heard.push_back("any " + m.parameter); });
    MessageSystem::AddListener(&owner, "Spawn", "Dinos",
                               [&](const MessageArgs&) { heard.push_back("spawn"); });

    MessageSystem::Send(nullptr, "Reward", "Coin", {std::string("100_50")});
    EXPECT_EQ(heard, (std::vector<std::string>{"coin 100_50", "any Coin"})); // already delivered, in order
    heard.clear();
    // This value is a number, not a text. The "Coin" callback, which dereferences FirstText(), is
    // not reached because the parameter differs.
    MessageSystem::Send(nullptr, "Reward", "MaxTime", {7});
    EXPECT_EQ(heard, (std::vector<std::string>{"any MaxTime"}));
    heard.clear();
    MessageSystem::Send(nullptr, "Spawn", "Items");
    EXPECT_TRUE(heard.empty());

    MessageSystem::RemoveListener(&owner, "Reward", "");
    MessageSystem::Send(nullptr, "Reward", "MaxTime");
    EXPECT_TRUE(heard.empty());
    MessageSystem::RemoveAllListeners(&owner);
    EXPECT_EQ(MessageSystem::ListenerCount(), 0u);
}

TEST_F(MessageSystemTest, ListenersChangedDuringADeliveryTakeEffectAsTheyHappen) {
    int a = 0, b = 0;
    std::vector<std::string> heard;
    // Captured by reference and filled in only after the first listener is registered; the
    // callback reads it during delivery, when it holds the real id.
    MessageListenerId second = 0;
    MessageSystem::AddListener(&a, "Kill", "Rex", [&](const MessageArgs&) {
        heard.push_back("first");
        MessageSystem::RemoveListener(second); // removed before its turn: not called
        // Joins while "Kill" is being delivered and is left out of that delivery; it is first
        // heard on the next Send.
        MessageSystem::AddListener(&b, "Kill", "Rex", [&](const MessageArgs&) { heard.push_back("late"); });
        // A Send inside a callback also delivers before it returns, so "nested" is recorded while
        // the outer Send is still running.
        MessageSystem::Send(nullptr, "Nested", "");
    });
    second =
        MessageSystem::AddListener(&b, "Kill", "Rex", [&](const MessageArgs&) { heard.push_back("second"); });
    MessageSystem::AddListener(&b, "Nested", "", [&](const MessageArgs&) { heard.push_back("nested"); });

    MessageSystem::Send(nullptr, "Kill", "Rex");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "nested"}));
    heard.clear();
    MessageSystem::RemoveAllListeners(&a);
    MessageSystem::Send(nullptr, "Kill", "Rex");
    EXPECT_EQ(heard, (std::vector<std::string>{"late"}));
}

TEST_F(MessageSystemTest, SenderComponentSendsItsConfiguredMessagesFromItsObject) {
    SceneObject* troo = Instantiate(*Resources::Load<Template>("Quests/Sender"));
    auto* sender = troo->GetComponent<QuestMessageSender>();
    ASSERT_EQ(sender->MessageCount(), 2);
    std::vector<MessageArgs> heard;
    int owner = 0;
    MessageSystem::AddListener(&owner, "Close", "", [&](const MessageArgs& m) { heard.push_back(m); });
    MessageSystem::AddListener(&owner, "Kill", "", [&](const MessageArgs& m) { heard.push_back(m); });

    // Entries are chosen by index: 1 is "Close" with four values of mixed types, 0 is "Kill"
    // without values.
    sender->SendToMessageSystem(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].sender.Get(), troo);
    EXPECT_EQ(heard[0].parameter, "Troo");
    EXPECT_EQ(heard[0].values, (std::vector<MessageValue>{std::string("Troo_4"), 5, 0.5f, true}));
    sender->SendToMessageSystem(0);
    EXPECT_EQ(heard.back().message, "Kill");
    EXPECT_EQ(heard.back().FirstText(), nullptr); // no values
    sender->SendToMessageSystem(2);               // not configured: nothing
    sender->SendToMessageSystem(-1);
    EXPECT_EQ(heard.size(), 2u);
}

} // namespace
