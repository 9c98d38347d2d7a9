/*
 * Checks the HUD manager itself: what init builds from the sheet, how its widget lists are
 * ordered, and what the layout switches and frames change. The first tests compare the widgets
 * with tables of frames, ids and list positions. The later ones set up a player, a vehicle or an
 * object, switch or refresh a layout, and read visibility or flags back. Visibility is settled
 * partly when a layout is shown and partly in the HUD's update, so some tests need refreshLayout
 * and others a Frame. Those that point the global current player at a local one clear it before
 * they end.
 */
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Data/ASprite/ASprite.h"
#include "Data/ASprite/ASpriteBatch.h"
#include "fixtures/LogCapture.h"
#include "game/hud/HudFixture.h"
#include "Game/HUD/CarHudLayout.h"
#include "Game/HUD/Elements/AnimatedButton.h"
#include "Game/HUD/Elements/ArmourGauge.h"
#include "Game/HUD/Elements/ChargeGauge.h"
#include "Game/HUD/Elements/ContextActionIcon.h"
#include "Game/HUD/Elements/DamageIndicator.h"
#include "Game/HUD/Elements/HealthGauge.h"
#include "Game/HUD/Elements/HudCounterPopup.h"
#include "Game/HUD/Elements/HudSlider.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/HUD/Elements/Radio.h"
#include "Game/HUD/Elements/ScopeFlash.h"
#include "Game/HUD/Elements/ScreenTint.h"
#include "Game/HUD/Elements/SteeringWheel.h"
#include "Game/HUD/Elements/ToggleButton.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/HUD/Elements/VehicleHealthGauge.h"
#include "Game/HUD/Elements/VirtualJoystick.h"
#include "Game/HUD/Elements/WantedMeter.h"
#include "Game/HUD/Elements/WeaponSelector.h"
#include "Game/HUD/FootHudLayout.h"
#include "Game/Player/Player.h"
#include "game/vehicles/DriveTestVehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/World/LevelObject.h"

