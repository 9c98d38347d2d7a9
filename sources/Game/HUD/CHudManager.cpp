/*
 * Builds the HUD's widgets from one sprite sheet, switches between five layouts that show them,
 * and routes touches to them. create makes the single instance, init makes the widgets and sets
 * currentLayout, and registerWidgets then hands the widgets to the application for drawing and
 * updating. Each Update sets the screen scale, routes the touches unless input is blocked, and
 * then applies the car layout's rules and the fire buttons' visibility. Many methods return early
 * while currentLayout or their widget is null, so calls before init are mostly ignored.
 */
#include "Game/HUD/CHudManager.h"

#include <array>
#include <string>

#include <brix/InputManager.h>

#include "Core/Application.h"
#include "Data/ASprite/ASprite.h"
#include "Data/ASprite/ASpriteBatch.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CarHudLayout.h"
#include "Game/HUD/Elements/AnimatedButton.h"
#include "Game/HUD/Elements/ArmourGauge.h"
#include "Game/HUD/Elements/ChargeGauge.h"
#include "Game/HUD/Elements/ContextActionIcon.h"
#include "Game/HUD/Elements/DamageIndicator.h"
#include "Game/HUD/Elements/HealthGauge.h"
#include "Game/HUD/Elements/HudCounterPopup.h"
#include "Game/HUD/Elements/HudSlider.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/HUD/Elements/Radio.h"
#include "Game/HUD/Elements/ScopeFlash.h"
#include "Game/HUD/Elements/ScreenTint.h"
#include "Game/HUD/Elements/SteeringWheel.h"
#include "Game/HUD/Elements/ToggleButton.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/HUD/Elements/TouchZone.h"
#include "Game/HUD/Elements/VehicleHealthGauge.h"
#include "Game/HUD/Elements/VirtualJoystick.h"
#include "Game/HUD/Elements/WantedMeter.h"
#include "Game/HUD/Elements/WeaponSelector.h"
#include "Game/HUD/FootHudLayout.h"
#include "Game/HUD/HelicopterHudLayout.h"
#include "Game/HUD/IHudStepObserver.h"
#include "Game/HUD/TargetingHudLayout.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/LevelObject.h"
#include "Game/Zones/EnvZoneManager.h"
#include "lumora/video/IVideoDriver.h"

const char* const HudLayoutNames[EHL_COUNT] = {"foot", "car", "helicopter", "targeting", "camera targeting"};
const char* const HudStepNames[EHS_COUNT] = {"refreshLayout", "enableTouchZone", "disableTouchZone", "hideAll"};

std::uint8_t gWorldLoaded = 0;

namespace hudmanager
{
// The one instance, set by create and cleared by destroy.
CHudManager* gHud = nullptr;

// The screen size the widgets' places are expressed in; Update turns it into a scale for the real
// render target.
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 320.0f;
constexpr int kBlinkHalfPeriodMs = 250;
constexpr int kBlinkDurationMs = 1000;
// The highest group showWidgetGroup accepts. Its switch handles this one in the default case, so
// raising the number needs a new case there too.
constexpr int kLastWidgetGroup = 9;
constexpr int kCameraWeaponType = 15;
constexpr const char* kBlockingTutorial = "BlockingTutorial";

// The side-mission toggle's two looks.
constexpr int kToggleOffAnimation = 42;
constexpr int kToggleOnAnimation = 43;

// Not owned; while it is null the steps go unreported.
IHudStepObserver* gStepObserver = nullptr;

// Each caller tells the step before doing its work, so the observer sees the HUD as it was, and
// hears of the step even when a missing widget or layout leaves nothing to do.
void tellStep(E_HUD_STEP step)
{
	if (gStepObserver != nullptr)
		gStepObserver->stepRuns(step);
}

// The fade starts over; when asked, the gauge blinks for a second.
void blink(HudGauge* gauge, bool on)
{
	if (gauge == nullptr)
		return;
	gauge->resetFade();
	if (on)
		gauge->setBlinking(kBlinkHalfPeriodMs, kBlinkDurationMs);
}

void clearBlink(HudGauge* gauge)
{
	if (gauge != nullptr)
		gauge->clearBlinking();
}

void highlight(HudElement* widget, bool force = false)
{
	if (widget != nullptr)
		widget->setHighlighted(true, force);
}

// A widget without an area (the tint, the overlays, the money message) takes no touches.
bool takesTouches(const HudElement& widget)
{
	const SHudRect& r = widget.getDesignRect();
	return r.right > r.left && r.bottom > r.top;
}

// Insertion sort of a few slot indexes, keeping each once; answers the count left.
int sortUnique(int* values, int count)
{
	for (int i = 1; i < count; ++i)
	{
		const int v = values[i];
		int j = i - 1;
		while (j >= 0 && values[j] > v)
		{
			values[j + 1] = values[j];
			--j;
		}
		values[j + 1] = v;
	}
	// Equal values are neighbours after the sort, so comparing with the last kept one is enough: 1
	// 2 2 5 becomes 1 2 5 and the answer is 3. Compacting in place works because kept never passes
	// i.
	int kept = 0;
	for (int i = 0; i < count; ++i)
		if (kept == 0 || values[kept - 1] != values[i])
			values[kept++] = values[i];
	return kept;
}
// The colour sink is a plain function without an object, so it finds the HUD through gHud and
// drops the colours when there is none.
void showZoneColours(std::uint32_t top, std::uint32_t middle, std::uint32_t bottom)
{
	if (gHud != nullptr)
		gHud->showMarkerWithValues(top, middle, bottom);
}
} // namespace hudmanager

