#ifndef GAME_HUD_CHUDMANAGER_H
#define GAME_HUD_CHUDMANAGER_H

#include <array>
#include <cstdint>
#include <vector>

#include "Core/IUpdatable.h"

namespace brix
{
class InputManager;
}
namespace lumora
{
namespace video
{
class IVideoDriver;
}
} // namespace lumora

class ASprite;
class ASpriteBatch;
class HudLayout;
class FootHudLayout;
class CarHudLayout;
class HelicopterHudLayout;
class TargetingHudLayout;
class HudElement;
class IHudTouchListener;
class Weapon;
class LevelObject;

class VirtualJoystick;
class SteeringWheel;
class TouchButton;
class AnimatedButton;
class ToggleButton;
class HudSlider;
class ScreenTint;
class MiniMap;
class HealthGauge;
class ArmourGauge;
class VehicleHealthGauge;
class ChargeGauge;
class ContextActionIcon;
class HudCounterPopup;
class WantedMeter;
class Radio;
class WeaponSelector;
class DamageIndicator;
class ScopeFlash;
class Message;
class FittedMessage;
class TouchZone;
class IHudStepObserver;

//! Steering modes of the car layout (the control options' word).
enum E_HUD_CONTROL_MODE : std::int32_t
{
	EHCM_JOYSTICK = 1,
	EHCM_WHEEL = 2,
	EHCM_SLIDER = 0x80000,
	EHCM_TILT = 0x800000
};

//! Vehicle button arrangements, named by the car-layout mask bits of their buttons.
enum E_HUD_BUTTON_SET : std::int32_t
{
	EHBS_A = 0xC004,
	EHBS_B = 0x70000,
	EHBS_C = 0x300008
};

//! The five layouts in the manager's order.
enum E_HUD_LAYOUT
{
	EHL_FOOT,
	EHL_CAR,
	EHL_HELICOPTER,
	EHL_TARGETING,
	EHL_CAMERA_TARGETING,
	EHL_COUNT
};
extern const char* const HudLayoutNames[EHL_COUNT];

//! The touch HUD drawn over play: its widgets, the widgets that take touches in routing order, and
//! five layouts that show and hide widget groups by bit masks. Each frame it hands every widget the
//! touch that began in its rectangle and gives the lowest unclaimed touch to the fall-through
//! listener (the camera touch zone). One process-wide instance; main thread only.
class CHudManager : public IUpdatable
{
public:
	//! The one instance; null until made.
	static CHudManager* getInstance();
	//! Makes the instance once (with its layouts, no widgets) and answers it.
	static CHudManager* create();
	//! Deletes the instance (the shut-down of a test).
	static void destroy();
	//! Hears the layout, touch-zone and hide steps from now on, whatever instance runs them; null
	//! stops. Not owned.
	static void setStepObserver(IHudStepObserver* observer);

	CHudManager();
	~CHudManager() override;
	CHudManager(const CHudManager&) = delete;
	CHudManager& operator=(const CHudManager&) = delete;

	//! Builds the widgets and the widget vector, makes the on-foot layout current without showing
	//! it and applies the stored control mode. Once; later calls do nothing.
	void init();
	bool isInitialised() const { return currentLayout != nullptr; }

	//! The frame: stores the frame time, the radio follows its toggle, routes the touches (unless
	//! input is blocked), then the car layout's radio and meter rules.
	void Update(double dtMs) override;
	double getFrameTime() const { return frameTime; }

	// Layouts.
	void useFootLayout();
	void useCarLayout();
	void useHelicopterLayout();
	//! The camera-targeting layout when the current player holds a weapon of type 15, else the
	//! targeting layout.
	void useTargetingLayout();
	//! Shows the current layout again and stops the meters' blinking.
	void refreshLayout();
	bool isLayoutShown() const;
	bool isFootLayoutCurrent() const;
	bool isCarLayoutCurrent() const;
	bool isHelicopterLayoutCurrent() const;
	bool isTargetingLayoutCurrent() const;
	bool isCameraTargetingLayoutCurrent() const;
	HudLayout* getCurrentLayout() const { return currentLayout; }
	HudLayout* getLayout(E_HUD_LAYOUT which) const;
	FootHudLayout* getFootLayout() const { return footLayout; }
	CarHudLayout* getCarLayout() const { return carLayout; }
	HelicopterHudLayout* getHelicopterLayout() const { return helicopterLayout; }
	//! The current layout's place in E_HUD_LAYOUT, -1 before init.
	int getCurrentLayoutIndex() const;

