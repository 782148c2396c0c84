#include "platform/engine/Subscription.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// Every test puts the subscribed listener on the list a second time by hand, so a subscription
// that removed more than its own, or removed twice, leaves the list short.
class SubscriptionTest : public testing::WorldTest {
 protected:
  void Hear(const int& value) { heard += value; }
  Listener<int> Ear() { return Listener<int>::Of<&SubscriptionTest::Hear>(this); }
  SubscriptionTest() { list.Add(Ear()); }

  ListenerList<int> list;
  int heard = 0;
};

static_assert(!std::is_copy_constructible_v<Subscription> && !std::is_copy_assignable_v<Subscription>);
static_assert(std::is_nothrow_move_constructible_v<Subscription> && std::is_nothrow_move_assignable_v<Subscription>);

TEST_F(SubscriptionTest, DestructionUnsubscribesItsOwnListenerOnce) {
  {
    const Subscription subscription(list, Ear());
    EXPECT_TRUE(subscription.Active());
    list.Dispatch(1);
    EXPECT_EQ(heard, 2);
  }
  EXPECT_EQ(list.Count(), 1u);
  list.Dispatch(1);
  EXPECT_EQ(heard, 3);
}

TEST_F(SubscriptionTest, ResetUnsubscribesOnceHoweverOftenItIsCalled) {
  Subscription subscription(list, Ear());
  subscription.Reset();
  EXPECT_FALSE(subscription.Active());
  subscription.Reset();
  EXPECT_EQ(list.Count(), 1u);
}

TEST_F(SubscriptionTest, AMovedFromSubscriptionDoesNothingAndTheMovedToOneUnsubscribesOnce) {
  auto from = std::make_unique<Subscription>(list, Ear());
  Subscription to(std::move(*from));
  EXPECT_FALSE(from->Active());
  from->Reset();
  from.reset();
  EXPECT_EQ(list.Count(), 2u) << "the moved-from one removed nothing";

  Subscription assigned;
  assigned = std::move(to);
  EXPECT_EQ(list.Count(), 2u);
  assigned.Reset();
  EXPECT_EQ(list.Count(), 1u);
}

TEST_F(SubscriptionTest, AssigningOverAnActiveSubscriptionUnsubscribesTheOldListener) {
  ListenerList<int> other;
  Subscription subscription(list, Ear());
  subscription = Subscription(other, Ear());
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_EQ(other.Count(), 1u);
  subscription.Reset();
  EXPECT_EQ(other.Count(), 0u);
}

// A list owned by an engine object: the subscription lets go once that object is gone, and
// still removes its listener while it lives.
struct Herald final : Component {
  ListenerList<int> Said;
};

TEST_F(SubscriptionTest, AListOfAnObjectThatIsGoneIsLeftAlone) {
  auto& object = GameObject::Create("Herald");
  Herald& announcer = object.AddComponent<Herald>();
  Subscription kept(announcer.Said, Ear(), announcer);
  announcer.Said.Add(Ear());
  kept.Reset();
  EXPECT_EQ(announcer.Said.Count(), 1u);

  Subscription outlived(announcer.Said, Ear(), announcer);
  Object::DestroyImmediate(&object);
  world.Step();  // the object's memory goes with the frame
  outlived.Reset();  // under the sanitizer, a reach into the freed list fails here
  EXPECT_FALSE(outlived.Active());
}

}  // namespace
}  // namespace hopscape
