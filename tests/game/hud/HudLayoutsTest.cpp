/*
 * Drives the HUD manager through its layouts and checks which widgets end up visible, highlighted
 * or placed. A layout keeps a bit mask of its widgets, and the manager has one current layout that
 * is either shown or hidden. The use...Layout calls change the current layout and carry the shown
 * state over, refreshLayout shows it, and hideAll hides it. The control mode rewrites the car
 * layout's mask, while a Frame lets the HUD react to open menus. Since init leaves everything
 * hidden, a test that looks at visible widgets calls refreshLayout first.
 */
#include "game/weapons/HeldWeapon.h"
#include <gtest/gtest.h>

#include "game/hud/HudFixture.h"
#include "Game/HUD/CarHudLayout.h"
#include "Game/HUD/Elements/HudSlider.h"
#include "Game/HUD/Elements/AnimatedButton.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/HUD/Elements/Radio.h"
#include "Game/HUD/Elements/SteeringWheel.h"
#include "Game/HUD/Elements/ToggleButton.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/HUD/Elements/VirtualJoystick.h"
#include "Game/HUD/Elements/WeaponSelector.h"
#include "Game/HUD/FootHudLayout.h"
#include "Game/HUD/HudLayout.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "host/Host.h"
#include "samplepack/SampleTown.h"

namespace hudlayoutstest
{

using HudLayouts = HudFixture;

// A mode change swaps the steering bit and, with it, the pedal set. For mode 2, 0x19B03998 loses
// the tilt bit 0x800000 and set C's 0x300008, leaving 0x19003990; adding 0xC004 and the steering
// bit 2 gives 0x1900F996. Mode 0 ends with the same mask as mode 1, yet is still reported as 0.
TEST_F(HudLayouts, TheControlModeMovesTheSteeringBitAndThePedalSet)
{
	struct Case
	{
		std::int32_t mode;
		std::uint32_t mask;
		std::int32_t pedals;
	};
	// From the car layout's construction mask 0x19B03998 (tilt with set C).
	const Case cases[] = {
		{2, 0x1900F996u, 0xC004},
		{0x80000, 0x1908F994u, 0xC004},
		{1, 0x1900F995u, 0xC004},
		{0, 0x1900F995u, 0xC004},
		{0x800000, 0x19B03998u, 0x300008},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.mode);
		// A new manager for each row, so that every change starts from the tilt mask and not from
		// the row before.
		CHudManager fresh;
		fresh.setInputManager(&input);
		fresh.init();
		ASSERT_EQ(fresh.getCarLayout()->getMask(), 0x19B03998u) << "init applies the default tilt";
		fresh.setControlMode(c.mode);
		EXPECT_EQ(fresh.getCarLayout()->getMask(), c.mask);
		EXPECT_EQ(fresh.getVehicleButtonSet(), c.pedals);
		EXPECT_EQ(fresh.getControlMode(), c.mode);
	}
}

TEST_F(HudLayouts, ReshowingTheShownCarLayoutFollowsTheControlMode)
{
	hud.useCarLayout();
	hud.refreshLayout();
	ASSERT_TRUE(hud.getFireC()->isVisible());
	// No refreshLayout follows: with the car layout already on screen, the mode change must itself
	// hide set C and show the wheel and set A.
	hud.setControlMode(2);
	EXPECT_TRUE(hud.getSteeringWheel()->isVisible());
	EXPECT_TRUE(hud.getFireA()->isVisible());
	EXPECT_TRUE(hud.getAccelerateA()->isVisible());
	EXPECT_FALSE(hud.getFireC()->isVisible()) << "set C went with the tilt";
	EXPECT_FALSE(hud.getAccelerateC()->isVisible());
}

TEST_F(HudLayouts, ShowingTheTiltingCarLayoutSwitchesTheAccelerometerOn)
{
	// Switched off first, so that finding it on later can come from nothing but the layout being
	// shown.
	input.EnableAccelerometer(false, 0.0f);
	hud.useCarLayout();
	EXPECT_FALSE(input.IsAccelerometerEnabled()) << "a hidden layout is not shown by the switch";
	hud.refreshLayout();
	EXPECT_TRUE(input.IsAccelerometerEnabled());
	EXPECT_EQ(static_cast<float>(host::Host::Get().Accelerometer().UpdateInterval()), 0.033333335f);

	// Off again while the car layout is still shown. The mode change shows that layout anew, and
	// without the tilt bit this must leave the accelerometer alone.
	input.EnableAccelerometer(false, 0.0f);
	hud.setControlMode(1);
	EXPECT_FALSE(input.IsAccelerometerEnabled()) << "joystick steering needs no tilt";
	hud.getCarLayout()->hide();
	EXPECT_FALSE(input.IsAccelerometerEnabled());
	// Leaves the accelerometer running, since the test has switched it off by hand.
	input.EnableAccelerometer(true, 0.1f);
}