	//! Stores the steering mode and moves the car layout's steering bit and pedal set to it
	//! (tilt: set C, else set A); re-shows the car layout when it is shown.
	void setControlMode(std::int32_t mode);
	std::int32_t getControlMode() const { return controlMode; }
	std::int32_t getVehicleButtonSet() const { return vehicleButtonSet; }
	//! The vehicle button arrangement as the control options store it; words other than the three
	//! sets leave the vehicle fire button alone.
	void setVehicleButtonSet(std::int32_t set) { vehicleButtonSet = set; }

	//! While blocked the HUD routes no touches (menus, the map, tutorials own the screen).
	void blockInput() { inputBlocked = 1; }
	void unblockInput() { inputBlocked = 0; }
	bool isInputBlocked() const { return inputBlocked != 0; }

	bool isMinimapPressed() const;
	bool isEnterVehicleButtonPressed() const;
	bool isCoverButtonPressed() const;
	bool isContextButtonPressed() const;

	// The camera touch zone: enabled flag, and its boxes following the render target each frame.
	void enableTouchZone();
	void disableTouchZone();
	bool isTouchZoneEnabled() const;
	void updateFullScreenTouchZone();

	// The screen tint ("marker" for the game's code).
	//! Shows the tint and stores its three ARGB colours (top, middle, bottom).
	void showMarkerWithValues(std::uint32_t top, std::uint32_t middle, std::uint32_t bottom);
	//! value != 0 shows the tint, 0 hides it.
	void setMarkerVisible(int visible);
	//! Shows the tint and stores its intensity (the day/night cycle's daylight, 0 to 1).
	void showTintWithIntensity(float intensity);
	bool isMarkerVisible() const;
	struct SMarkerValues
	{
		std::uint32_t top = 0;
		std::uint32_t middle = 0;
		std::uint32_t bottom = 0;
	};
	//! The colours of the last showMarkerWithValues, and how many calls it had.
	SMarkerValues getMarkerValues() const;
	int getMarkerValuesCount() const;
	//! The intensity of the last showTintWithIntensity, and how many calls it had.
	float getTintIntensity() const;
	int getTintIntensityCount() const;

	void resetWeaponSelector();
	//! The read-outs (gauges, money, wanted meter, icons) at full opacity with their idle fade from
	//! the start, as a fresh HUD's.
	void restartReadOutFades();
	void setSelectedWeapon(Weapon* weapon);
	//! value != 0 shows the frame-138 overlay with the value (script command), 0 hides it.
	void setScriptWidgetVisible(int value);
	//! Resets every routed widget, then hides the current layout.
	void hideAll();
	void showMoneySpent(int amount);
	void showMoneyEarned(int amount);
	void setThrowChargeBlink(bool blink);
	void blinkVehicleDamage(bool blink);
	void blinkArmour(bool blink);
	void blinkHealth(bool blink);
	//! Highlights a tutorial group 0..9; other values do nothing.
	void showWidgetGroup(int group);
	//! The side-mission toggle's frame: 43 when set, else 42.
	void setToggleIcon(bool on);
	void setActionIconFirst();
	void setActionIconSecond();
	void setActionIconThird();
	void setActionButtonVisible(int value);
	// mission gauges: the context-action widget as a bar
	//! Its fill ratio (0..1), and back to its first look, full and unpressed.
	void setActionFill(float ratio);
	void resetActionWidget();
	void setLayoutFlag2000(bool on);
	//! The checkpoint-restart button (button 16) in the on-foot and vehicle layouts.
	void showWidget124();
	void hideWidget124();

	// The on-foot layout's buttons: only while the on-foot layout is current.
	bool isContextButtonVisible() const;
	void showContextButton();
	void hideContextButton();
	void showCoverButton();
	void hideCoverButton();
	void showEnterVehicleButton();
	void hideEnterVehicleButton();
	void showSprintButton();
	void hideSprintButton();

	// The application's lists (when a level's 3D state starts, and before a restart).
	void addToOverlays();
	void addToUpdateList();
	void registerWidgets();
	void removeFromOverlays();
	void removeFromUpdateList();
	void unregisterWidgets();
	bool areWidgetsRegistered() const { return registered; }
	//! The read-outs drawn over the widgets, and the widgets the application updates each frame.
	std::array<HudElement*, 8> drawnReadOuts() const;
	std::array<HudElement*, 13> updatedWidgets() const;
	//! The objective, new-objective and completion messages, on both lists after the others.
	std::array<HudElement*, 3> messages() const;

	//! The fall-through touch listener (the camera touch zone installs its own); null for none.
	void setFallThroughListener(IHudTouchListener* listener) { fallThrough = listener; }
	IHudTouchListener* getFallThroughListener() const { return fallThrough; }

	//! The widgets that take touches, in routing order (empty before init).
	const std::vector<HudElement*>& getWidgets() const { return widgets; }