// The HUD manager over a writer-made sheet with every id: what init builds, the layouts' switches
// and the routing rules the widgets rely on.
namespace hudmanagertest
{
using HudInit = HudFixture;

TEST_F(HudInit, TheSheetLoadsWithoutTheHorizontalOffsetAndTheBatchDrawsItsTexture)
{
	ASSERT_NE(hud.getSheet(), nullptr);
	EXPECT_TRUE(hud.getSheet()->hasData());
	// Animations count as frames of the sheet too, so the total is the sum of both.
	EXPECT_EQ(hud.getSheet()->getFrameCount(), hud_test_sheet::kFrames + hud_test_sheet::kAnimations);
	EXPECT_FALSE(hud.getSheet()->hasHorizontalOffset());
	ASSERT_NE(ASprite::s_batch, nullptr);
	// The batch is a static shared by the sprites, and init has to hand it this sheet's texture
	// for the widgets to paint from it.
	EXPECT_EQ(ASprite::s_batch->getTexture(), hud.getSheet()->getTexture());
	EXPECT_TRUE(hud.isFootLayoutCurrent());
	EXPECT_FALSE(hud.isLayoutShown());
	for (HudElement* widget : hud.getWidgets())
		EXPECT_FALSE(widget->isVisible()) << "nothing is shown before the first layout";
}

TEST_F(HudInit, TheMembersTakeTheirFramesIdsAndFadeInTheTablesOrder)
{
	struct Case
	{
		const char* name;
		const HudElement* widget;
		// A frame of -1 marks a widget that is drawn from an animation, which is checked after the
		// loop.
		int frame;
		int id;   // -1: not a button
		int fade; // 1 fading, 0 not, -1 left to the widget
	};
	const Case cases[] = {
		{"joystick", hud.getJoystick(), 0, -1, 1},
		{"wheel", hud.getSteeringWheel(), 123, -1, 1},
		{"A2", hud.getButtonA2(), 113, 2, 1},
		{"fire A", hud.getFireA(), 112, 0, 1},
		{"accelerate A", hud.getAccelerateA(), 114, 4, 1},
		{"brake A", hud.getBrakeA(), 115, 5, 1},
		{"accelerate C", hud.getAccelerateC(), 182, 4, 1},
		{"brake C", hud.getBrakeC(), 183, 5, 1},
		{"vertical slider", hud.getVerticalSlider(), 108, -1, 1},
		{"horizontal slider", hud.getHorizontalSlider(), 110, -1, 1},
		{"B2", hud.getButtonB2(), 106, 2, 1},
		{"fire B", hud.getFireB(), 107, 0, 1},
		{"C2", hud.getButtonC2(), 181, 2, 1},
		{"fire C", hud.getFireC(), 180, 0, 1},
		{"button 14", hud.getCoverButton(), 185, 14, 1},
		{"button 15", hud.getSprintButton(), 204, 15, 1},
		{"button 3", hud.getContextButton(), 119, 3, 1},
		{"on-foot 2", hud.getEnterVehicleButton(), 2, 2, 1},
		{"fire", hud.getFireButton(), 3, 0, 1},
		{"side mission", hud.getSideMissionToggle(), -1, 13, -1},
		{"minimap", hud.getMiniMap(), 5, 9, -1},
		{"health", hud.getHealthGauge(), 26, -1, -1},
		{"armour", hud.getArmourGauge(), 29, -1, -1},
		{"vehicle health", hud.getVehicleHealthGauge(), 120, -1, -1},
		{"charge", hud.getChargeGauge(), 202, -1, -1},
		{"radio toggle", hud.getRadioToggle(), 153, 10, -1},
		{"radio", hud.getRadio(), 152, -1, -1},
		{"aim overlay", hud.getAimOverlay(), 138, -1, 0},
		{"aim 12", hud.getAimButton(), 141, 12, 1},
		{"aim fire", hud.getAimFireButton(), 140, 0, 1},
		{"scope", hud.getScopeOverlay(), 139, -1, -1},
		{"button 16", hud.getButton16(), -1, 16, -1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ASSERT_NE(c.widget, nullptr);
		if (c.frame >= 0)
		{
			EXPECT_EQ(c.widget->getFrame(), c.frame);
		}
		if (c.id >= 0)
		{
			// The id belongs to TouchButton, so the cast also proves that a row with an id really
			// is a button; the minimap, with id 9, is one as well.
			const auto* button = dynamic_cast<const TouchButton*>(c.widget);
			ASSERT_NE(button, nullptr);
			EXPECT_EQ(button->getId(), c.id);
		}
		// Rows with -1 skip the check, as the table makes no claim about the flag for widgets that
		// settle it themselves.
		if (c.fade >= 0)
		{
			EXPECT_EQ((c.widget->getFlags() & HudElement::EF_AUTO_FADE) != 0, c.fade == 1);
		}
	}
	EXPECT_EQ(hud.getSideMissionToggle()->getAnim(), 42);
	EXPECT_EQ(hud.getButton16()->getAnim(), 54);
	EXPECT_EQ(hud.getHealthGauge()->getFillFrame(), 27);
	EXPECT_EQ(hud.getHealthGauge()->getIconFrame(), 28);
	EXPECT_EQ(hud.getArmourGauge()->getFillFrame(), 30);
	EXPECT_EQ(hud.getVehicleHealthGauge()->getIconFrame(), 122);
	EXPECT_EQ(hud.getChargeGauge()->getFillFrame(), 203);
	EXPECT_EQ(hud.getWantedMeter()->getStarAnimation(0), 1);
	EXPECT_EQ(hud.getJoystick()->getRadius(), 50) << "from the base and knob frames of the sheet";
	EXPECT_EQ(hud.getWeaponSelector()->getIconAnimation(), 15);
}

TEST_F(HudInit, TheVectorAndTheApplicationsListsHoldTheWidgetsInTheirOrder)
{
	// The order matters as well as the content: the manager walks this list, so a widget moved
	// within it changes its turn.
	const std::vector<const HudElement*> routed = {
		hud.getMiniMap(),        hud.getScreenTint(),     hud.getAimOverlay(),       hud.getScopeOverlay(),
		hud.getJoystick(),       hud.getSteeringWheel(),  hud.getButtonA2(),         hud.getFireA(),
		hud.getAccelerateA(),    hud.getBrakeA(),         hud.getAccelerateC(),      hud.getBrakeC(),
		hud.getVerticalSlider(), hud.getHorizontalSlider(), hud.getButtonB2(),       hud.getFireB(),
		hud.getButtonC2(),       hud.getFireC(),          hud.getCoverButton(),      hud.getSprintButton(),
		hud.getEnterVehicleButton(), hud.getContextButton(), hud.getFireButton(),    hud.getWeaponSelector(),
		hud.getRadioToggle(),    hud.getRadio(),          hud.getAimButton(),        hud.getAimFireButton(),
		hud.getSideMissionToggle(), hud.getButton16(),    hud.getMoneyChange()};
	// Stops the test on a wrong size, since the loop below indexes both lists with one counter.
	ASSERT_EQ(hud.getWidgets().size(), 31u);
	for (size_t i = 0; i < routed.size(); ++i)
	{
		EXPECT_EQ(hud.getWidgets()[i], routed[i]) << i;
		EXPECT_TRUE(hud.getWidgets()[i]->isRoutedByHud()) << i;
	}

	const std::array<HudElement*, 8> readOuts = {hud.getHealthGauge(),  hud.getArmourGauge(),
												 hud.getVehicleHealthGauge(), hud.getChargeGauge(),
												 hud.getMoneyTotal(),   hud.getWantedMeter(),
												 hud.getContextActionIcon(), hud.getDamageIndicator()};
	EXPECT_EQ(hud.drawnReadOuts(), readOuts);
	// This list cuts across the other two. It takes in all eight read-outs, plus the minimap, the
	// two aim buttons, the scope overlay and the side mission toggle from the routed widgets.
	const std::array<HudElement*, 13> updated = {
		hud.getMiniMap(),         hud.getHealthGauge(),  hud.getArmourGauge(),        hud.getVehicleHealthGauge(),
		hud.getChargeGauge(),     hud.getMoneyTotal(),   hud.getWantedMeter(),        hud.getContextActionIcon(),
		hud.getDamageIndicator(), hud.getAimButton(),    hud.getAimFireButton(),      hud.getScopeOverlay(),
		hud.getSideMissionToggle()};
	EXPECT_EQ(hud.updatedWidgets(), updated);
	for (HudElement* widget : hud.drawnReadOuts())
		EXPECT_FALSE(widget->isRoutedByHud()) << "read-outs route nothing";
}

// A plain test without the fixture, so no sheet has been written for this manager. Init must still
// build every widget, as the layouts reach them without a sheet.
TEST(HudInitWithoutSheet, AMissingSheetIsNamedOnceAndItsWidgetsClaimNoTouch)
{
	LogCapture logs;
	CHudManager hud;
	hud.init();
	size_t named = 0;
	// Counts log lines that hold the name; a line with the name twice still counts once. More than
	// one line would mean that the load is reported again and again.
	for (const LogCapture::SLine& line : logs.lines())
		named += line.text.find("huds.bsprite") != std::string::npos ? 1 : 0;
	EXPECT_EQ(named, 1u) << logs.text();
	ASSERT_NE(hud.getFireButton(), nullptr);
	const SHudRect& r = hud.getFireButton()->getDesignRect();
	// A width of zero leaves no point inside the area, while the button can still be shown and
	// drawn.
	EXPECT_EQ(r.right - r.left, 0.0f) << "no place: no touch lands in it";
	hud.refreshLayout();
	hud.getFireButton()->draw(); // nothing to draw, and no fault
	EXPECT_TRUE(hud.getFireButton()->isVisible());
}

using HudSwitches = HudFixture;

//! Every widget the HUD owns, by name.
std::vector<std::pair<std::string, HudElement*>> everyWidget(CHudManager& hud)
{
	// The two lists do not overlap, so joining them gives 31 + 8 = 39 entries, each widget once.
	std::vector<std::pair<std::string, HudElement*>> all;
	for (size_t i = 0; i < hud.getWidgets().size(); ++i)
		all.emplace_back("vector " + std::to_string(i), hud.getWidgets()[i]);
	// The names must stay in the order of drawnReadOuts, because they are matched by index; a
	// ninth read-out would run past the end.
	const char* const names[] = {"health", "armour", "vehicle health", "charge", "money total", "wanted", "context icon", "damage"};
	for (size_t i = 0; i < hud.drawnReadOuts().size(); ++i)
		all.emplace_back(names[i], hud.drawnReadOuts()[i]);
	return all;
}

TEST_F(HudSwitches, TheLayoutsShowExactlyTheirBitsWidgetsAndCarryTheShownState)
{
	struct Case
	{
		const char* name;
		bool shownBefore;
		// The switch under test, held as a member pointer so that one loop can run the different
		// calls.
		void (CHudManager::*change)();
		std::vector<HudElement*> visible;
	};
	// The car's widgets under the default tilt steering: pedal set C, and neither joystick nor
	// wheel. The side mission toggle is missing because no player sits in a job vehicle.
	const std::vector<HudElement*> car = {hud.getAccelerateC(), hud.getBrakeC(),     hud.getFireC(),
										  hud.getButtonC2(),    hud.getMiniMap(),    hud.getWeaponSelector(),
										  hud.getWantedMeter(), hud.getMoneyTotal(), hud.getVehicleHealthGauge(),
										  hud.getDamageIndicator(), hud.getRadioToggle(), hud.getRadio()};
	const Case cases[] = {
		{"shown on foot to the car", true, &CHudManager::useCarLayout, car},
		{"hidden on foot to the car", false, &CHudManager::useCarLayout, {}},
		{"shown on foot, shown again", true, &CHudManager::useFootLayout,
		 {hud.getJoystick(), hud.getFireButton(), hud.getMiniMap(), hud.getWeaponSelector(), hud.getHealthGauge(),
		  hud.getWantedMeter(), hud.getMoneyTotal(), hud.getDamageIndicator()}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Brings each row back to the same start, on foot and hidden. The order counts: hiding
		// first means that the switch back on foot carries the hidden state over from the car.
		hud.hideAll();
		hud.useFootLayout();
		if (c.shownBefore)
			hud.refreshLayout();
		(hud.*c.change)();
		EXPECT_EQ(hud.isLayoutShown(), c.shownBefore);
		for (const auto& [name, widget] : everyWidget(hud))
		{
			// A widget that is not listed has to be hidden, so the rows catch extra widgets as
			// well as missing ones.
			const bool expected = std::find(c.visible.begin(), c.visible.end(), widget) != c.visible.end();
			EXPECT_EQ(widget->isVisible(), expected) << name;
		}
	}
}

TEST_F(HudSwitches, TheFootSwitchWithNoCurrentLayoutShowsItAtOnce)
{
	// Without init there is no current layout and so no shown state to carry over; the switch then
	// shows the foot layout. After init the foot layout is already current and hidden, and stays
	// so.
	CHudManager bare;
	bare.useFootLayout();
	EXPECT_TRUE(bare.isFootLayoutCurrent());
	EXPECT_TRUE(bare.isLayoutShown());
}

TEST_F(HudSwitches, TheSideMissionToggleComesOnlyWithTheJobVehicles)
{
	Player player;
	Player::currentPlayer = &player;
	// The in-vehicle flag and the pointer go together; the last check below clears just the
	// pointer.
	player.flags |= Player::kInVehicleFlag;
	LevelObject vehicle;
	player.currentVehicle = &vehicle;
	MenuManager::getInstance().closeAllMenus(true);
	hud.useCarLayout();
	const struct
	{
		// 5, 74 and 242 bring the toggle up. Their neighbours 4 and 75 must not, which rules out a
		// check by range.
		int metatype;
		bool shown;
	} cases[] = {{5, 1}, {74, 1}, {242, 1}, {4, 0}, {75, 0}, {0, false}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.metatype);
		// Set before the refresh, because the toggle is decided at the moment the layout is shown.
		// The hideAll at the end of the row gives the next one a fresh showing.
		vehicle.setMetatype(c.metatype);
		hud.refreshLayout();
		EXPECT_EQ(hud.getSideMissionToggle()->isVisible(), c.shown);
		hud.hideAll();
	}
	// The flag is still set here, so a missing vehicle alone must be enough to keep the toggle
	// away, without being read through the null pointer.
	player.currentVehicle = nullptr;
	hud.refreshLayout();
	EXPECT_FALSE(hud.getSideMissionToggle()->isVisible()) << "on foot with the car layout up";
	Player::currentPlayer = nullptr;
}

TEST_F(HudSwitches, AVehicleWithoutADamageModelShowsThePlayersHealthInItsPlace)
{
	Player player;
	Player::currentPlayer = &player;
	player.flags |= Player::kInVehicleFlag;
	DriveTestVehicle car;
	player.currentVehicle = &car;
	MenuManager::getInstance().closeAllMenus(true);
	hud.useCarLayout();
	// The layout is shown once. Every change of gauge after this comes from the frames alone, so a
	// car may switch its state while the HUD is up.
	hud.refreshLayout();
	Frame();
	EXPECT_TRUE(hud.getVehicleHealthGauge()->isVisible());
	EXPECT_FALSE(hud.getHealthGauge()->isVisible());
	car.noDamageModel = 1;
	Frame();
	EXPECT_FALSE(hud.getVehicleHealthGauge()->isVisible());
	EXPECT_TRUE(hud.getHealthGauge()->isVisible());
	// Going back matters too: the health gauge must make way again, or both would be on screen
	// together.
	car.noDamageModel = 0;
	Frame();
	EXPECT_TRUE(hud.getVehicleHealthGauge()->isVisible());
	EXPECT_FALSE(hud.getHealthGauge()->isVisible());
	// Cleared while the car still exists, as the car is destroyed before the player.
	player.currentVehicle = nullptr;
	Player::currentPlayer = nullptr;
}

TEST_F(HudSwitches, ABlipSetsTheObjectsMinimapFlagAndTakingItAwayClearsIt)
{
	LevelObject object;
	// Another flag is set beforehand to show that the blip touches its own bit alone: 0x1 becomes
	// 0x21 with bit 0x20 added, and falls back to 0x1.
	object.setFlags(0x1);
	hud.setMinimapBlip(&object, true, 3);
	EXPECT_EQ(object.getFlags(), 0x21);
	hud.setMinimapBlip(&object, false, 3);
	EXPECT_EQ(object.getFlags(), 0x1);
	hud.setMinimapBlip(nullptr, true, 3); // nothing to mark
	CHudManager bare;
	// Without init there is no minimap to hold the blip, so the object must not be marked as
	// having one.
	bare.setMinimapBlip(&object, true, 3);
	EXPECT_EQ(object.getFlags(), 0x1) << "no minimap: the flag stays clear";
}

TEST(HudWorldFlag, TheWorldLoadedFlagIsOneByteReadAndWrittenByTheFreeFunctions)
{
	// The flag is global, so the test writes it before reading it and leaves it cleared for those
	// that follow.
	setInGame(true);
	EXPECT_TRUE(isInGame());
	EXPECT_EQ(gWorldLoaded, 1);
	setInGame(false);
	EXPECT_FALSE(isInGame());
	EXPECT_EQ(gWorldLoaded, 0);
}
} // namespace hudmanagertest
