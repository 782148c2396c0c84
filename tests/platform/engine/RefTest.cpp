/*
 * Checks a reference typed by an interface that still tracks the engine object behind it. One
 * implementer is a component, followed from use to destruction; the other is a plain class, for
 * which the reference stays empty.
 */
#include "platform/engine/Ref.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class ISwitch {
 public:
  virtual ~ISwitch() = default;
  virtual int Flips() const = 0;
};

// The interface comes second, so its pointer differs from the component's.
class Lamp final : public Component, public ISwitch {
 public:
  int Flips() const override { return 3; }
};

class LooseSwitch final : public ISwitch {
 public:
  int Flips() const override { return 1; }
};

// Trivially copyable also means a trivial destructor, so a Ref can own nothing that needs
// releasing.
static_assert(std::is_trivially_copyable_v<Ref<ISwitch>>);

class RefTest : public testing::WorldTest {};

TEST_F(RefTest, ARefToAnInterfaceReadsBackTheComponentAndGoesWithIt) {
  auto& object = GameObject::Create("Lamp");
  Lamp& lamp = object.AddComponent<Lamp>();
  const Ref<ISwitch> byInterface = &lamp;
  const Ref<ISwitch> widened = Ref<Lamp>(lamp);
  ASSERT_EQ(byInterface.Get(), static_cast<ISwitch*>(&lamp));
  EXPECT_EQ(byInterface->Flips(), 3);
  EXPECT_EQ(widened, byInterface);
  EXPECT_EQ(byInterface.Id(), lamp.Id());

  // The lamp goes with its game object. The reference notices: Get turns null and Require throws,
  // where a raw pointer would dangle.
  Object::DestroyImmediate(&object);
  EXPECT_FALSE(byInterface.Alive());
  EXPECT_EQ(byInterface.Get(), nullptr);
  EXPECT_THROW(byInterface.Require(), MissingObjectError);
}

TEST_F(RefTest, AnImplementerThatIsNoEngineObjectIsNamedByNoRef) {
  LooseSwitch loose;
  const Ref<ISwitch> ref = &loose;
  EXPECT_EQ(ref.Id(), ObjectId{});
  EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
}  // namespace hopscape
