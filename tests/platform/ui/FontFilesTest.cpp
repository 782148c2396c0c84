#include "platform/ui/FontFiles.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace hopscape {
namespace {

// The machine's configuration finds the game's face wherever the distribution put it.
TEST(FontFiles, FontconfigFindsDejaVuSansInEachWeight) {
  const auto regular = FindFontFile(false);
  const auto bold = FindFontFile(true);
  ASSERT_TRUE(regular && bold);
  EXPECT_EQ(regular->filename(), "DejaVuSans.ttf");
  EXPECT_EQ(bold->filename(), "DejaVuSans-Bold.ttf");
}

// Without DejaVu Sans, the face fontconfig does offer; with no font at all, none.
TEST(FontFiles, WithoutTheFaceAnotherSansIsTakenAndWithoutAnyFontNone) {
  const auto regular = FindFontFile(false);
  ASSERT_TRUE(regular);
  const auto mono = regular->parent_path() / "DejaVuSansMono.ttf";
  if (!std::filesystem::exists(mono)) GTEST_SKIP() << "no second sans face to stand in: " << mono;
  testing::TempDir folder;
  std::filesystem::copy_file(mono, folder.Path() / "Other.ttf");
  EXPECT_EQ(FindFontFile(false, folder.Path()), folder.Path() / "Other.ttf");
  testing::TempDir empty;
  EXPECT_EQ(FindFontFile(false, empty.Path()), std::nullopt);
}

}  // namespace
}  // namespace hopscape
