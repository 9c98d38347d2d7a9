/*
 * Lets the player step through steering and throttle schemes with left and right buttons. The
 * widget holds each choice as an index into a small table, where -1 means not known yet, and takes
 * unknown ones from the HUD. A step goes to the HUD at once, then the preferences are saved and
 * the texts redrawn.
 */
#include "Game/Menus/WidgetControls.h"

#include <cstring>

#include "Game/HUD/CHudManager.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Persistence/Preferences.h"

namespace controlsoption
{
struct SOption
{
	std::int32_t mode;
	int textId;
};

// An option is a position in this table, so the order here is the order in which the buttons step
// through the schemes.
constexpr SOption kSteering[WidgetControls::kSteeringOptions] = {{EHCM_SLIDER, 4130}, {EHCM_TILT, 4129}, {EHCM_WHEEL, 4127}};
constexpr SOption kThrottle[WidgetControls::kThrottleOptions] = {{EHBS_B, 4130}, {EHBS_A, 4131}};
constexpr int kSteeringTitle = 4127;
constexpr int kThrottleTitle = 4128;

template <int N>
int optionOf(const SOption (&table)[N], std::int32_t mode)
{
	for (int i = 0; i < N; ++i)
		if (table[i].mode == mode)
			return i;
	return -1;
}

// Handles steps past either end: with 3 options, 3 becomes 0 and -1 becomes 2.
int wrap(int option, int count)
{
	if (option < 0)
		return count - 1;
	return option >= count ? 0 : option;
}
} // namespace

std::int32_t WidgetControls::steeringMode(int option)
{
	return option >= 0 && option < kSteeringOptions ? controlsoption::kSteering[option].mode : 0;
}

std::int32_t WidgetControls::throttleMode(int option)
{
	return option >= 0 && option < kThrottleOptions ? controlsoption::kThrottle[option].mode : 0;
}

void WidgetControls::show()
{
	MenuWidget::show();
	refresh();
}

void WidgetControls::readOptionsFromHud()
{
	const CHudManager* hud = CHudManager::getInstance();
	if (hud == nullptr)
		return;
	// Only an unknown option is read, so a choice already held here is not replaced by the HUD's.
	if (steering == -1)
		steering = controlsoption::optionOf(controlsoption::kSteering, hud->getControlMode());
	if (throttle == -1)
	{
		// The tilt pedals are the same scheme as set A.
		const std::int32_t set = hud->getVehicleButtonSet();
		// EHBS_C has no row in the table and would come back as -1, so it is looked up as EHBS_A.
		throttle = controlsoption::optionOf(controlsoption::kThrottle, set == EHBS_C ? EHBS_A : set);
	}
}

void WidgetControls::refresh()
{
	readOptionsFromHud();
	MenuManager& manager = MenuManager::getInstance();
	manager.setFieldText("widgetControls.steering.txtTitle", manager.getString(controlsoption::kSteeringTitle), true, false);
	if (steering != -1)
		manager.setFieldText("widgetControls.steering.txtValue", manager.getString(controlsoption::kSteering[steering].textId), true, false);
	manager.setFieldText("widgetControls.throttle.txtTitle", manager.getString(controlsoption::kThrottleTitle), true, false);
	if (throttle != -1)
		manager.setFieldText("widgetControls.throttle.txtValue", manager.getString(controlsoption::kThrottle[throttle].textId), true, false);
}

void WidgetControls::onEvent(RenderFX::Event& event)
{
	if (event.type == RenderFX::EVENT_RELEASE)
	{
		event.handled = true;
		const char* name = event.targetName != nullptr ? event.targetName : "";
		int step = 0;
		if (std::strcmp(name, "btnRight") == 0)
			step = 1;
		else if (std::strcmp(name, "btnLeft") == 0)
			step = -1;
		if (step != 0)
			MenuManager::getInstance().playUISound(kSoundRollOver);
		// Done before stepping, so that the step starts from the scheme in use and not from -1.
		readOptionsFromHud();
		const char* path = getEventPath(event);
		CHudManager* hud = CHudManager::getInstance();
		// An option the HUD's word did not give is only set by a step.
		if (std::strstr(path, "steering") != nullptr && (steering != -1 || step != 0))
		{
			// If the option is still -1, a right step gives 0 and a left step gives -2, which
			// wraps to the last option. A release on neither button keeps the option and sets the
			// same mode again.
			steering = controlsoption::wrap(steering + step, kSteeringOptions);
			if (hud != nullptr)
				hud->setControlMode(controlsoption::kSteering[steering].mode);
		}
		if (std::strstr(path, "throttle") != nullptr && (throttle != -1 || step != 0))
		{
			// Only two options exist, so left and right both lead to the other one once the
			// current option is known.
			throttle = controlsoption::wrap(throttle + step, kThrottleOptions);
			if (hud != nullptr)
				Preferences::applyThrottle(*hud, controlsoption::kThrottle[throttle].mode);
		}
	}
	else if (!event.handled)
		return;
	// Every release gets here, even one that changed nothing, and so does any other event that was
	// already marked handled.
	Preferences().save(Preferences::getFileName());
	refresh();
}