void CHudManager::setStepObserver(IHudStepObserver* observer)
{
	hudmanager::gStepObserver = observer;
}


// Null before create and after destroy.
CHudManager* CHudManager::getInstance()
{
	return hudmanager::gHud;
}

// A further call keeps the existing HUD and only sets the colour sink again. A new HUD has its
// layouts but no widgets until init.
CHudManager* CHudManager::create()
{
	if (hudmanager::gHud == nullptr)
		hudmanager::gHud = new CHudManager();
	// The zones' gradient colours reach the HUD's marker while it exists.
	EnvZoneManager::setColourSink(&hudmanager::showZoneColours);
	return hudmanager::gHud;
}

void CHudManager::destroy()
{
	// The sink is cut before the delete, so the zones have no way left to send colours to a HUD
	// that is going away.
	EnvZoneManager::setColourSink(nullptr);
	delete hudmanager::gHud;
	hudmanager::gHud = nullptr;
}

// The layouts exist from construction on, which lets setControlMode change the car layout's mask
// at any time; the widgets come only with init.
CHudManager::CHudManager()
	: footLayout(new FootHudLayout(*this, 0x30003DC1u, 0x2u)), carLayout(new CarHudLayout(*this, 0x19B03998u, 0)),
	  helicopterLayout(new HelicopterHudLayout(*this, 0x190F3990u, 0)),
	  targetingLayout(new TargetingHudLayout(*this, 0x60001D00u, 0, false)),
	  cameraTargetingLayout(new TargetingHudLayout(*this, 0xA0001500u, 0, true))
{
}

CHudManager::~CHudManager()
{
	// The game keeps its HUD for the whole run; a test's shut-down takes everything with it.
	if (registered)
		unregisterWidgets();
	// Every widget has one place in this teardown: the routed ones go through the vector, the
	// others through the array and the deletes below. A new widget must be put in exactly one of
	// them. Unregistering comes first, as the application's lists would otherwise point to deleted
	// widgets.
	for (HudElement* widget : widgets)
		delete widget;
	const HudElement* const outsideVector[] = {healthGauge, armourGauge, vehicleHealthGauge, chargeGauge,
											   moneyTotal,  wantedMeter, contextActionIcon,  damageIndicator,
											   touchZone};
	for (const HudElement* widget : outsideVector)
		delete widget;
	delete objectiveMessage;
	delete newObjectiveMessage;
	delete completionMessage;
	// The batch is this HUD's even when a later one took the shared slot.
	ASpriteBatch::destroy(batch);
	// The sheet goes after the widgets and the batch that were made from it.
	delete sheet;
	delete footLayout;
	delete carLayout;
	delete helicopterLayout;
	delete targetingLayout;
	delete cameraTargetingLayout;
}

