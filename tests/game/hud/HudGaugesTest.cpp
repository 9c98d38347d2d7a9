/*
 * Checks what the HUD's gauges and indicators paint, and when. The fixture writes a small sprite
 * sheet, opens it, creates the HUD manager, makes its own player the current one and holds the
 * engine timer at 10000 ms. A test then changes the player or a vehicle, calls update to settle
 * fill and blink, and calls draw, whose recorded calls show destinations, clips and colours. Time
 * comes from two places: the timer, set by hand, and the manager's frame time, which the fade
 * reads. Player pointer, manager and timer are global, so the destructor puts them back.
 */
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/ArmourGauge.h"
#include "Game/HUD/Elements/ChargeGauge.h"
#include "Game/HUD/Elements/ContextActionIcon.h"
#include "Game/HUD/Elements/DamageIndicator.h"
#include "Game/HUD/Elements/HealthGauge.h"
#include "Game/HUD/Elements/ScopeFlash.h"
#include "Game/HUD/Elements/VehicleHealthGauge.h"
#include "Game/Player/Player.h"
#include "Game/Weapon/Weapon.h"
#include "game/sprites/SpriteSheetFixture.h"
#include "game/weapons/HeldWeapon.h"
#include "lumora/os/Timer.h"

// The gauges over a writer-made sheet: how full each one draws for the player's state, when it
// blinks and fades, and the two indicators beside them.
namespace spritesheettest
{
using Rect = lumora::core::rect<std::int32_t>;

//! A vehicle that answers a health and a maximum.
class HurtVehicle : public LevelObject
{
public:
	int getHealth() override { return health; }
	int getMaxHealth() override { return maximum; }
	int health = 100;
	int maximum = 100;
};

class HudGauges : public SpriteSheetTest
{
protected:
	// Frames: 0 base, 60 x 20 at (100, 50); 1 fill, the same; 2 icon, 10 x 10 at (90, 50);
	// 3 to 6 the damage indicator's, 8 x 8 at (200 + 10 i, 10).
	HudGauges()
	{
		BspriteWriter writer;
		// Each frame holds one module at its own offset, so a frame's place on screen can be read
		// straight from the arguments: (60, 20, 100, 50) paints the rectangle 100, 50 to 160, 70.
		const auto frame = [&](std::int16_t w, std::int16_t h, std::int16_t x, std::int16_t y) {
			const int m = writer.addModule({0, 0, 0, w, h});
			BspriteWriter::SFrame f;
			f.Modules = {{static_cast<std::uint16_t>(m), x, y, 0}};
			writer.addFrame(f);
		};
		frame(60, 20, 100, 50);
		frame(60, 20, 100, 50);
		frame(10, 10, 90, 50);
		for (int i = 0; i < 4; ++i)
			frame(8, 8, static_cast<std::int16_t>(200 + 10 * i), 10);
		write("hud", writer);
		sheet = std::make_unique<ASprite>("hud.bsprite");
		// With the offset off, the recorded destinations equal the frames' own positions, which
		// the expectations rely on.
		sheet->setHorizontalOffset(false);
		CHudManager::create()->init();
		Player::currentPlayer = &player;
		// The timer must stand still, or real time passing between two calls would move the blink
		// and the charge.
		lumora::os::Timer::stopTimer();
		lumora::os::Timer::setTime(10000);
	}
	~HudGauges() override
	{
		Player::currentPlayer = nullptr;
		// The player is a member and outlives a test's local car, so the link to it is dropped
		// here as well.
		player.setVehicle(nullptr);
		CHudManager::destroy();
		lumora::os::Timer::setTime(0);
		lumora::os::Timer::startTimer();
	}
	//! The HUD's frame time (the fade reads it) without touches routed.
	static void frameTime(double ms) { CHudManager::getInstance()->Update(ms); }
	//! The clip of the fill's draw (the second of the gauge's paints).
	std::vector<capture::Capture2DDriver::SCall> drawn(HudElement& gauge)
	{
		// Takes out what earlier paints left behind, so the returned list holds this gauge's calls
		// alone and its indices start at the base.
		draws();
		gauge.draw();
		return draws();
	}
	void seat(HurtVehicle& car)
	{
		// Both the pointer and the flag are set to put the player in the car. A test that seats a
		// local car clears the pointer before the car goes out of scope.
		player.currentVehicle = &car;
		player.flags |= Player::kInVehicleFlag;
	}

