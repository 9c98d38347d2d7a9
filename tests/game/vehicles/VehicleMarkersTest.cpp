/*
 * Switches a vehicle's player and mission markers on and off and checks that the marker bit, the
 * highlight index, the vulnerable flag and the minimap blip follow. The highlight table and the
 * HUD are set up before the vehicle, because the markers' effects are read back through them.
 * Switching off undoes the bit, highlight and blip of either marker, while the vulnerable flag of
 * a mission target remains.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "VehicleDriveFixture.h"
#include "fixtures/HighlightsWriter.h"
#include "game/support/RecordedCalls.h"
#include "game/world/LevelObjectFixture.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace vehiclemarkerstest
{
//! The highlight tables loaded, a HUD with its minimap, and a vehicle with a node of its own.
struct VehicleMarkers : levelobjects::LevelObjectWorld
{
	VehicleMarkers()
	{
		EXPECT_TRUE(world.dir.write("Highlights.array",
									highlights_writer::file({"h0.bdae", "h1.bdae", "h2.bdae"}, {52, 48, 50})));
		EXPECT_TRUE(LevelObject::loadHighlights("./Highlights.array"));
		CHudManager::create()->init();
		vehicle = std::make_unique<DriveTestVehicle>();
		auto* node = new lumora::scene::CEmptySceneNode();
		vehicle->setSceneNode(node);
		// Gives up the reference that came with new; from here on the node lives by the references
		// others hold.
		node->drop();
	}
	~VehicleMarkers() override
	{
		// Reset by hand, as the member itself would be destroyed only after this body, when the
		// HUD is already gone.
		vehicle.reset();
		CHudManager::destroy();
	}
	bool blipShown() const { return CHudManager::currentMiniMap()->hasBlip(vehicle.get()); }

	std::unique_ptr<DriveTestVehicle> vehicle;
	RecordedCalls calls;
};

TEST_F(VehicleMarkers, ThePlayerMarkerSetsBitSixteenHighlightOneAndTheBlip)
{
	vehicle->setPlayerVehicleMarker(true);
	// The whole word is compared, so any extra bit fails as well.
	EXPECT_EQ(vehicle->vehicleFlags, Vehicle::kPlayerMarker);
	EXPECT_EQ(vehicle->getHighlightIndex(), 1);
	EXPECT_TRUE(blipShown());
	EXPECT_EQ(vehicle->getFlags() & Vehicle::kFlagVulnerable, 0) << "the player's own car stays as it was";

	calls.clear();
	vehicle->setPlayerVehicleMarker(false);
	EXPECT_EQ(vehicle->vehicleFlags, 0u);
	EXPECT_EQ(vehicle->getHighlightIndex(), LevelObject::kNone8);
	EXPECT_FALSE(blipShown());
}

TEST_F(VehicleMarkers, TheMissionMarkerSetsBitTwentyFiveTheVulnerableFlagAndHighlightZero)
{
	vehicle->setMissionMarker(true);
	EXPECT_EQ(vehicle->vehicleFlags, Vehicle::kMissionMarker);
	EXPECT_NE(vehicle->getFlags() & Vehicle::kFlagVulnerable, 0);
	EXPECT_EQ(vehicle->getHighlightIndex(), 0);
	EXPECT_TRUE(blipShown());

	calls.clear();
	vehicle->setMissionMarker(false);
	EXPECT_EQ(vehicle->vehicleFlags, 0u);
	EXPECT_NE(vehicle->getFlags() & Vehicle::kFlagVulnerable, 0) << "a target once stays vulnerable";
	EXPECT_EQ(vehicle->getHighlightIndex(), LevelObject::kNone8);
	EXPECT_FALSE(blipShown());
}
} // namespace vehiclemarkerstest