void CHudManager::init()
{
	// A set currentLayout marks the work as done, so a second call does not make the widgets
	// again.
	if (currentLayout != nullptr)
		return;
	// A sheet that cannot be read logs its name once and leaves every widget without a place or a
	// picture: nothing is drawn and no touch is claimed, and the game plays on.
	sheet = new ASprite(kSheetFile);
	sheet->postLoad(0, 0);
	// A new sheet draws every module 120 units to the right; the HUD's frames carry their places.
	sheet->setHorizontalOffset(false);
	if (sheet->getTexture() != nullptr)
		batch = ASprite::createBatch(sheet->getTexture());
	joystick = new VirtualJoystick(sheet, 0, 1);
	steeringWheel = new SteeringWheel(sheet, 123);
	// Counterparts pass the same third number whatever set they belong to: both accelerate buttons
	// pass 4, both brake buttons 5 and the fire buttons 0.
	buttonA2 = new TouchButton(sheet, 113, 2, true);
	fireA = new TouchButton(sheet, 112, 0, true);
	accelerateA = new TouchButton(sheet, 114, 4, true);
	brakeA = new TouchButton(sheet, 115, 5, true);
	accelerateC = new TouchButton(sheet, 182, 4, true);
	brakeC = new TouchButton(sheet, 183, 5, true);
	verticalSlider = new HudSlider(sheet, 108, 109, 1);
	horizontalSlider = new HudSlider(sheet, 110, 111, 0);
	buttonB2 = new TouchButton(sheet, 106, 2, true);
	fireB = new TouchButton(sheet, 107, 0, true);
	buttonC2 = new TouchButton(sheet, 181, 2, true);
	fireC = new TouchButton(sheet, 180, 0, true);
	button14 = new TouchButton(sheet, 185, 14, true);
	button15 = new TouchButton(sheet, 204, 15, true);
	button3 = new TouchButton(sheet, 119, 3, true);
	footButton2 = new TouchButton(sheet, 2, 2, true);
	fireButton = new TouchButton(sheet, 3, 0, true);
	sideMissionToggle = new AnimatedButton(sheet, hudmanager::kToggleOffAnimation, 13, false);
	screenTint = new ScreenTint();
	miniMap = new MiniMap(sheet, 5, 6, 7, 25);
	healthGauge = new HealthGauge(sheet, 26, 27, 28);
	armourGauge = new ArmourGauge(sheet, 29, 30, 31);
	vehicleHealthGauge = new VehicleHealthGauge(sheet, 120, 121, 122);
	chargeGauge = new ChargeGauge(sheet, 202, 203);
	contextActionIcon = new ContextActionIcon(sheet, 148, 149, 151, 117, 184, 149);
	moneyTotal = new HudCounterPopup(sheet, 17, 97, 5000, 500, 0);
	moneyChange = new HudCounterPopup(sheet, 4, 115, 3000, 500, 0);
	wantedMeter = new WantedMeter(sheet, 1);
	radioToggle = new ToggleButton(sheet, 153, 155);
	radio = new Radio(sheet, 152, 26, 32, 37, 154, 31);
	weaponSelector = new WeaponSelector(sheet, 0);
	damageIndicator = new DamageIndicator(sheet, 124);
	aimOverlay = new HudElement(sheet, 138, false);
	aimButton12 = new TouchButton(sheet, 141, 12, true);
	aimFireButton = new TouchButton(sheet, 140, 0, true);
	scopeOverlay = new ScopeFlash(sheet, 139);
	objectiveMessage = new Message(sheet, 9, 12, 14);
	newObjectiveMessage = new FittedMessage(sheet, 10, 60, 61);
	completionMessage = new Message(sheet, 11, Message::kNoOpening, Message::kNoClosing);
	button16 = new AnimatedButton(sheet, 54, 16, true);
	touchZone = new TouchZone(*this);

	// The order here is the order in which touches are routed and overlays are added. The
	// read-outs, the three messages and the touch zone are left out: they are kept, registered and
	// deleted separately.
	HudElement* const routed[] = {miniMap,        screenTint,     aimOverlay,  scopeOverlay,      joystick,
								  steeringWheel,  buttonA2,       fireA,       accelerateA,       brakeA,
								  accelerateC,    brakeC,         verticalSlider, horizontalSlider, buttonB2,
								  fireB,          buttonC2,       fireC,       button14,          button15,
								  footButton2,    button3,        fireButton,  weaponSelector,    radioToggle,
								  radio,          aimButton12,    aimFireButton, sideMissionToggle, button16,
								  moneyChange};
	widgets.assign(std::begin(routed), std::end(routed));
	// The buttons that are also on the update list leave their touches to the routing, so that a
	// held button is pressed once a frame and stays held while input is blocked.
	for (HudElement* widget : widgets)
		widget->setRoutedByHud(true);

	// The foot layout becomes current here but is not shown; refreshLayout does that.
	currentLayout = footLayout;
	// As the control options will: the pedal word then matches the car layout's steering.
	setControlMode(EHCM_TILT);
}

// With hasOwnDriver set, videoDriver is the answer even when it is null, and the application is
// not asked. Without an application the answer is null.
lumora::video::IVideoDriver* CHudManager::currentDriver() const
{
	if (hasOwnDriver)
		return videoDriver;
	const Application* app = Application::GetInstance();
	return app != nullptr ? app->GetVideoDriver() : nullptr;
}

void CHudManager::Update(double dtMs)
{
	frameTime = dtMs;
	// A missing driver or an empty target leaves the scale at 1. A target of 1024 by 768 gives
	// about 2.13 across and 2.4 down, so the two axes may differ.
	float sx = 1.0f, sy = 1.0f;
	if (const lumora::video::IVideoDriver* driver = currentDriver())
	{
		const lumora::core::dimension2d<std::int32_t> size = driver->getCurrentRenderTargetSize();
		if (size.Width > 0 && size.Height > 0)
		{
			sx = static_cast<float>(size.Width) / hudmanager::kDesignWidth;
			sy = static_cast<float>(size.Height) / hudmanager::kDesignHeight;
		}
	}
	// The scale is set ahead of the routing, which tests touches against scaled rectangles.
	HudElement::setScreenScale(sx, sy);
	if (currentLayout == nullptr)
		return;
	// Bit 0 of the radio's flags mirrors the toggle and the other bits are kept: flags of 6 become
	// 7 while the toggle is off and 6 again when it is on.
	radio->setDisabledFlags((radio->getDisabledFlags() & ~1u) | (radioToggle->isOn() ? 0u : 1u));
	// Blocked input stops only the routing; the layout rules and the fire buttons keep following
	// the game.
	if (inputBlocked == 0)
		routeTouches();
	applyCarLayoutRules();
	updateFireButtons();
}