// Follows one manager through all its layouts. The joystick's mode is set by the switch even while
// nothing is shown: 0 for the car, 2 on foot and in the helicopter, and left as it was for
// targeting.
TEST_F(HudLayouts, SwitchingCarriesTheShownStateAndSetsTheJoystickMode)
{
	ASSERT_TRUE(hud.isFootLayoutCurrent());
	ASSERT_FALSE(hud.isLayoutShown()) << "init shows nothing";
	hud.useCarLayout();
	EXPECT_TRUE(hud.isCarLayoutCurrent());
	EXPECT_EQ(hud.getJoystick()->getMode(), 0);
	EXPECT_FALSE(hud.isLayoutShown()) << "switching from a hidden on-foot layout";
	EXPECT_FALSE(hud.getMiniMap()->isVisible());

	hud.useFootLayout();
	EXPECT_EQ(hud.getJoystick()->getMode(), 2);
	// From here on the layout is shown, so each later switch must hide the old widgets and show
	// the new ones without another refresh.
	hud.refreshLayout();
	EXPECT_TRUE(hud.getJoystick()->isVisible());
	EXPECT_TRUE(hud.getFireButton()->isVisible());
	EXPECT_FALSE(hud.getEnterVehicleButton()->isVisible()) << "bit 0x20 is clear at first";

	hud.useCarLayout();
	EXPECT_TRUE(hud.isLayoutShown());
	EXPECT_FALSE(hud.getFootLayout()->isShown());
	EXPECT_FALSE(hud.getFireButton()->isVisible());
	EXPECT_FALSE(hud.getJoystick()->isVisible()) << "tilt steers: no joystick bit";
	EXPECT_TRUE(hud.getFireC()->isVisible());
	EXPECT_TRUE(hud.getAccelerateC()->isVisible());
	EXPECT_TRUE(hud.getMiniMap()->isVisible());
	EXPECT_FALSE(hud.getHorizontalSlider()->isVisible());

	hud.useHelicopterLayout();
	EXPECT_EQ(hud.getJoystick()->getMode(), 2);
	EXPECT_TRUE(hud.getFireB()->isVisible());
	EXPECT_TRUE(hud.getVerticalSlider()->isVisible());
	EXPECT_TRUE(hud.getHorizontalSlider()->isVisible());
	EXPECT_FALSE(hud.getFireC()->isVisible());

	hud.useTargetingLayout();
	EXPECT_TRUE(hud.isTargetingLayoutCurrent());
	EXPECT_EQ(hud.getJoystick()->getMode(), 2) << "kept";
	EXPECT_TRUE(hud.getAimButton()->isVisible());
	EXPECT_TRUE(hud.getAimFireButton()->isVisible());
	EXPECT_FALSE(hud.getFireB()->isVisible());

	hud.hideAll();
	EXPECT_FALSE(hud.isLayoutShown());
	EXPECT_FALSE(hud.getAimButton()->isVisible());
}

TEST_F(HudLayouts, TheFootLayoutsButtonsAnswerOnlyWhileItIsCurrent)
{
	hud.refreshLayout();
	// These calls set the bit in the foot layout's mask and, as the layout is shown, bring up the
	// widget at once.
	hud.showEnterVehicleButton();
	hud.showCoverButton();
	EXPECT_TRUE(hud.getEnterVehicleButton()->isVisible());
	EXPECT_TRUE(hud.getCoverButton()->isVisible());
	EXPECT_TRUE(hud.getFootLayout()->getMask() & FootHudLayout::kEnterBit);

	hud.useCarLayout();
	// With the car layout current the call is dropped altogether, so the bit is not even kept for
	// the return on foot.
	hud.showContextButton();
	EXPECT_FALSE(hud.getFootLayout()->getMask() & FootHudLayout::kContextBit);
	EXPECT_FALSE(hud.isContextButtonVisible());
	hud.useFootLayout();
	EXPECT_TRUE(hud.getEnterVehicleButton()->isVisible()) << "its bit stayed";

	// Hidden but still current is a different case from not current: here the bit is taken and
	// just the widget stays away.
	hud.hideAll();
	hud.showContextButton();
	EXPECT_TRUE(hud.getFootLayout()->getMask() & FootHudLayout::kContextBit) << "the bit changes while hidden";
	EXPECT_FALSE(hud.isContextButtonVisible()) << "the widget waits for the layout";
}