	std::unique_ptr<ASprite> sheet;
	Player player;
};

TEST_F(HudGauges, TheFillShowsTheShareOfHealthArmourAndVehicleHealth)
{
	struct Case
	{
		const char* what;
		int health, maximum;
		// Pixels cut from the left of the 60 pixel fill: 100 of 300 health fills 20 pixels, which
		// leaves a cut of 40.
		int clipLeft;
	};
	const Case healthCases[] = {
		{"half", 50, 100, 30},
		{"full", 100, 100, 0},
		{"a third of 300", 100, 300, 40},
		{"none", 0, 100, 60},
	};
	HealthGauge health(sheet.get(), 0, 1, 2);
	health.show();
	EXPECT_EQ(health.getModuleWidth(), 60);
	EXPECT_EQ(health.getModuleHeight(), 20);
	for (const Case& c : healthCases)
	{
		SCOPED_TRACE(c.what);
		player.health = c.health;
		player.maxHealth = c.maximum;
		health.update(16.0);
		EXPECT_EQ(health.getClipLeft(), c.clipLeft);
		// A hurt player also makes the gauge blink, and in an off phase the fill is not painted.
		// The list would then hold two calls and index 1 would be the icon.
		if (health.isOffPhase())
			continue;
		const auto calls = drawn(health);
		ASSERT_EQ(calls.size(), 3u) << "base, fill and icon";
		EXPECT_EQ(calls[1].Clip, Rect(100 + c.clipLeft, 50, 160, 70)) << "the fill empties from the left";
		EXPECT_EQ(calls[2].Destination, Rect(90, 50, 100, 60));
	}

	// Just the armour column reaches the player. The cuts show a full gauge at 200: 100 armour
	// leaves 30 of 60 pixels.
	const Case armourCases[] = {{"none: hidden", 0, 200, 60}, {"half", 100, 200, 30}, {"full", 200, 200, 0}};
	ArmourGauge armour(sheet.get(), 0, 1, 2);
	for (const Case& c : armourCases)
	{
		SCOPED_TRACE(c.what);
		player.armour = c.health;
		// No show call comes first: update itself shows the gauge from 1 armour upwards and hides
		// it at 0.
		armour.update(16.0);
		EXPECT_EQ(armour.getClipLeft(), c.clipLeft);
		EXPECT_EQ(armour.isVisible(), c.health >= 1);
	}
	CHudManager::getInstance()->useCarLayout();
	armour.update(16.0);
	EXPECT_FALSE(armour.isVisible()) << "the vehicle layout hides it whatever the armour";
	armour.show(0);
	EXPECT_FALSE(armour.isVisible()) << "showing it does nothing";

	VehicleHealthGauge vehicle(sheet.get(), 0, 1, 2);
	vehicle.show();
	EXPECT_TRUE(drawn(vehicle).empty()) << "not drawn on foot";
	HurtVehicle car;
	car.health = 250;
	car.maximum = 1000;
	seat(car);
	vehicle.update(16.0);
	// 250 of 1000 fills a quarter, 15 of 60 pixels, so 45 are cut.
	EXPECT_EQ(vehicle.getClipLeft(), 60 - 15);
	EXPECT_EQ(drawn(vehicle).size(), 3u);
	player.currentVehicle = nullptr;
}

TEST_F(HudGauges, HealthBlinksFrom99PercentOfTheMaximumAndTheVehicleBelow30Percent)
{
	struct Case
	{
		const char* what;
		int health, maximum;
		bool blinks;
	};
	const Case cases[] = {
		{"99 of 100", 99, 100, true},
		{"100 of 100", 100, 100, false},
		{"297 of 300", 297, 300, true},
		{"298 of 300: not hurt enough, though below 99 of 100 in absolute terms", 298, 300, false},
		{"150 of 300", 150, 300, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A new gauge for each row, because a blink once started outlasts a return to full health
		// and would leak into the next row.
		HealthGauge health(sheet.get(), 0, 1, 2);
		player.health = c.health;
		player.maxHealth = c.maximum;
		health.update(16.0);
		EXPECT_EQ(health.isBlinking(), c.blinks);
	}
	{
		SCOPED_TRACE("a health back above the line keeps the blink until the layout's refresh");
		// The manager's own gauge is used here, since refreshLayout has to reach it to end the
		// blink.
		HealthGauge& gauge = *CHudManager::getInstance()->getHealthGauge();
		player.health = 50;
		player.maxHealth = 100;
		gauge.update(16.0);
		player.health = 100;
		gauge.update(16.0);
		EXPECT_TRUE(gauge.isBlinking());
		CHudManager::getInstance()->refreshLayout();
		EXPECT_FALSE(gauge.isBlinking());
	}

	// The vehicle's limit is exclusive: 290 of 1000 blinks and 300 does not, whereas health at
	// exactly 99 percent does.
	const Case vehicleCases[] = {{"29 %", 290, 1000, true}, {"30 %", 300, 1000, false}};
	for (const Case& c : vehicleCases)
	{
		SCOPED_TRACE(c.what);
		VehicleHealthGauge gauge(sheet.get(), 0, 1, 2);
		HurtVehicle car;
		car.health = c.health;
		car.maximum = c.maximum;
		seat(car);
		gauge.update(16.0);
		EXPECT_EQ(gauge.isBlinking(), c.blinks);
		player.currentVehicle = nullptr;
	}
}

TEST_F(HudGauges, ABlinkOfASecondGivesTwoOnAndTwoOffPhasesThenStaysOn)
{
	HealthGauge gauge(sheet.get(), 0, 1, 2);
	// Full health keeps update from starting a blink of its own over the one set here.
	player.health = player.maxHealth = 100;
	gauge.show();
	gauge.setBlinking(250, 1000);
	// Steps of 50 ms; the phase after each.
	std::string phases;
	// The phase flips at each 250 ms: four steps on up to 200, five off from 250 to 450, five on
	// from 500, five off from 750, then on from 1000 when the blink ends.
	for (int t = 50; t <= 1500; t += 50)
	{
		lumora::os::Timer::setTime(10000 + t);
		gauge.update(50.0);
		phases += gauge.isOffPhase() ? '-' : 'o';
	}
	EXPECT_EQ(phases, "oooo-----ooooo-----o" "oooooooooo");
	lumora::os::Timer::setTime(12000);
	gauge.update(50.0);
	EXPECT_FALSE(gauge.isOffPhase());
	EXPECT_EQ(drawn(gauge).size(), 3u) << "the fill shows once the blink has ended";

	// A duration of -1 sets no end. Six updates of 50 ms make 300 ms, past the first flip at 250,
	// although the timer itself stands still.
	gauge.setBlinking(250, -1);
	for (int i = 0; i < 6; ++i)
		gauge.update(50.0);
	ASSERT_TRUE(gauge.isOffPhase());
	const auto calls = drawn(gauge);
	ASSERT_EQ(calls.size(), 2u) << "the off phase hides the fill, not the icon";
	EXPECT_EQ(calls[1].Destination, Rect(90, 50, 100, 60));
	gauge.setBlinking(0, 0);
	gauge.update(50.0);
	EXPECT_FALSE(gauge.isBlinking());
	EXPECT_FALSE(gauge.isOffPhase());
}

TEST_F(HudGauges, AGaugeFadesAfterSixSecondsOverOneSecondDrawnOnceAFrame)
{
	HealthGauge gauge(sheet.get(), 0, 1, 2);
	player.health = player.maxHealth = 100;
	gauge.show();
	// Each draw ages the gauge by this frame time, so the number of draws stands for elapsed time.
	frameTime(500.0);
	for (int i = 0; i < 12; ++i)
		gauge.draw();
	EXPECT_EQ(gauge.getAlpha(), 255) << "6000 ms idle in twelve frames of 500 ms";
	gauge.draw();
	// A step is 255 * 500 / 1000, cut to 127, so alpha runs 255, 128, 1 and then stops at 0
	// instead of going negative.
	EXPECT_EQ(gauge.getAlpha(), 255 - 127);
	gauge.draw();
	EXPECT_EQ(gauge.getAlpha(), 1) << "two steps of 127 in 1000 ms";
	gauge.draw();
	EXPECT_EQ(gauge.getAlpha(), 0);
	const auto calls = drawn(gauge);
	ASSERT_EQ(calls.size(), 3u);
	EXPECT_EQ(calls[1].Colors[0].getAlpha(), 0u) << "the fill in the base's colours";
	// The colours are a static shared by all sprites, so a gauge that left them set would tint
	// whatever is drawn next.
	EXPECT_EQ(ASprite::s_colors, nullptr);
}

TEST_F(HudGauges, TheChargeGaugeRisesOverTheChargeTime)
{
	// No control manager runs, so the charge started at time 0.
	ChargeGauge gauge(sheet.get(), 0, 1);
	Weapon* grenade = new Weapon();
	grenade->setType(12);
	// The range acts as the charge time in milliseconds: at 10000 of 20000 the fill covers 10 of
	// its 20 pixels.
	grenade->setRange(20000);
	holdWeapon(*player.getInventory(), grenade);
	ASSERT_EQ(player.getWeapon(), grenade);

	lumora::os::Timer::setTime(10000);
	gauge.update(16.0);
	EXPECT_TRUE(gauge.isVisible());
	EXPECT_EQ(gauge.getClipTop(), 10) << "half the charge time: the lower half";
	const auto calls = drawn(gauge);
	ASSERT_EQ(calls.size(), 2u) << "base and fill, no icon";
	EXPECT_EQ(calls[1].Clip, Rect(100, 60, 160, 70));

	lumora::os::Timer::setTime(25000);
	gauge.update(16.0);
	EXPECT_EQ(gauge.getClipTop(), 10) << "held past the charge time the fill stays";

	// One frame of 1000 ms spans the whole fade, so a single draw takes alpha from 255 to 0.
	frameTime(1000.0);
	gauge.draw();
	EXPECT_EQ(gauge.getAlpha(), 0) << "no fade delay";
	gauge.update(16.0);
	EXPECT_EQ(gauge.getClipTop(), 20) << "faded out: no fill";

	grenade->setType(10);
	gauge.update(16.0);
	EXPECT_FALSE(gauge.isVisible()) << "only types 12 and 13 charge";
}

TEST_F(HudGauges, TheIndicatorsDrawOnlyWhileTheirCountersOrFlashRun)
{
	DamageIndicator damage(sheet.get(), 3);
	EXPECT_TRUE(drawn(damage).empty()) << "all counters 0";
	damage.setStrength(2, 255);
	// Index 4 lies past the four counters (0 to 3) and is ignored, hence one paint. Counter 2
	// takes frame 3 + 2, which sits at x 220.
	damage.setStrength(4, 255);
	auto calls = drawn(damage);
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_EQ(calls[0].Destination, Rect(220, 10, 228, 18)) << "counter 2's frame";
	EXPECT_EQ(calls[0].Colors[0].getAlpha(), 255u);
	damage.update(100.0);
	// The counter loses 51 in 100 ms, so 255 is used up after five such updates; the sixth checks
	// that nothing comes back.
	EXPECT_EQ(damage.getStrength(2), 255 - 51);
	for (int i = 0; i < 5; ++i)
		damage.update(100.0);
	EXPECT_LT(damage.getStrength(2), 1);
	EXPECT_TRUE(drawn(damage).empty()) << "faded out in about half a second";

	ScopeFlash scope(sheet.get(), 0);
	scope.startFlash();
	scope.update(200.0);
	// Asked for again 200 ms into the first flash. A restart would still be running 51 ms later.
	scope.startFlash();
	scope.update(51.0);
	EXPECT_FALSE(scope.isFlashing()) << "the second flash did not extend the first";
	scope.update(100.0);
	EXPECT_EQ(scope.getFlashTime(), 0);
}

TEST_F(HudGauges, TheContextIconDrawsItsChosenFillOpaqueOverItsFadingBase)
{
	ContextActionIcon icon(sheet.get(), 0, 1, 2, 2, 1, 1);
	icon.show();
	auto calls = drawn(icon);
	ASSERT_EQ(calls.size(), 3u) << "base, fill and icon (the sheet has no mark frame)";
	EXPECT_EQ(calls[1].Destination, Rect(100, 50, 160, 70));
	EXPECT_FALSE(calls[1].HasColors) << "opaque";
	icon.selectIcon(0);
	icon.setFillRatio(0.25f);
	// A quarter of 60 pixels, although the chosen fill is just 10 wide: the offset does not follow
	// the chosen frame's width.
	EXPECT_FLOAT_EQ(icon.getClipOffset(), 15.0f);
	calls = drawn(icon);
	ASSERT_EQ(calls.size(), 3u);
	EXPECT_EQ(calls[1].Destination, Rect(90, 50, 100, 60)) << "the first choice";
	icon.selectIcon(5);
	EXPECT_EQ(icon.getIcon(), 0) << "an unknown choice keeps the current one";
	Player::currentPlayer = nullptr;
	EXPECT_TRUE(drawn(icon).empty()) << "nothing without a player";
}
} // namespace spritesheettest