// One pass gives every widget the touch that began on it, or releases the widget when there is
// none. The touches claimed on the way are collected, and the first active one that nobody claimed
// goes to fallThrough.
void CHudManager::routeTouches()
{
	MultiTouchHandler* touches = MultiTouchHandler::GetInstance();
	if (touches == nullptr)
		return;
	int claimedCount = 0;
	for (HudElement* widget : widgets)
	{
		// Skipping these widgets also keeps an empty rectangle from being searched for touches.
		if (!hudmanager::takesTouches(*widget))
			continue;
		const lumora::core::rect<float> r = widget->getScaledRect();
		// A touch belongs to the widget it started on, even after the finger has moved away. The
		// separate test at the end of the loop asks whether some touch is over the widget now.
		const int touch = touches->FindTouchStartedInRect(r);
		if (touch < 0)
		{
			// Only a pressed widget is released, so idle ones are not told of a release in every
			// frame.
			if (widget->isPressed())
			{
				widget->setHighlighted(false, false);
				widget->release();
			}
		}
		else if (widget->isVisible())
		{
			// The press ends a highlight that showWidgetGroup may have set. A hidden widget does
			// not get here and claims nothing, so a touch that began in its area can still reach
			// fallThrough.
			widget->setHighlighted(false, false);
			widget->press(touch);
			if (claimedCount < kMaxActiveTouches)
				claimed[claimedCount++] = touch;
		}
		widget->setTouched(touches->FindTouchInRect(r) != -1);
	}
	if (fallThrough == nullptr)
		return;
	// Two widgets may share a touch: each slot counts once.
	claimedCount = hudmanager::sortUnique(claimed, claimedCount);
	const int activeCount = touches->GetActiveTouches(active, kMaxActiveTouches);
	if (activeCount > claimedCount)
	{
		// Both lists are walked side by side, which relies on active being in ascending order like
		// claimed. With active 0 1 3 and claimed 0 3, slot 0 is skipped and fallThrough gets slot
		// 1.
		int c = 0;
		for (int i = 0; i < activeCount; ++i)
		{
			while (c < claimedCount && claimed[c] < active[i])
				++c;
			if (c < claimedCount && claimed[c] == active[i])
				continue;
			fallThrough->press(active[i]);
			// One touch is enough for fallThrough, and returning here keeps the release below from
			// undoing the press.
			return;
		}
	}
	// Reached when no unclaimed touch was found, so whatever fallThrough still holds has ended.
	if (fallThrough->isPressed())
		fallThrough->release();
}

void CHudManager::applyCarLayoutRules()
{
	if (currentLayout != carLayout || !carLayout->isShown())
		return;
	MenuManager& menus = MenuManager::getInstance();
	const std::uint32_t before = carLayout->getMask();
	// At menu depth 0 both bits are set, and under another menu state both are cleared. Under the
	// blocking tutorial the mask stays as it was, so the tutorial keeps what was on the screen.
	std::uint32_t mask = before;
	if (menus.getMenuDepth() == 0)
		mask |= kRadioBit | kSideMissionBit;
	else if (!menus.isCurrentState(hudmanager::kBlockingTutorial))
		mask &= ~(kRadioBit | kSideMissionBit);
	carLayout->setMask(mask);
	// Hiding and showing the layout brings its widgets in line with the new mask. The XOR limits
	// that to a frame in which the radio bit flipped, as this method runs in every Update.
	if (((before ^ mask) & kRadioBit) != 0)
	{
		carLayout->hide();
		carLayout->show();
	}
	// A vehicle without a damage model has no health of its own to show: the player's is shown.
	const Player* player = Player::currentPlayer;
	// Null when the player does not sit in a vehicle, and also when the cast finds something other
	// than a Vehicle; both cases take the second branch below.
	const auto* vehicle =
		player != nullptr && player->sitsInVehicle() ? dynamic_cast<const Vehicle*>(player->getCurrentVehicle()) : nullptr;
	if (vehicle != nullptr && vehicle->noDamageModel != 0)
	{
		vehicleHealthGauge->hide();
		healthGauge->show();
	}
	else if (healthGauge->isVisible())
	{
		// Undoes the swap above once the vehicle has a damage model again. With the health gauge
		// hidden the condition is false, so the vehicle gauge is not shown anew in every frame.
		healthGauge->hide();
		vehicleHealthGauge->show();
	}
}

// Makes target the current layout and sets the joystick's mode in between hiding the old one and
// showing the new one. A negative joystickMode leaves the mode alone.
void CHudManager::switchLayout(HudLayout* target, int joystickMode)
{
	if (currentLayout == nullptr)
	{
		currentLayout = target;
		if (joystick != nullptr && joystickMode >= 0)
			joystick->setMode(joystickMode);
		// With no layout before it, only the foot layout is shown at once; another one becomes
		// current and waits for refreshLayout.
		if (target == footLayout)
			target->show();
		return;
	}
	const bool wasShown = currentLayout->isShown();
	// The old layout is hidden before the new one is shown, so that a widget both of them use ends
	// up visible.
	currentLayout->hide();
	currentLayout = target;
	if (joystick != nullptr && joystickMode >= 0)
		joystick->setMode(joystickMode);
	// A HUD that was hidden stays hidden through the switch.
	if (wasShown)
		currentLayout->show();
}

void CHudManager::useFootLayout()
{
	switchLayout(footLayout, VirtualJoystick::EM_BOTH);
}

void CHudManager::useCarLayout()
{
	switchLayout(carLayout, VirtualJoystick::EM_HORIZONTAL);
}