TEST_F(HudLayouts, MenusTakeTheRadioAndSideMissionBitsUnlessABlockingTutorialIsUp)
{
	MenuManager& menus = MenuManager::getInstance();
	// The menu manager is a single shared instance, so menus left open elsewhere would change the
	// first row.
	menus.closeAllMenus(true);
	hud.useCarLayout();
	hud.refreshLayout();
	CarHudLayout& car = *hud.getCarLayout();
	constexpr std::uint32_t kBits = CHudManager::kRadioBit | CHudManager::kSideMissionBit;
	struct Case
	{
		const char* menu; // null: no menu
		bool bitsAfter;
	};
	// The row without a menu comes back after the map to prove that the bits return once it
	// closes, and are not just taken away.
	const Case cases[] = {{nullptr, true}, {"Map", false}, {nullptr, true}, {"BlockingTutorial", true}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.menu != nullptr ? c.menu : "none");
		menus.closeAllMenus(true);
		if (c.menu != nullptr)
			menus.pushMenu(c.menu, true);
		// The bits change in the HUD's update, so pushing or closing a menu shows no effect until
		// a frame has run.
		Frame();
		EXPECT_EQ((car.getMask() & kBits) == kBits, c.bitsAfter);
		EXPECT_EQ(hud.getRadioToggle()->isVisible(), c.bitsAfter);
	}
	menus.closeAllMenus(true);
}

TEST_F(HudLayouts, UnknownGroupsAndArrangementsDoNothing)
{
	hud.refreshLayout();
	// Groups just past either end, 10 and -1, must leave every routed widget plain.
	hud.showWidgetGroup(10);
	hud.showWidgetGroup(-1);
	for (HudElement* widget : hud.getWidgets())
		EXPECT_FALSE(widget->isHighlighted());
	hud.showWidgetGroup(0);
	EXPECT_TRUE(hud.getJoystick()->isHighlighted());
	hud.showWidgetGroup(4);
	EXPECT_TRUE(hud.getEnterVehicleButton()->isHighlighted()) << "forced on a hidden button";
	hud.showWidgetGroup(7);
	EXPECT_FALSE(hud.getCoverButton()->isHighlighted()) << "not forced: hidden stays plain";

	hud.useCarLayout();
	const std::uint32_t before = hud.getCarLayout()->getMask();
	// An unknown set number leaves the mask as it is, and the fire button switch after it finds no
	// set to act on. With set C named again, the same call clears that set's fire bit 0x100000.
	hud.setVehicleButtonSet(0x1234);
	hud.getCarLayout()->setVehicleFireButtonVisible(false);
	EXPECT_EQ(hud.getCarLayout()->getMask(), before);
	EXPECT_TRUE(hud.getFireC()->isVisible());
	hud.setVehicleButtonSet(EHBS_C);
	hud.getCarLayout()->setVehicleFireButtonVisible(false);
	EXPECT_FALSE(hud.getCarLayout()->getMask() & 0x100000u);
	EXPECT_FALSE(hud.getFireC()->isVisible());
}

TEST_F(HudLayouts, TheCurrentPlayersCameraWeaponTakesTheScopeLayout)
{
	Weapon pistol;
	pistol.setType(3);
	// The selector gets a type 3 weapon and the player a type 15 one, so the layout chosen tells
	// which of the two was asked.
	hud.setSelectedWeapon(&pistol);
	hud.useTargetingLayout();
	EXPECT_TRUE(hud.isTargetingLayoutCurrent()) << "no current player";
	Player player;
	Weapon* held = new Weapon();
	held->setType(15);
	holdWeapon(*player.getInventory(), held);
	// The layout is picked at the moment of the call. A later change of the held weapon's type
	// takes effect with the next call.
	hud.useTargetingLayout();
	EXPECT_TRUE(hud.isCameraTargetingLayoutCurrent()) << "the player's weapon decides, not the selector's";
	held->setType(3);
	hud.useTargetingLayout();
	EXPECT_TRUE(hud.isTargetingLayoutCurrent());
}

