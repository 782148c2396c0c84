// The header under test comes first, so this file also shows that it compiles on its own.
#include "spawning/Spawnable.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/ActorTemplates.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Templates.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// Each test gets its own creep, instantiated from the pea template. No frame has run when the test
// body starts, so a test decides itself when the first step happens.
class SpawnableTest : public testing::WorldTest {
 protected:
  SpawnableTest() {
    Settings::Install(std::make_unique<MemorySettingsStore>());
    // Registration has to come before the lookup below, whose result is dereferenced unchecked.
    content::RegisterActorTemplates();
    spawnable = Templates::Instantiate(*Templates::Find(content::PEA_TEMPLATE)).GetComponent<Spawnable>();
  }

  Spawnable* spawnable = nullptr;
};

TEST_F(SpawnableTest, TheCreepTemplateListsWhatAPortalNeedsAndItSwitchesItselfOff) {
  EXPECT_TRUE(spawnable->HasRequiredParts());
  world.Step();
  EXPECT_FALSE(spawnable->Enabled()) << "nothing to do each frame";
}

TEST_F(SpawnableTest, InitializePicksTheStaticRendererToFlash) {
  EXPECT_EQ(spawnable->Renderer(), nullptr);
  spawnable->Initialize();
  // Stops the test on null; otherwise two null pointers would compare equal below and pass.
  ASSERT_NE(spawnable->StaticRenderer.Get(), nullptr);
  EXPECT_EQ(spawnable->Renderer(), spawnable->StaticRenderer.Get());
}

TEST_F(SpawnableTest, AliveUntilItsCharacterDiesAndNeverWithoutOne) {
  EXPECT_TRUE(spawnable->IsAlive());
  // The character is still attached here, so the false answer comes from the death alone.
  spawnable->Health->Kill();
  EXPECT_FALSE(spawnable->IsAlive());

  spawnable->Character = nullptr;
  EXPECT_FALSE(spawnable->IsAlive());
  EXPECT_FALSE(spawnable->HasRequiredParts());
}

}  // namespace
}  // namespace hopscape