void CHudManager::useHelicopterLayout()
{
	switchLayout(helicopterLayout, VirtualJoystick::EM_BOTH);
}

void CHudManager::useTargetingLayout()
{
	// The camera weapon takes the scope layout.
	Player* player = Player::currentPlayer;
	// Without a player or a weapon the plain targeting layout is taken. Both choices pass -1, so
	// the joystick keeps the mode of the layout before.
	const Weapon* weapon = player != nullptr ? player->getWeapon() : nullptr;
	switchLayout(weapon != nullptr && weapon->getType() == hudmanager::kCameraWeaponType ? cameraTargetingLayout
																						: targetingLayout,
				 -1);
}

void CHudManager::refreshLayout()
{
	hudmanager::tellStep(EHS_REFRESH_LAYOUT);
	if (currentLayout != nullptr)
		currentLayout->show();
	// These three blinks end even when there is no layout to show. The charge gauge is not among
	// them; setThrowChargeBlink ends its blink.
	hudmanager::clearBlink(healthGauge);
	hudmanager::clearBlink(armourGauge);
	hudmanager::clearBlink(vehicleHealthGauge);
}

bool CHudManager::isLayoutShown() const
{
	return currentLayout != nullptr && currentLayout->isShown();
}

bool CHudManager::isFootLayoutCurrent() const
{
	return currentLayout != nullptr && currentLayout == footLayout;
}

bool CHudManager::isCarLayoutCurrent() const
{
	return currentLayout != nullptr && currentLayout == carLayout;
}

bool CHudManager::isHelicopterLayoutCurrent() const
{
	return currentLayout != nullptr && currentLayout == helicopterLayout;
}

bool CHudManager::isTargetingLayoutCurrent() const
{
	return currentLayout != nullptr && currentLayout == targetingLayout;
}

bool CHudManager::isCameraTargetingLayoutCurrent() const
{
	return currentLayout != nullptr && currentLayout == cameraTargetingLayout;
}

HudLayout* CHudManager::getLayout(E_HUD_LAYOUT which) const
{
	switch (which)
	{
	case EHL_FOOT:
		return footLayout;
	case EHL_CAR:
		return carLayout;
	case EHL_HELICOPTER:
		return helicopterLayout;
	case EHL_TARGETING:
		return targetingLayout;
	case EHL_CAMERA_TARGETING:
		return cameraTargetingLayout;
	// EHL_COUNT and values outside the enum get null.
	default:
		return nullptr;
	}
}

// The answer is -1 without a current layout; otherwise it is within the bounds of HudLayoutNames.
int CHudManager::getCurrentLayoutIndex() const
{
	for (int i = 0; i < EHL_COUNT; ++i)
		if (currentLayout != nullptr && getLayout(static_cast<E_HUD_LAYOUT>(i)) == currentLayout)
			return i;
	return -1;
}

void CHudManager::setControlMode(std::int32_t mode)
{
	controlMode = mode;
	// The four steering bits exclude each other: all are cleared and one is set. A mode that is
	// not wheel, tilt or slider falls back to the joystick.
	constexpr std::uint32_t kSteeringBits = kJoystickBit | kWheelBit | kSliderBit | kTiltBit;
	std::uint32_t steering = kJoystickBit;
	if (mode == EHCM_WHEEL)
		steering = kWheelBit;
	else if (mode == EHCM_TILT)
		steering = kTiltBit;
	else if (mode == EHCM_SLIDER)
		steering = kSliderBit;
	// Bits outside steering and the button sets survive. Going from tilt to wheel, for instance,
	// swaps kTiltBit for kWheelBit here and EHBS_C for EHBS_A below.
	std::uint32_t mask = (carLayout->getMask() & ~kSteeringBits) | steering;
	// Tilting leaves both thumbs to the pedals of set C; every other steering uses set A.
	if (mode == EHCM_TILT)
	{
		mask = (mask & ~static_cast<std::uint32_t>(EHBS_A)) | EHBS_C;
		vehicleButtonSet = EHBS_C;
	}
	else
	{
		mask = (mask & ~static_cast<std::uint32_t>(EHBS_C)) | EHBS_A;
		vehicleButtonSet = EHBS_A;
	}
	carLayout->setMask(mask);
	// Only a layout on the screen is shown again, so a change in the options does not bring up a
	// hidden one.
	if (carLayout->isShown())
	{
		carLayout->hide();
		carLayout->show();
	}
}

// Like the three button queries below, this answers false while the widget does not exist.
bool CHudManager::isMinimapPressed() const
{
	return miniMap != nullptr && miniMap->isPressed();
}

bool CHudManager::isEnterVehicleButtonPressed() const
{
	return footButton2 != nullptr && footButton2->isPressed();
}

bool CHudManager::isCoverButtonPressed() const
{
	return button14 != nullptr && button14->isPressed();
}

bool CHudManager::isContextButtonPressed() const
{
	return button3 != nullptr && button3->isPressed();
}

void CHudManager::enableTouchZone()
{
	hudmanager::tellStep(EHS_ENABLE_TOUCH_ZONE);
	if (touchZone != nullptr)
		touchZone->setEnabled(true);
}