	// The members (null before init).
	VirtualJoystick* getJoystick() const { return joystick; }
	SteeringWheel* getSteeringWheel() const { return steeringWheel; }
	TouchButton* getButtonA2() const { return buttonA2; }
	TouchButton* getFireA() const { return fireA; }
	TouchButton* getAccelerateA() const { return accelerateA; }
	TouchButton* getBrakeA() const { return brakeA; }
	TouchButton* getAccelerateC() const { return accelerateC; }
	TouchButton* getBrakeC() const { return brakeC; }
	HudSlider* getVerticalSlider() const { return verticalSlider; }
	HudSlider* getHorizontalSlider() const { return horizontalSlider; }
	TouchButton* getButtonB2() const { return buttonB2; }
	TouchButton* getFireB() const { return fireB; }
	TouchButton* getButtonC2() const { return buttonC2; }
	TouchButton* getFireC() const { return fireC; }
	TouchButton* getCoverButton() const { return button14; }
	TouchButton* getSprintButton() const { return button15; }
	TouchButton* getContextButton() const { return button3; }
	TouchButton* getEnterVehicleButton() const { return footButton2; }
	TouchButton* getFireButton() const { return fireButton; }
	AnimatedButton* getSideMissionToggle() const { return sideMissionToggle; }
	ScreenTint* getScreenTint() const { return screenTint; }
	MiniMap* getMiniMap() const { return miniMap; }
	//! The minimap of the HUD in use; null without a HUD or a map.
	static MiniMap* currentMiniMap()
	{
		CHudManager* hud = getInstance();
		return hud != nullptr ? hud->getMiniMap() : nullptr;
	}
	HealthGauge* getHealthGauge() const { return healthGauge; }
	ArmourGauge* getArmourGauge() const { return armourGauge; }
	VehicleHealthGauge* getVehicleHealthGauge() const { return vehicleHealthGauge; }
	ChargeGauge* getChargeGauge() const { return chargeGauge; }
	ContextActionIcon* getContextActionIcon() const { return contextActionIcon; }
	HudCounterPopup* getMoneyTotal() const { return moneyTotal; }
	HudCounterPopup* getMoneyChange() const { return moneyChange; }
	WantedMeter* getWantedMeter() const { return wantedMeter; }
	ToggleButton* getRadioToggle() const { return radioToggle; }
	Radio* getRadio() const { return radio; }
	//! The shared widget sheet (the script HUD's banner plays over it); null before init.
	ASprite* getSheet() const { return sheet; }
	WeaponSelector* getWeaponSelector() const { return weaponSelector; }
	DamageIndicator* getDamageIndicator() const { return damageIndicator; }
	HudElement* getAimOverlay() const { return aimOverlay; }
	TouchButton* getAimButton() const { return aimButton12; }
	TouchButton* getAimFireButton() const { return aimFireButton; }
	ScopeFlash* getScopeOverlay() const { return scopeOverlay; }
	AnimatedButton* getButton16() const { return button16; }
	TouchZone* getTouchZone() const { return touchZone; }
	//! The message box of a HUD text slot (9, 10 and 11 have one), else null.
	Message* getMessage(int slot) const;
	//! The new-objective message, whose box fits its text.
	FittedMessage* getNewObjectiveMessage() const { return newObjectiveMessage; }
	// ---- missions ----
	//! Takes the object's blip off the minimap and its on-minimap flag (0x20) off the object; with
	//! add, puts a blip of the kind back and sets the flag again.
	void setMinimapBlip(LevelObject* object, bool add, int kind);
	//! The extra widget a starting mission hides: the checkpoint-restart button (button 16).
	void hideOnFootExtraWidget();
	//! The input block while a mission's title screen runs: on at the title, off once it runs.
	void enableInput();
	void disableInput();
	// ---- end missions ----

	//! Car-layout mask bits of the steering modes and of the side-mission toggle and radio.
	static constexpr std::uint32_t kJoystickBit = 0x1;
	static constexpr std::uint32_t kWheelBit = 0x2;
	static constexpr std::uint32_t kSideMissionBit = 0x10;
	static constexpr std::uint32_t kSliderBit = 0x80000;
	static constexpr std::uint32_t kTiltBit = 0x800000;
	static constexpr std::uint32_t kRadioBit = 0x1000000;
	//! The most active touches one frame reads.
	static constexpr int kMaxActiveTouches = 64;
	//! The object-flag bit of an object with a blip on the minimap.
	static constexpr std::uint16_t kOnMinimapFlag = 0x20;
	//! The sheet every widget draws from.
	static constexpr const char* kSheetFile = "./huds.bsprite";

