/*
 * Shows and hides the widgets for aiming, with either the aim or the scope overlay as fixed at
 * construction. One overlay bit governs the overlay and both aiming buttons together, while the
 * other widgets go by their own bits.
 */
#include "Game/HUD/TargetingHudLayout.h"

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/AnimatedButton.h"
#include "Game/HUD/Elements/ScopeFlash.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/HUD/Elements/VirtualJoystick.h"

namespace targetinghudlayout
{
constexpr std::uint32_t kAimBit = 0x40000000;
constexpr std::uint32_t kScopeBit = 0x80000000;
} // namespace targetinghudlayout


TargetingHudLayout::TargetingHudLayout(CHudManager& ownerIn, std::uint32_t maskIn, std::uint32_t secondIn,
									   bool scopeIn)
	: HudLayout(ownerIn, maskIn, secondIn), scope(scopeIn)
{
}

// Does not reset the joystick, unlike the on-foot layout.
void TargetingHudLayout::show()
{
	shown = 1;
	CHudManager& hud = *owner;
	showFor(0x1, hud.getJoystick());
	showFor(0x20, hud.getEnterVehicleButton());
	showFor(0x40, hud.getFireButton());
	showFor(0x4000000, hud.getContextButton());
	showCommon();
	const std::uint32_t overlayBit = scope ? targetinghudlayout::kScopeBit : targetinghudlayout::kAimBit;
	// The cast gives both branches one pointer type, which the conditional operator needs for two
	// different widget classes.
	showFor(overlayBit, scope ? static_cast<HudElement*>(hud.getScopeOverlay()) : hud.getAimOverlay());
	showFor(overlayBit, hud.getAimButton());
	showFor(overlayBit, hud.getAimFireButton());
	showForSecond(0x1, hud.getButton16());
}

void TargetingHudLayout::hide()
{
	shown = 0;
	CHudManager& hud = *owner;
	hideWidget(hud.getJoystick());
	hideWidget(hud.getEnterVehicleButton());
	hideWidget(hud.getContextButton());
	hideWidget(hud.getFireButton());
	hideCommon();
	// scope is set only in the constructor, so this picks the same overlay that show() did.
	hideWidget(scope ? static_cast<HudElement*>(hud.getScopeOverlay()) : hud.getAimOverlay());
	hideWidget(hud.getAimButton());
	hideWidget(hud.getAimFireButton());
	hideWidget(hud.getButton16());
}