void CHudManager::disableTouchZone()
{
	hudmanager::tellStep(EHS_DISABLE_TOUCH_ZONE);
	if (touchZone != nullptr)
		touchZone->setEnabled(false);
}

bool CHudManager::isTouchZoneEnabled() const
{
	return touchZone != nullptr && touchZone->isEnabled();
}

void CHudManager::updateFullScreenTouchZone()
{
	if (touchZone == nullptr)
		return;
	// Without a driver the boxes keep the size they had.
	const lumora::video::IVideoDriver* driver = currentDriver();
	if (driver == nullptr)
		return;
	const lumora::core::dimension2d<std::int32_t> size = driver->getCurrentRenderTargetSize();
	// The boxes get the render target's own size, not the 480 by 320 units of the widgets.
	touchZone->computeBoxes(size.Width, size.Height);
}

void CHudManager::showMarkerWithValues(std::uint32_t top, std::uint32_t middle, std::uint32_t bottom)
{
	// The state is recorded before the tint is looked for, so the getters answer correctly even
	// while no widget exists.
	markerVisible = true;
	markerValues = {top, middle, bottom};
	// The count grows with every call, which tells the same colours sent twice from colours sent
	// once.
	++markerValuesCount;
	if (screenTint != nullptr)
	{
		screenTint->show();
		screenTint->setColours(top, middle, bottom);
	}
}

void CHudManager::setMarkerVisible(int visible)
{
	// Only zero or non-zero is remembered here, while the tint receives the number itself. The
	// colours and the intensity are not touched.
	markerVisible = visible != 0;
	if (screenTint == nullptr)
		return;
	if (visible != 0)
		screenTint->show(visible);
	else
		screenTint->hide();
}

void CHudManager::showTintWithIntensity(float intensity)
{
	// Shows the tint as the colour call does, but leaves the marker values and their count as they
	// were.
	markerVisible = true;
	tintIntensity = intensity;
	++tintIntensityCount;
	if (screenTint != nullptr)
	{
		screenTint->show();
		screenTint->setIntensity(intensity);
	}
}

bool CHudManager::isMarkerVisible() const
{
	return markerVisible;
}

CHudManager::SMarkerValues CHudManager::getMarkerValues() const
{
	return markerValues;
}

int CHudManager::getMarkerValuesCount() const
{
	return markerValuesCount;
}

float CHudManager::getTintIntensity() const
{
	return tintIntensity;
}

int CHudManager::getTintIntensityCount() const
{
	return tintIntensityCount;
}

void CHudManager::resetWeaponSelector()
{
	if (weaponSelector != nullptr)
		weaponSelector->restartFade();
}

void CHudManager::restartReadOutFades()
{
	// The entries are null until init has made the widgets, hence the check on each.
	for (HudElement* widget : drawnReadOuts())
		if (widget != nullptr)
			widget->restartFade();
}

void CHudManager::setSelectedWeapon(Weapon* weapon)
{
	if (weaponSelector != nullptr)
		weaponSelector->setWeapon(weapon);
}

void CHudManager::setScriptWidgetVisible(int value)
{
	if (aimOverlay == nullptr)
		return;
	if (value != 0)
		aimOverlay->show(value);
	else
		aimOverlay->hide();
}

void CHudManager::hideAll()
{
	hudmanager::tellStep(EHS_HIDE_ALL);
	// The vector holds neither the read-outs nor the messages, so these are not reset here; the
	// layout's own hide follows.
	for (HudElement* widget : widgets)
		widget->reset();
	if (currentLayout != nullptr)
		currentLayout->hide();
}

void CHudManager::showMoneySpent(int amount)
{
	if (moneyTotal == nullptr)
		return;
	// init makes both money widgets together, so the check on moneyTotal covers moneyChange as
	// well.
	moneyTotal->restartFade();
	moneyChange->setStyle(2);
	// The amount is passed on with the sign it came with, here and in showMoneyEarned. The style
	// is what tells them apart: 2 for spent, 1 for earned.
	moneyChange->addAmount(amount);
	moneyChange->show();
	moneyChange->restartFade();
}

void CHudManager::showMoneyEarned(int amount)
{
	if (moneyTotal == nullptr)
		return;
	moneyTotal->restartFade();
	moneyChange->setStyle(1);
	moneyChange->addAmount(amount);
	moneyChange->show();
	moneyChange->restartFade();
}

void CHudManager::setThrowChargeBlink(bool on)
{
	hudmanager::blink(chargeGauge, on);
	// blink with false only restarts the fade, so the blinking is set to zero here as a separate
	// step.
	if (!on && chargeGauge != nullptr)
		chargeGauge->setBlinking(0, 0);
}

// With on false this restarts the fade and does nothing more; clearing a blink is left to
// refreshLayout. The armour and health versions work the same way.
void CHudManager::blinkVehicleDamage(bool on)
{
	hudmanager::blink(vehicleHealthGauge, on);
}

void CHudManager::blinkArmour(bool on)
{
	hudmanager::blink(armourGauge, on);
}

void CHudManager::blinkHealth(bool on)
{
	hudmanager::blink(healthGauge, on);
}

