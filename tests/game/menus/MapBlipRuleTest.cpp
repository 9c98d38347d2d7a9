// Which minimap blips the pause map shows, by the object's category and state and the wanted level.
#include <gtest/gtest.h>

#include "Game/Menus/MapBlipRule.h"
#include "Game/World/Collectible.h"
#include "Game/World/LevelObject.h"

namespace
{
class BlipObject : public LevelObject
{
public:
	BlipObject(int category, int state)
	{
		setCategory(category);
		setState(state);
	}
};
} // namespace

TEST(MapBlipRule, CategoriesStatesAndTheWantedLevelDecide)
{
	using R = MapBlipRule;
	struct SCase
	{
		const char* name;
		int category;
		int state;
		int wanted;
		R::E_BLIP_SHOW show;
	};
	const SCase cases[] = {
		{"plain object", 8, 0, 0, R::E_BLIP_DRAWN},
		{"the player", 11, 0, 3, R::E_BLIP_DRAWN},
		{"fixed object", 22, 0, 0, R::E_BLIP_PLACED},
		// A vehicle-category object with no vehicle behind it has nobody driving it.
		{"empty car", 3, 0, 0, R::E_BLIP_HIDDEN},
		{"empty bike", 6, 0, 2, R::E_BLIP_HIDDEN},
		{"collectible, other kind", 24, 1, 0, R::E_BLIP_DRAWN},
		{"wanted-only collectible without a charge", 24, 5, 4, R::E_BLIP_HIDDEN},
		{"service point that is not one", 21, 0, 0, R::E_BLIP_HIDDEN},
	};
	for (const SCase& c : cases)
	{
		const BlipObject object(c.category, c.state);
		EXPECT_STREQ(R::kShowNames[R::decide(object, c.wanted)], R::kShowNames[c.show]) << c.name;
	}
}

TEST(MapBlipRule, AnUnchargedWantedOnlyCollectibleStaysHiddenAtAnyLevel)
{
	Collectible pickup;
	pickup.setCategory(MapBlipRule::kCollectibleCategory);
	pickup.setState(MapBlipRule::kWantedCollectibleState);
	ASSERT_FALSE(pickup.isReady());
	for (int level = 0; level <= 5; ++level)
		EXPECT_EQ(MapBlipRule::decide(pickup, level), MapBlipRule::E_BLIP_HIDDEN) << level;
}
