// Named registries of a scene's children and their lookups.
#include "kit/New_Sprite.hpp"

#include "kit_fixture.hpp"

namespace {

using kit::New_Sprite;

std::shared_ptr<New_Sprite> named_sprite(const std::string& name) {
    auto s = std::make_shared<New_Sprite>();
    s->set_name(name);
    return s;
}

class NewSpriteTest : public kit_test::KitTest {};

TEST_F(NewSpriteTest, LookupGivesTheEarliestRegisteredChildOfThatNameOrNull) {
    auto scene = std::make_shared<New_Sprite>();
    auto first = named_sprite("hand");
    auto second = named_sprite("hand");
    scene->sprite_A.push_back(first);
    scene->sprite_A.push_back(second);
    EXPECT_EQ(scene->s_sprite("hand"), first);
    EXPECT_EQ(scene->s_sprite("deck"), nullptr);
    // On the display list but never registered: not found.
    auto loose = named_sprite("field");
    scene->add_child(loose);
    EXPECT_EQ(scene->s_sprite("field"), nullptr);
    // Registering puts nothing on the display list.
    EXPECT_EQ(scene->num_children(), 1);
}

TEST_F(NewSpriteTest, RegistryKeepsItsChildrenAliveAndPassesOverDisposedOnes) {
    auto scene = std::make_shared<New_Sprite>();
    {
        auto gone = named_sprite("hand");
        scene->sprite_A.push_back(gone);
        auto later = named_sprite("hand");
        scene->sprite_A.push_back(later);
        gone->dispose();
    }
    // The first "hand" was disposed: the lookup gives the next live one, never the dead one.
    auto found = scene->s_sprite("hand");
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(found->disposed());
    // A child removed from the display and dropped by everyone else is still a valid object.
    auto window = std::make_shared<kit::New_window>(100, 100);
    window->set_name("w");
    scene->window_A.push_back(window);
    scene->add_child(window);
    window->remove_from_parent();
    window.reset();
    auto w = scene->s_window("w");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->columns(), 2);
}

TEST_F(NewSpriteTest, LookupsReturnTheKindAskedForAndPassOverOtherKinds) {
    add_picture("asset_manager_1", "button", 138, 88);
    auto scene = std::make_shared<New_Sprite>();
    // A scene may keep its own kinds beside the kit's under one registry.
    auto plain_batch = std::make_shared<platform::MeshBatch>();
    plain_batch->set_name("ok");
    auto sprite_button = std::make_shared<platform::Container>();
    sprite_button->set_name("top");
    auto button = std::make_shared<kit::New_button>("w_ok");
    button->set_name("ok");
    scene->button_A.push_back(plain_batch);
    scene->button_A.push_back(sprite_button);
    scene->button_A.push_back(button);
    EXPECT_EQ(scene->s_button("ok"), button);                            // first New_button named "ok"
    EXPECT_EQ(scene->s_button<platform::MeshBatch>("ok"), plain_batch);  // first batch
    EXPECT_EQ(scene->s_button<platform::Container>("top"), sprite_button);
    EXPECT_EQ(scene->s_button("top"), nullptr);
}

TEST_F(NewSpriteTest, DisposingTheSceneLetsGoOfItsRegistries) {
    auto scene = std::make_shared<New_Sprite>();
    auto child = named_sprite("x");
    scene->sprite_A.push_back(child);
    scene->add_child(child);
    std::weak_ptr<New_Sprite> watch = child;
    child.reset();
    scene->dispose();
    EXPECT_TRUE(scene->sprite_A.empty());
    EXPECT_TRUE(watch.expired());
}

}  // namespace