void CHudManager::showWidgetGroup(int group)
{
	// Groups run from 0 to 9; other numbers are ignored, as is a call without a current layout.
	if (currentLayout == nullptr || group < 0 || group > hudmanager::kLastWidgetGroup)
		return;
	switch (group)
	{
	case 0:
		hudmanager::highlight(joystick);
		break;
	case 1:
		// Every variant of a control is highlighted, whatever the control mode, so the caller need
		// not know which one the layout shows. The pedals below follow the same rule with both
		// button sets and the slider.
		hudmanager::highlight(horizontalSlider);
		hudmanager::highlight(steeringWheel);
		break;
	case 2:
		hudmanager::highlight(verticalSlider);
		hudmanager::highlight(accelerateA);
		hudmanager::highlight(accelerateC);
		hudmanager::highlight(brakeA);
		hudmanager::highlight(brakeC);
		break;
	case 3:
		hudmanager::highlight(fireButton);
		break;
	case 4:
		// This group, 5 and 9 pass force; the other groups leave it false.
		hudmanager::highlight(footButton2, true);
		break;
	case 5:
		hudmanager::highlight(button3, true);
		break;
	case 6:
		hudmanager::highlight(weaponSelector);
		break;
	case 7:
		hudmanager::highlight(button14);
		break;
	case 8:
		hudmanager::highlight(button15);
		break;
	// Only group 9 arrives here, since the range check has turned the rest away.
	default:
		hudmanager::highlight(button16, true);
		break;
	}
}

void CHudManager::setToggleIcon(bool on)
{
	if (sideMissionToggle != nullptr)
		sideMissionToggle->setAnim(on ? hudmanager::kToggleOnAnimation : hudmanager::kToggleOffAnimation);
}

void CHudManager::setActionIconFirst()
{
	if (contextActionIcon != nullptr)
		contextActionIcon->selectIcon(0);
}

void CHudManager::setActionIconSecond()
{
	if (contextActionIcon != nullptr)
		contextActionIcon->selectIcon(1);
}

void CHudManager::setActionIconThird()
{
	if (contextActionIcon != nullptr)
		contextActionIcon->selectIcon(2);
}

void CHudManager::setActionButtonVisible(int value)
{
	if (currentLayout == nullptr)
		return;
	// Both layouts are told, whichever is current, so changing between foot and car needs no
	// second call.
	footLayout->setWidget176Visible(value);
	carLayout->setContextWidgetVisible(value);
}

// mission gauges: the context-action widget as a bar
void CHudManager::setActionFill(float ratio)
{
	if (contextActionIcon != nullptr)
		contextActionIcon->setFillRatio(ratio);
}

void CHudManager::resetActionWidget()
{
	if (contextActionIcon == nullptr)
		return;
	contextActionIcon->reset();
	// The widget returns to its first icon, the one setActionIconFirst selects.
	contextActionIcon->selectIcon(0);
}

void CHudManager::setLayoutFlag2000(bool on)
{
	// Only the current layout gets the flag, so a caller that needs it elsewhere must set it again
	// after a switch.
	if (currentLayout != nullptr)
		currentLayout->setFlag2000(on);
}

void CHudManager::showWidget124()
{
	if (currentLayout == nullptr)
		return;
	// Foot and car are set together, as with the action button; the helicopter and targeting
	// layouts are not touched.
	footLayout->setWidget124Visible(true);
	carLayout->setWidget124Visible(true);
}

void CHudManager::hideWidget124()
{
	if (currentLayout == nullptr)
		return;
	footLayout->setWidget124Visible(false);
	carLayout->setWidget124Visible(false);
}

// False under any other layout, even if the foot layout has the button turned on.
bool CHudManager::isContextButtonVisible() const
{
	return isFootLayoutCurrent() && footLayout->isButton76Visible();
}

void CHudManager::showContextButton()
{
	// The request is dropped, not remembered, while another layout is current. The cover,
	// enter-vehicle and sprint buttons below follow the same rule.
	if (isFootLayoutCurrent())
		footLayout->showButton76();
}

void CHudManager::hideContextButton()
{
	if (isFootLayoutCurrent())
		footLayout->hideButton76();
}

void CHudManager::showCoverButton()
{
	if (isFootLayoutCurrent())
		footLayout->showButton108();
}

void CHudManager::hideCoverButton()
{
	if (isFootLayoutCurrent())
		footLayout->hideButton108();
}

void CHudManager::showEnterVehicleButton()
{
	if (isFootLayoutCurrent())
		footLayout->showButton72();
}

void CHudManager::hideEnterVehicleButton()
{
	if (isFootLayoutCurrent())
		footLayout->hideButton72();
}

void CHudManager::showSprintButton()
{
	if (isFootLayoutCurrent())
		footLayout->setButton112Visible(true);
}

void CHudManager::hideSprintButton()
{
	if (isFootLayoutCurrent())
		footLayout->setButton112Visible(false);
}

// The read-outs are drawn and updated but are not in the routed vector, so they take no touches
// from routeTouches.
std::array<HudElement*, 8> CHudManager::drawnReadOuts() const
{
	return {healthGauge, armourGauge, vehicleHealthGauge, chargeGauge,
			moneyTotal,  wantedMeter, contextActionIcon,  damageIndicator};
}

