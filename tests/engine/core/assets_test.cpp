// Assets made on first use: nothing is drawn until someone looks the name up, it is made once,
// and a name nobody registered is still missing.
#include "engine/core/assets.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace {

TEST(Assets, AnAssetMadeOnUseIsMadeOnceWhenFirstLookedFor) {
    engine::Assets assets;
    int made = 0;
    assets.add_made_on_use<engine::Texture>("icon", [&] {
        ++made;
        return engine::Texture::solid("icon", 2, 2, {1, 1, 1, 1});
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(assets.name_of<engine::Texture>(nullptr), "");
    const auto first = assets.find<engine::Texture>("icon");
    ASSERT_TRUE(first);
    EXPECT_EQ(assets.find<engine::Texture>("icon"), first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(assets.name_of(first.get()), "icon");
    EXPECT_EQ(assets.find<engine::Texture>("other"), nullptr);
    // Of another kind, the name is not there.
    EXPECT_EQ(assets.find<int>("icon"), nullptr);
    assets.clear();
    EXPECT_EQ(assets.find<engine::Texture>("icon"), nullptr);
    EXPECT_EQ(made, 1);
}

}  // namespace