	//! Switches the framework's accelerometer on at the interval (seconds).
	void enableAccelerometer(float intervalSeconds);
	//! The framework input and the driver whose render target sizes the HUD; by default the
	//! application's.
	void setInputManager(brix::InputManager* input) { inputManager = input; }
	void SetVideoDriver(lumora::video::IVideoDriver* driver)
	{
		videoDriver = driver;
		hasOwnDriver = true;
	}

private:
	//! The shared switch: hide the shown current layout, make the target current, set the
	//! joystick mode (-1 keeps it), show the target when the old one was shown.
	void switchLayout(HudLayout* target, int joystickMode);
	void routeTouches();
	void applyCarLayoutRules();
	//! The fire buttons follow the current player's weapon (CHudFireButtons.cpp).
	void updateFireButtons();
	lumora::video::IVideoDriver* currentDriver() const;

	HudLayout* currentLayout = nullptr;
	FootHudLayout* footLayout = nullptr;
	CarHudLayout* carLayout = nullptr;
	HelicopterHudLayout* helicopterLayout = nullptr;
	TargetingHudLayout* targetingLayout = nullptr;
	TargetingHudLayout* cameraTargetingLayout = nullptr;
	std::int32_t controlMode = EHCM_TILT;
	std::int32_t vehicleButtonSet = EHBS_A;
	ASprite* sheet = nullptr;

	VirtualJoystick* joystick = nullptr;
	SteeringWheel* steeringWheel = nullptr;
	TouchButton* buttonA2 = nullptr;
	TouchButton* fireA = nullptr;
	TouchButton* accelerateA = nullptr;
	TouchButton* brakeA = nullptr;
	TouchButton* accelerateC = nullptr;
	TouchButton* brakeC = nullptr;
	HudSlider* verticalSlider = nullptr;
	HudSlider* horizontalSlider = nullptr;
	TouchButton* buttonB2 = nullptr;
	TouchButton* fireB = nullptr;
	TouchButton* buttonC2 = nullptr;
	TouchButton* fireC = nullptr;
	TouchButton* button14 = nullptr;
	TouchButton* button15 = nullptr;
	TouchButton* button3 = nullptr;
	TouchButton* footButton2 = nullptr;
	TouchButton* fireButton = nullptr;
	AnimatedButton* sideMissionToggle = nullptr;
	ScreenTint* screenTint = nullptr;
	MiniMap* miniMap = nullptr;
	HealthGauge* healthGauge = nullptr;
	ArmourGauge* armourGauge = nullptr;
	VehicleHealthGauge* vehicleHealthGauge = nullptr;
	ChargeGauge* chargeGauge = nullptr;
	ContextActionIcon* contextActionIcon = nullptr;
	HudCounterPopup* moneyTotal = nullptr;
	HudCounterPopup* moneyChange = nullptr;
	WantedMeter* wantedMeter = nullptr;
	ToggleButton* radioToggle = nullptr;
	Radio* radio = nullptr;
	WeaponSelector* weaponSelector = nullptr;
	DamageIndicator* damageIndicator = nullptr;
	HudElement* aimOverlay = nullptr;
	TouchButton* aimButton12 = nullptr;
	TouchButton* aimFireButton = nullptr;
	ScopeFlash* scopeOverlay = nullptr;
	Message* objectiveMessage = nullptr;
	FittedMessage* newObjectiveMessage = nullptr;
	Message* completionMessage = nullptr;
	AnimatedButton* button16 = nullptr;
	TouchZone* touchZone = nullptr;

	std::vector<HudElement*> widgets;
	IHudTouchListener* fallThrough = nullptr;
	std::uint8_t inputBlocked = 0;

	// Beside the recorded fields: the frame's time, the list state, the world flag, where input
	// and the screen size come from, the frame's touch buffers.
	double frameTime = 0.0;
	bool registered = false;
	//! The sprite batch init made over the sheet's texture, destroyed with the manager.
	ASpriteBatch* batch = nullptr;
	// The tint accessors' last values, kept also while the HUD has no widgets.
	bool markerVisible = false;
	SMarkerValues markerValues;
	int markerValuesCount = 0;
	float tintIntensity = 1.0f;
	int tintIntensityCount = 0;
	brix::InputManager* inputManager = nullptr;
	lumora::video::IVideoDriver* videoDriver = nullptr;
	bool hasOwnDriver = false;
	int claimed[kMaxActiveTouches] = {};
	int active[kMaxActiveTouches] = {};
};

//! Set once the level is loaded; the save routine writes nothing while it is 0.
extern std::uint8_t gWorldLoaded;
bool isInGame();
void setInGame(bool value);

#endif