// The eight read-outs and five of the routed widgets. Adding and removing both go through this
// list, so the two cannot drift apart.
std::array<HudElement*, 13> CHudManager::updatedWidgets() const
{
	return {miniMap,     healthGauge,     armourGauge,       vehicleHealthGauge, chargeGauge,
			moneyTotal,  wantedMeter,     contextActionIcon, damageIndicator,    aimButton12,
			aimFireButton, scopeOverlay, sideMissionToggle};
}

std::array<HudElement*, 3> CHudManager::messages() const
{
	return {objectiveMessage, newObjectiveMessage, completionMessage};
}

void CHudManager::addToOverlays()
{
	Application* app = Application::GetInstance();
	if (app == nullptr || currentLayout == nullptr)
		return;
	// The three groups share no widget, so each one is added once. removeFromOverlays walks the
	// same groups; a group added here must be removed there.
	for (HudElement* widget : widgets)
		app->AddOverlay(widget);
	for (HudElement* widget : drawnReadOuts())
		app->AddOverlay(widget);
	for (HudElement* widget : messages())
		app->AddOverlay(widget);
}

void CHudManager::addToUpdateList()
{
	Application* app = Application::GetInstance();
	if (app == nullptr || currentLayout == nullptr)
		return;
	for (HudElement* widget : updatedWidgets())
		app->AddUpdatable(widget);
	for (HudElement* widget : messages())
		app->AddUpdatable(widget);
}

void CHudManager::registerWidgets()
{
	// Before init there is nothing to register; init's widgets register at the next call.
	if (registered || currentLayout == nullptr)
		return;
	addToOverlays();
	addToUpdateList();
	if (miniMap != nullptr)
		miniMap->removeFirstVehicleBlip();
	registered = true;
}

void CHudManager::removeFromOverlays()
{
	Application* app = Application::GetInstance();
	if (app == nullptr || currentLayout == nullptr)
		return;
	for (HudElement* widget : widgets)
		app->RemoveOverlay(widget);
	for (HudElement* widget : drawnReadOuts())
		app->RemoveOverlay(widget);
	for (HudElement* widget : messages())
		app->RemoveOverlay(widget);
}

void CHudManager::removeFromUpdateList()
{
	Application* app = Application::GetInstance();
	if (app == nullptr || currentLayout == nullptr)
		return;
	for (HudElement* widget : updatedWidgets())
		app->RemoveUpdatable(widget);
	for (HudElement* widget : messages())
		app->RemoveUpdatable(widget);
}

void CHudManager::unregisterWidgets()
{
	// This runs without looking at registered, unlike registerWidgets, which does nothing the
	// second time.
	removeFromOverlays();
	removeFromUpdateList();
	if (miniMap != nullptr)
	{
		// The map lets go of its reference object and transient blips, so it keeps no hold on them
		// while the HUD is unregistered.
		miniMap->setReferenceObject(nullptr);
		miniMap->removeTransientBlips();
	}
	registered = false;
}

void CHudManager::setMinimapBlip(LevelObject* object, bool add, int kind)
{
	if (object == nullptr)
		return;
	// The flag is cleared first and set again only after a blip was added, so without a map or
	// with add false it stays clear. The cast is needed because the bit operations widen the
	// 16-bit flags to int.
	object->setFlags(static_cast<std::uint16_t>(object->getFlags() & ~kOnMinimapFlag));
	if (miniMap == nullptr)
		return;
	// Removing before adding keeps one blip per object: one added with kind 1 and then with kind 2
	// ends up with a single blip of kind 2.
	miniMap->removeBlip(object);
	if (!add)
		return;
	miniMap->addBlip(object, kind);
	object->setFlags(static_cast<std::uint16_t>(object->getFlags() | kOnMinimapFlag));
}

void CHudManager::hideOnFootExtraWidget()
{
	// A new mission has no checkpoint to restart from.
	hideWidget124();
}

// The mission's title hides the HUD and turns its input block on; the running mission turns it off.
void CHudManager::enableInput()
{
	// What gets enabled is the block, so this call stops input and disableInput lets it through
	// again.
	blockInput();
}

void CHudManager::disableInput()
{
	unblockInput();
}

bool isInGame()
{
	return gWorldLoaded != 0;
}

void setInGame(bool value)
{
	gWorldLoaded = value ? 1 : 0;
}

void CHudManager::enableAccelerometer(float intervalSeconds)
{
	// An input manager given to the HUD takes precedence over the application's. With neither of
	// them the call does nothing.
	brix::InputManager* input = inputManager;
	if (input == nullptr)
		if (Application* app = Application::GetInstance())
			input = &app->GetInputMgr();
	if (input != nullptr)
		input->EnableAccelerometer(true, intervalSeconds);
}

// The slots are the numbers init passes to the messages when it makes them: 9, 10 and 11. Other
// slots answer null, and so do these before init.
Message* CHudManager::getMessage(int slot) const
{
	switch (slot)
	{
	case 9:
		return objectiveMessage;
	case 10:
		return newObjectiveMessage;
	case 11:
		return completionMessage;
	default:
		return nullptr;
	}
}
