/*
 * Checks which band names a layer list ends up with and how names are looked up in it.
 */
#include "platform/render/SortingLayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hopscape {
namespace {

TEST(SortingLayersTest, DefaultIsAlwaysABandAndRepeatsAreDropped) {
  const SortingLayers standard;
  EXPECT_EQ(standard.Names(), (std::vector<std::string>{"Background", "Default", "Foreground", "UI"}));
  const SortingLayers custom({"Sky", "Debris", "Sky"});
  // The list left out Default, so it goes in front and the second Sky is dropped. Unknown names
  // then draw at index 0, which is Default here.
  EXPECT_EQ(custom.Names(), (std::vector<std::string>{"Default", "Sky", "Debris"}));
  EXPECT_EQ(custom.IndexOf("Debris"), 2);
  EXPECT_EQ(custom.IndexOf("Nowhere"), -1);
  EXPECT_EQ(custom.DrawIndexOf("Nowhere"), 0);
}

}  // namespace
}  // namespace hopscape