TEST_F(HudLayouts, TheTintAccessorsKeepTheirValuesWithAndWithoutWidgets)
{
	// Not initialised, so it has no widgets: values, count and visibility must be held by the
	// manager itself. The second call replaces the three values and raises the count to 2.
	CHudManager bare;
	bare.showMarkerWithValues(0xFF102030u, 0xFF405060u, 0xFF708090u);
	bare.showMarkerWithValues(0xFF000001u, 0xFF000002u, 0xFF000003u);
	EXPECT_EQ(bare.getMarkerValuesCount(), 2);
	EXPECT_EQ(bare.getMarkerValues().middle, 0xFF000002u);
	EXPECT_TRUE(bare.isMarkerVisible());
	bare.setMarkerVisible(0);
	EXPECT_FALSE(bare.isMarkerVisible());

	// This also turns the marker on, which is what the last check finds still set after the layout
	// was shown and hidden.
	hud.showTintWithIntensity(0.25f);
	EXPECT_EQ(hud.getTintIntensity(), 0.25f);
	EXPECT_EQ(hud.getTintIntensityCount(), 1);
	hud.refreshLayout();
	hud.hideAll();
	EXPECT_TRUE(hud.isMarkerVisible()) << "layouts leave the tint alone";
}

// The test sheet keeps the sample town's places; the wheel's touch area is grown from its frame
// by the wheel's own rule.
TEST_F(HudLayouts, TheWidgetsTakeTheirTouchAreasFromTheirFramesOnTheSheet)
{
	namespace st = sample_town;
	struct Case
	{
		const char* name;
		const HudElement* widget;
		st::SHudRect place;
	};
	// Fire A and fire B share one place, as do A2 and B2, because their sets are not shown
	// together. The wheel's row works out to left 94, top 54, right 366, bottom 264.
	const Case cases[] = {
		{"joystick", hud.getJoystick(), st::kHudJoystickTouch},
		{"fire", hud.getFireButton(), st::kHudFireButton},
		{"accelerate C", hud.getAccelerateC(), st::kHudAccelerateC},
		{"on-foot 2", hud.getEnterVehicleButton(), st::kHudFootButton2},
		{"button 3", hud.getContextButton(), st::kHudButton3},
		{"button 14", hud.getCoverButton(), st::kHudButton14},
		{"button 15", hud.getSprintButton(), st::kHudButton15},
		{"weapon selector", hud.getWeaponSelector(), st::kHudWeaponSelector},
		{"button 16", hud.getButton16(), st::kHudButton16},
		{"radio toggle", hud.getRadioToggle(), st::kHudRadioToggle},
		{"brake C", hud.getBrakeC(), st::kHudBrakeC},
		{"fire C", hud.getFireC(), st::kHudFireC},
		{"C2", hud.getButtonC2(), st::kHudButtonC2},
		{"aim 12", hud.getAimButton(), st::kHudAimButton12},
		{"aim fire", hud.getAimFireButton(), st::kHudAimFireButton},
		{"side mission", hud.getSideMissionToggle(), st::kHudSideMissionToggle},
		{"radio", hud.getRadio(), st::kHudRadio},
		{"fire A", hud.getFireA(), st::kHudFireAB},
		{"fire B", hud.getFireB(), st::kHudFireAB},
		{"A2", hud.getButtonA2(), st::kHudButtonA2B2},
		{"B2", hud.getButtonB2(), st::kHudButtonA2B2},
		{"accelerate A", hud.getAccelerateA(), st::kHudAccelerateA},
		{"brake A", hud.getBrakeA(), st::kHudBrakeA},
		{"vertical slider", hud.getVerticalSlider(), st::kHudVerticalSlider},
		{"horizontal slider", hud.getHorizontalSlider(), st::kHudHorizontalSlider},
		{"wheel", hud.getSteeringWheel(), {144 - 50, 104 - 50, 78 + 2 * 144, 56 + 2 * 104}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const SHudRect& r = c.widget->getDesignRect();
		EXPECT_EQ(r.left, c.place.left);
		EXPECT_EQ(r.top, c.place.top);
		EXPECT_EQ(r.right, c.place.right);
		EXPECT_EQ(r.bottom, c.place.bottom);
	}
	EXPECT_EQ(hud.getJoystick()->getRadius(), st::kHudJoystickRadius);
	// The minimap takes touches inside its border only.
	const SHudRect& map = hud.getMiniMap()->getDesignRect();
	// Each side moves inwards by the margin, so it is added to left and top and taken from right
	// and bottom.
	EXPECT_EQ(map.left, st::kHudMinimap.left + MiniMap::kMargin);
	EXPECT_EQ(map.top, st::kHudMinimap.top + MiniMap::kMargin);
	EXPECT_EQ(map.right, st::kHudMinimap.right - MiniMap::kMargin);
	EXPECT_EQ(map.bottom, st::kHudMinimap.bottom - MiniMap::kMargin);
}

} // namespace hudlayoutstest
