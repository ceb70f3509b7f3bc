/*
 * Checks the channels through which components call each other, both the kind that raises an event
 * and the kind that asks for an answer. Listeners write to a shared log, so one comparison shows
 * which handlers ran, in what order and with what payload. The tests cover subscription order,
 * duplicates, changes and nested raises while a raise is running, and targets destroyed through
 * the scene. The last ones cover handles that own a subscription, which must cope with being
 * moved, with their component's destruction and with the channel going first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Channel.h"
#include "core/Subscription.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

// Handlers append "<name>.<method>" to a shared log, so order and count of calls are visible.
class Listener : public Component {
  public:
    // The log is borrowed, not owned, and must outlive every call to a handler.
    Listener(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void OnEvent() { log->push_back(name + ".OnEvent"); }
    void Other() { log->push_back(name + ".Other"); }
    void OnTime(float time) { log->push_back(name + ".OnTime " + std::to_string(static_cast<int>(time))); }
    std::string name;
    std::vector<std::string>* log;
};

class Provider : public Component {
  public:
    explicit Provider(int a) : answer(a) {}
    // Counts its calls so a test can tell a provider that was skipped from one that ran but whose
    // answer was dropped.
    int32_t Count() {
        ++asked;
        return answer;
    }
    bool Yes() const { return answer != 0; }
    int answer;
    int asked = 0;
};

class ChannelTest : public ::testing::Test {
  protected:
    Listener& AddListener(const std::string& name) {
        return scene.CreateGameObject(name).AddComponent<Listener>(name, &log);
    }
    // Clears the log first, so the result holds only what this one raise caused. It is returned by
    // value and stays unchanged by later raises.
    std::vector<std::string> Raised(DelegateEventAsset& channel) {
        log.clear();
        channel.Raise();
        return log;
    }

    // Declared first and so destroyed last: the listeners living in it are still there when the
    // channel that points to them goes.
    Scene scene{"ChannelTest"};
    std::vector<std::string> log;
    DelegateEventAsset channel;
};

using Log = std::vector<std::string>;

TEST_F(ChannelTest, RaiseAndAskWithoutSubscribersDoNothing) {
    EXPECT_TRUE(Raised(channel).empty());
    EXPECT_FALSE(channel.HasSubscribers());
    DelegateReturnBoolAsset yes;
    DelegateReturnIntegerAsset count;
    DelegateReturnPlayerCredentialsAsset who;
    DelegateEventThatReturnObjectAsset what;
    // With nobody to answer, Ask gives the zero value of its return type: false, 0 or null.
    EXPECT_FALSE(yes.Ask());
    EXPECT_EQ(count.Ask(), 0);
    EXPECT_EQ(who.Ask(), nullptr);
    EXPECT_EQ(what.Ask(), nullptr);
}

TEST_F(ChannelTest, HandlersRunInSubscriptionOrderWithThePayload) {
    Listener& a = AddListener("a");
    Listener& b = AddListener("b");
    DelegateWithTimeEventAsset timed;
    // Subscribed in the opposite order to their creation, so the log tells subscription order from
    // creation order.
    timed.Subscribe(&b, &Listener::OnTime);
    timed.Subscribe(&a, &Listener::OnTime);
    timed.Raise(5.0f);
    EXPECT_EQ(log, (Log{"b.OnTime 5", "a.OnTime 5"}));
    EXPECT_EQ(timed.ListSize(), 2u);
}

TEST_F(ChannelTest, DoubleSubscriptionRunsTwiceAndUnsubscribeRemovesTheLastOne) {
    Listener& a = AddListener("a");
    Listener& b = AddListener("b");
    channel.Subscribe(&a, &Listener::OnEvent);
    channel.Subscribe(&b, &Listener::OnEvent);
    channel.Subscribe(&a, &Listener::OnEvent);
    EXPECT_EQ(Raised(channel), (Log{"a.OnEvent", "b.OnEvent", "a.OnEvent"}));

    // Removes one entry, the latest match: from a, b, a it leaves a, b. Removing the first match
    // would leave b, a, and removing all matches would leave b alone.
    channel.Unsubscribe(&a, &Listener::OnEvent);
    EXPECT_EQ(Raised(channel), (Log{"a.OnEvent", "b.OnEvent"}));
}

TEST_F(ChannelTest, UnsubscribeMatchesTargetAndMethodTogether) {
    Listener& a = AddListener("a");
    Listener& b = AddListener("b");
    channel.Subscribe(&a, &Listener::OnEvent);
    channel.Subscribe(&a, &Listener::Other);

    // Neither call matches an entry on both target and method, so both leave the list alone
    // without an error.
    channel.Unsubscribe(&b, &Listener::OnEvent);  // other target, same method
    channel.Unsubscribe(&b, &Listener::Other);
    EXPECT_EQ(Raised(channel), (Log{"a.OnEvent", "a.Other"}));

    channel.Unsubscribe(&a, &Listener::Other);
    channel.Unsubscribe(&a, &Listener::Other);  // twice: the second finds nothing
    EXPECT_EQ(Raised(channel), (Log{"a.OnEvent"}));
}

// Unsubscribes `victim` when it runs, or subscribes `late` when asked to.
class Meddler : public Component {
  public:
    void Run() {
        log->push_back("meddler");
        // Either pointer may be null, which lets a test switch that half of the meddling off
        // between raises.
        if (victim) channel->Unsubscribe(victim, &Listener::OnEvent);
        if (late) channel->Subscribe(late, &Listener::OnEvent);
    }
    DelegateEventAsset* channel = nullptr;
    Listener* victim = nullptr;
    Listener* late = nullptr;
    std::vector<std::string>* log = nullptr;
};

TEST_F(ChannelTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Listener& victim = AddListener("victim");
    Listener& late = AddListener("late");
    Meddler& meddler = scene.CreateGameObject("meddler").AddComponent<Meddler>();
    meddler.channel = &channel;
    meddler.victim = &victim;
    meddler.late = &late;
    meddler.log = &log;
    channel.Subscribe(&meddler, &Meddler::Run);
    channel.Subscribe(&victim, &Listener::OnEvent);

    // The victim is already unsubscribed when its turn comes, yet it runs because this raise works
    // from the list as it stood at the start. The list is now meddler, late.
    EXPECT_EQ(Raised(channel), (Log{"meddler", "victim.OnEvent"}));
    // Switched off before the second raise, which would otherwise subscribe `late` once more and
    // leave an extra entry behind.
    meddler.victim = nullptr;
    meddler.late = nullptr;
    EXPECT_EQ(Raised(channel), (Log{"meddler", "late.OnEvent"}));
}

TEST_F(ChannelTest, AskAnswersWithTheLastProvider) {
    Provider& first = scene.CreateGameObject("first").AddComponent<Provider>(3);
    Provider& second = scene.CreateGameObject("second").AddComponent<Provider>(7);
    DelegateReturnIntegerAsset count;
    count.Subscribe(&first, &Provider::Count);
    count.Subscribe(&second, &Provider::Count);
    EXPECT_EQ(count.Ask(), 7);
    EXPECT_EQ(first.asked, 1);  // every provider runs, only the last one answers

    DelegateReturnBoolAsset yes;
    Provider& no = scene.CreateGameObject("no").AddComponent<Provider>(0);
    yes.Subscribe(&second, &Provider::Yes);
    yes.Subscribe(&no, &Provider::Yes);
    // The last provider's false wins over the earlier true: the answers are not combined.
    EXPECT_FALSE(yes.Ask());
}

TEST_F(ChannelTest, DestroyedTargetsNeverRunAndLeaveTheList) {
    Listener& gone = AddListener("gone");
    Listener& kept = AddListener("kept");
    // Subscribed twice and never unsubscribed, as a component re-activated before its destruction is.
    channel.Subscribe(&gone, &Listener::OnEvent);
    channel.Subscribe(&kept, &Listener::OnEvent);
    channel.Subscribe(&gone, &Listener::OnEvent);
    // Destroy is followed by a flush, and the checks come after both, once the destruction has
    // been carried out.
    scene.Destroy(gone.gameObject());
    scene.FlushDestroyed();

    // The count of live subscribers is right before any raise. The raw list size is checked only
    // after one, since plain subscriptions are not required to leave the list sooner.
    EXPECT_EQ(channel.SubscriberCount(), 1u);
    EXPECT_EQ(Raised(channel), (Log{"kept.OnEvent"}));
    EXPECT_EQ(channel.ListSize(), 1u);
}

TEST_F(ChannelTest, AskSkipsADestroyedLastProvider) {
    Provider& first = scene.CreateGameObject("first").AddComponent<Provider>(3);
    Provider& second = scene.CreateGameObject("second").AddComponent<Provider>(7);
    DelegateReturnIntegerAsset count;
    count.Subscribe(&first, &Provider::Count);
    count.Subscribe(&second, &Provider::Count);
    scene.Destroy(second.gameObject());
    scene.FlushDestroyed();
    // The answer comes from the last provider still alive, so 3 replaces 7 instead of falling back
    // to 0.
    EXPECT_EQ(count.Ask(), 3);
    scene.Destroy(first.gameObject());
    scene.FlushDestroyed();
    EXPECT_EQ(count.Ask(), 0);
    EXPECT_FALSE(count.HasSubscribers());
}

TEST_F(ChannelTest, UnassignedChannelsAreSkipped) {
    DelegateWithTimeEventAsset* unassigned = nullptr;
    // Components may have a channel pointer that was never set; these helpers accept null, raising
    // nothing and answering with the zero value.
    RaiseIfAssigned(unassigned, 5.0f);
    DelegateReturnIntegerAsset* noCounter = nullptr;
    EXPECT_EQ(AskIfAssigned(noCounter), 0);

    Provider& provider = scene.CreateGameObject("p").AddComponent<Provider>(4);
    DelegateReturnIntegerAsset count;
    count.Subscribe(&provider, &Provider::Count);
    EXPECT_EQ(AskIfAssigned(&count), 4);
    Listener& a = AddListener("a");
    DelegateWithTimeEventAsset timed;
    timed.Subscribe(&a, &Listener::OnTime);
    RaiseIfAssigned(&timed, 2.0f);
    EXPECT_EQ(log, (Log{"a.OnTime 2"}));
}

class Receiver : public Component {
  public:
    void OnMessage(const std::string& message) { messages.push_back(message); }
    // Both lists grow together, so entries at the same index belong to one call.
    void OnPair(int32_t integer, GameObject* obj) {
        integers.push_back(integer);
        objects.push_back(obj);
    }
    std::vector<std::string> messages;
    std::vector<int32_t> integers;
    std::vector<GameObject*> objects;
};

TEST_F(ChannelTest, PayloadsReachTheHandlerUnchanged) {
    Receiver& r = scene.CreateGameObject("r").AddComponent<Receiver>();
    GameObject& tile = scene.CreateGameObject("tile");
    DelegateWithStringAsset text;
    DelegateEventIntegerAndObjectAsset pair;
    text.Subscribe(&r, &Receiver::OnMessage);
    pair.Subscribe(&r, &Receiver::OnPair);
    text.Raise("00:05:59");
    // An empty string and a null object are payloads like any other: the handler still runs for
    // them.
    text.Raise("");
    pair.Raise(-4, &tile);
    pair.Raise(2, nullptr);
    EXPECT_EQ(r.messages, (std::vector<std::string>{"00:05:59", ""}));
    EXPECT_EQ(r.integers, (std::vector<int32_t>{-4, 2}));
    // Compares addresses, so the handler must receive the very object that was raised and not a
    // copy.
    EXPECT_EQ(r.objects, (std::vector<GameObject*>{&tile, nullptr}));
}

// A handler that raises its own channel again: the inner raise sees the whole list and the outer one
// carries on over its own snapshot afterwards.
class Echo : public Component {
  public:
    Echo(DelegateWithTimeEventAsset* c, std::vector<std::string>* l) : channel(c), log(l) {}
    void OnTime(float time) {
        log->push_back("echo " + std::to_string(static_cast<int>(time)));
        // Each nested raise is one lower, so the recursion ends at 0.
        if (time > 0.0f) channel->Raise(time - 1.0f);
    }
    DelegateWithTimeEventAsset* channel;
    std::vector<std::string>* log;
};

TEST_F(ChannelTest, ARaiseNestedInsideItsOwnHandlerRunsTheWholeList) {
    DelegateWithTimeEventAsset timed;
    auto& echo = scene.CreateGameObject("E").AddComponent<Echo>(&timed, &log);
    auto& after = AddListener("after");
    timed.Subscribe(&echo, &Echo::OnTime);
    timed.Subscribe(&after, &Listener::OnTime);
    timed.Raise(2.0f);
    // The echo comes first in the list, so it goes down through 2, 1 and 0 before `after` runs at
    // all. The innermost raise then finishes its list with 0, and the outer ones follow with 1 and
    // 2, each keeping its own payload.
    EXPECT_EQ(log, (Log{"echo 2", "echo 1", "echo 0", "after.OnTime 0", "after.OnTime 1", "after.OnTime 2"}));
    log.clear();
    timed.Raise(0.0f);  // the reused buffer holds nothing stale
    EXPECT_EQ(log, (Log{"echo 0", "after.OnTime 0"}));
}

// A component that holds its subscriptions, as game components do; `Jump` is overloaded like the
// runner's, once per channel signature.
class Holder : public Component {
  public:
    explicit Holder(std::vector<std::string>* l) : log(l) {}
    void Jump() { log->push_back("jump"); }
    void Jump(float time) { log->push_back("jump " + std::to_string(static_cast<int>(time))); }
    bool Yes() const { return true; }
    // A member, so it is destroyed together with the component and takes the entries with it.
    Subscriptions subscriptions;
    std::vector<std::string>* log;
};

TEST_F(ChannelTest, SubscriptionHandlesUnsubscribeWhenResetMovedOverOrDestroyed) {
    Listener& a = AddListener("a");
    channel.Subscribe(&a, &Listener::OnEvent);
    {
        // Adds a second entry equal to the plain one above, so the log shows the same call twice
        // while the handle is active.
        Subscription held(channel, DelegateEventAsset::Callback(&a, &Listener::OnEvent));
        EXPECT_EQ(Raised(channel), (Log{"a.OnEvent", "a.OnEvent"}));
        // Moving hands the entry over without adding or removing any: the log still shows two
        // calls afterwards.
        Subscription moved(std::move(held));
        EXPECT_FALSE(held.active());
        held.Reset();  // the emptied handle removes nothing
        EXPECT_EQ(Raised(channel), (Log{"a.OnEvent", "a.OnEvent"}));
        Subscription other(channel, DelegateEventAsset::Callback(&a, &Listener::Other));
        moved = std::move(other);  // assignment drops the handle it replaces
        // The list held the plain OnEvent, the handle's OnEvent and Other. The assignment removed
        // one OnEvent and kept the plain one, although both name the same target and method.
        EXPECT_EQ(Raised(channel), (Log{"a.OnEvent", "a.Other"}));
    }
    EXPECT_EQ(Raised(channel), (Log{"a.OnEvent"})) << "only the plain subscription is left";
}

TEST_F(ChannelTest, SubscriptionsPickTheOverloadOfTheSignatureAndGoWithTheirComponent) {
    DelegateWithTimeEventAsset timed;
    DelegateReturnBoolAsset asked;
    auto& holder = scene.CreateGameObject("H").AddComponent<Holder>(&log);
    EXPECT_TRUE(holder.subscriptions.FirstTime());
    EXPECT_FALSE(holder.subscriptions.FirstTime()) << "true once per life";
    // The bare `&Holder::Jump` names two overloads; the signature of the channel passed along
    // decides which one is meant.
    holder.subscriptions.Add(&channel, &holder, &Holder::Jump);
    holder.subscriptions.Add(&timed, &holder, &Holder::Jump);
    holder.subscriptions.Add(&asked, &holder, &Holder::Yes);
    // A null channel is accepted and ignored. The cast is needed because a plain nullptr carries
    // no signature to choose the overload by.
    holder.subscriptions.Add(static_cast<DelegateEventAsset*>(nullptr), &holder, &Holder::Jump);
    timed.Raise(3.0f);
    EXPECT_EQ(log, (Log{"jump 3"}));
    EXPECT_EQ(Raised(channel), (Log{"jump"}));
    EXPECT_TRUE(asked.Ask());

    // Clearing drops the entries in every channel while the component lives on, and the same
    // object can subscribe again, as it does below.
    holder.subscriptions.Clear();
    EXPECT_FALSE(channel.HasSubscribers());
    EXPECT_FALSE(asked.Ask());

    holder.subscriptions.Add(&channel, &holder, &Holder::Jump);
    scene.Destroy(holder.gameObject());
    scene.FlushDestroyed();
    // Reads the raw list without raising first, since a raise could itself tidy up dead entries
    // and hide a late removal.
    EXPECT_EQ(channel.ListSize(), 0u) << "the entry leaves with its component, not at the next raise";
}

TEST_F(ChannelTest, ASubscriptionThatOutlivesItsChannelDoesNothing) {
    Listener& a = AddListener("a");
    // Declared outside the block so that it outlives the channel it will be tied to.
    Subscription held;
    {
        DelegateEventAsset shortLived;
        held = Subscription(shortLived, DelegateEventAsset::Callback(&a, &Listener::OnEvent));
        EXPECT_TRUE(held.active());
    }
    // The handle has to notice the end of its channel by itself, as nothing here resets it
    // beforehand.
    EXPECT_FALSE(held.active());
    held.Reset();  // must not reach the destroyed channel (the sanitizer build shows it)
}

}  // namespace
}  // namespace hh
