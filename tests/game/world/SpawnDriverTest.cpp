// A driver spawned for a vehicle: of the metatype asked, or for -1 one the vehicle's own list
// names, seated at the wheel; a vehicle whose list is empty gets none.
#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "game/world/DriverMetatypeFixture.h"

namespace
{
using namespace gameobjects;

int gDraw = 0;
int fixedDraw()
{
	return gDraw;
}

TEST_F(DriverMetatypeFixture, ADriverOfTheVehiclesListSitsAtItsWheel)
{
	struct SCase
	{
		const char* what;
		std::vector<std::int32_t> list;
		int index;
		int draw;
		int metatype;
	};
	const SCase cases[] = {
		{"the draw picks the second of two", {kDriverA, kDriverB}, -1, 3, kDriverB},
		{"the draw wraps to the first", {kDriverA, kDriverB}, -1, 4, kDriverA},
		{"an index given ignores the list", {}, kDriverB, 0, kDriverB},
	};
	GameObjectManager::setRandomSource(fixedDraw);
	int spawned = 0;
	for (int i = 0; i < 3; ++i)
	{
		const SCase& c = cases[i];
		SCOPED_TRACE(c.what);
		gDraw = c.draw;
		Car& ride = car(i, "Ride", c.list);
		const int before = manager->getTypeCount(kDriverCategory);
		auto* driver = dynamic_cast<Character*>(manager->spawnDriver(&ride, c.index));
		ASSERT_NE(driver, nullptr);
		++spawned;
		EXPECT_EQ(driver->getMetatype(), c.metatype);
		EXPECT_EQ(ride.getDriver(), driver);
		EXPECT_EQ(driver->getVehicle(), &ride);
		EXPECT_TRUE(driver->isDriving());
		EXPECT_EQ(Character::seatedVehicleOf(driver), &ride) << "the spawner counts it as a driver, not a walker";
		EXPECT_TRUE(driver->isEnabled());
		EXPECT_EQ(driver->getPosition(), ride.getPosition());
		EXPECT_NE(driver->ownerList, nullptr) << "listed";
		EXPECT_EQ(manager->getTypeCount(kDriverCategory), before + 1);
	}
	EXPECT_EQ(spawned, 3);
}

TEST_F(DriverMetatypeFixture, AVehicleNamingNoDriversGetsNoneWithOneLine)
{
	Car& bare = car(0, "Bare", {});
	LogCapture log(lumora::ELL_WARNING);
	EXPECT_EQ(manager->spawnDriver(&bare, -1), nullptr);
	EXPECT_EQ(manager->spawnDriver(&bare, -1), nullptr);
	EXPECT_EQ(bare.getDriver(), nullptr);
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
	EXPECT_EQ(manager->spawnDriver(nullptr, -1), nullptr);
	// A list naming a metatype outside the table: none, and the car stays empty.
	Car& wrong = car(1, "Wrong", {250});
	EXPECT_EQ(manager->spawnDriver(&wrong, -1), nullptr);
	EXPECT_EQ(wrong.getDriver(), nullptr);
}

} // namespace
