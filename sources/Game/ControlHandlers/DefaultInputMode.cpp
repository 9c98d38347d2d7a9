/*
 * Maps keyboard keys to player actions, camera and HUD switches and developer helpers. handleKey
 * drops every key while there is no current player, then picks the action by key code; most
 * actions wait for the release, so one tap acts once. The walk keys fall through the switch to
 * walkKey, which keeps the held state of all four between events. The keypad operators change
 * either the aim zoom or the animation speed, depending on the HUD layout.
 */
#include "Game/ControlHandlers/DefaultInputMode.h"

#include <algorithm>
#include <cmath>

#include "Core/Application.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/ControlHandlers/ControlActions.h"
#include "Game/ControlHandlers/InputKeys.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/HUD/HudLayout.h"
#include "Game/AI/NPC.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"

namespace
{
// The order W, A, S, D is also the index order of held, and walkKey relies on it.
constexpr int kWalkKeys[4] = {InputKeys::letter('W'), InputKeys::letter('A'), InputKeys::letter('S'),
							  InputKeys::letter('D')};
constexpr int kCheatMoney = 5000;
constexpr int kSpawnT = 242;
constexpr int kSpawnU = 74;
constexpr int kSpawnY = 5;
constexpr float kAnimationTuningHigh = 15.0f;
constexpr float kAnimationTuningStep = 0.01f;

// A missing button counts as not held, so Q and R do nothing when the HUD lacks theirs.
bool buttonHeld(TouchButton* button)
{
	return button != nullptr && button->isPressed();
}
} // namespace

void DefaultInputMode::handleKey(int key, bool pressed)
{
	Player* player = Player::currentPlayer;
	if (player == nullptr)
		return;
	// Dereferencing is fine after the player check, because playerCharacter falls back to the
	// player itself and returns null only without one.
	Character& character = *playerCharacter();
	const bool released = !pressed;
	const bool seated = player->isSeated();
	const bool debug = debugKeys();
	CHudManager* hud = CHudManager::getInstance();
	switch (key)
	{
	case InputKeys::digit(0):
		if (released && hud != nullptr)
		{
			// A missing layout is treated like a hidden one: both lead to a refresh, and only a
			// visible layout is hidden.
			HudLayout* layout = hud->getCurrentLayout();
			if (layout != nullptr && layout->isShown())
				hud->hideAll();
			else
				hud->refreshLayout();
		}
		return;
	case InputKeys::digit(3):
	case InputKeys::digit(4):
		if (released)
			CameraManager::getInstance()->setMode(key == InputKeys::digit(3) ? 5 : 0, &character, 0.0f, 0);
		return;
	case InputKeys::digit(5):
		if (released && debug)
			bringDebugObject(character);
		return;
	case InputKeys::digit(6):
		if (released && !character.isAiming())
			character.runVariant = 1;
		return;
	case InputKeys::letter('B'):
		if (released)
			player->toggleCoverMode();
		return;
	case InputKeys::letter('C'):
	case InputKeys::letter('X'):
		if (debug)
			character.offsetModelHeight(key == InputKeys::letter('C') ? -kModelHeightStep : kModelHeightStep);
		return;
	case InputKeys::letter('E'):
		if (released && !seated)
			character.runVariant = 1;
		return;
	case InputKeys::letter('F'):
	{
		// Only the release of a melee weapon goes on to the combo step. A press, and a release
		// with another weapon or with none, asks for an attack with phase 0.
		const Weapon* weapon = character.getWeapon();
		if (pressed || weapon == nullptr || !weapon->isMelee())
			ControlActions::attack(character, 0);
		else
			ControlActions::updateMeleeAttack(character);
		return;
	}
	case InputKeys::letter('G'):
		if (released && debug)
		{
			WeaponManager::unlockAllWeapons(player->getInventory());
			WeaponManager::setInfiniteAmmo(player->getInventory(), true);
			player->setUnlimitedMoney(true);
		}
		return;
	// Does nothing until a metatype above 0 has been set, by the tweak or by an earlier successful
	// spawn.
	case InputKeys::letter('L'):
		if (released && debug && gDebugSpawnMetatype > 0)
			spawnAtPlayer(gDebugSpawnMetatype);
		return;
	case InputKeys::letter('M'):
		if (released && debug)
			player->addMoney(kCheatMoney);
		return;
	case InputKeys::letter('O'):
		if (released)
			switchCameraTarget(character);
		return;
	case InputKeys::letter('P'):
		if (released && debug)
			switchControlTarget(*player, character);
		return;
	case InputKeys::letter('Q'):
		if (released && !seated && hud != nullptr && buttonHeld(hud->getEnterVehicleButton()))
			ControlActions::toggleVehicleEntry(*player, true);
		return;
	case InputKeys::letter('R'):
		if (released && !seated && hud != nullptr && buttonHeld(hud->getCoverButton()))
			ControlActions::updateCoverStep(*player);
		return;
	case InputKeys::letter('T'):
	case InputKeys::letter('U'):
	case InputKeys::letter('Y'):
		if (released && debug)
			spawnAtPlayer(key == InputKeys::letter('T') ? kSpawnT : key == InputKeys::letter('U') ? kSpawnU : kSpawnY);
		return;
	case InputKeys::pad(0):
		if (released && debug)
			character.gravityEnabled = character.gravityEnabled != 0 ? 0 : 1;
		return;
	case InputKeys::kPadMultiply:
	case InputKeys::kPadAdd:
	case InputKeys::kPadSubtract:
	case InputKeys::kPadDivide:
		// The zoom and tuning keys act on the press, unlike most keys here.
		if (pressed)
			zoomOrTune(key, character);
		return;
	default:
		break;
	}
	// The walk keys are matched here, after the switch. While the player is seated they are
	// ignored and the held flags stay as they were.
	for (int k : kWalkKeys)
		if (key == k)
		{
			if (!seated)
				walkKey(key, pressed, *player);
			return;
		}
}

// Rebuilds the whole direction from the four flags on each event, so releasing one of two keys
// turns the walk instead of stopping it. W alone gives angle 0, A gives pi/2, D gives -pi/2, S
// gives pi, and W with A gives pi/4. The magnitude is 0.6 on diagonals too.
void DefaultInputMode::walkKey(int key, bool pressed, Player& player)
{
	for (int i = 0; i < 4; ++i)
		if (kWalkKeys[i] == key)
			held[i] = pressed;
	// Forward and left add up; the angle turns left of the view from W's 0.
	const float ahead = (held[0] ? 1.0f : 0.0f) - (held[2] ? 1.0f : 0.0f);
	const float left = (held[1] ? 1.0f : 0.0f) - (held[3] ? 1.0f : 0.0f);
	if (ahead == 0.0f && left == 0.0f)
	{
		// A stop only when nothing is held any more: W with S held stands without stopping a walk.
		if (!held[0] && !held[1] && !held[2] && !held[3])
			player.moveByStick(0.0f, 0.0f);
		return;
	}
	player.moveByStick(std::atan2(left, ahead), kWalkMagnitude);
}

// The metatype is remembered only when an object really appeared, so a failed spawn does not
// change what L repeats.
void DefaultInputMode::spawnAtPlayer(int metatype)
{
	if (InputMode::spawnAtPlayer(metatype, false) != nullptr)
		gDebugSpawnMetatype = metatype;
}

void DefaultInputMode::bringDebugObject(Character& character)
{
	ScriptManager* scripts = ScriptManager::getInstance();
	if (gDebugActorName.empty() || scripts == nullptr)
		return;
	LevelObject* object = scripts->findObjectByName(gDebugActorName.c_str());
	if (object == nullptr)
		return;
	// An object already in the level is despawned first, so that it goes through a fresh spawn
	// before it is moved.
	if (object->isEnabled())
		object->despawn();
	object->spawn();
	object->setRotation(character.getRotation());
	lumora::core::vector3df ahead = character.getDirection();
	// Dropping the height keeps the object level with the character, and normalizing keeps the
	// distance at 100: a direction of (3, 0, 4) becomes (1, 0, 0). A purely vertical direction
	// leaves a zero vector, and the object lands on the character's own position.
	ahead.Z = 0.0f;
	if (ahead.getLengthSQ() > 0.0f)
		ahead.normalize();
	object->setPosition(character.getPosition() + ahead * kSpawnAhead);
}

void DefaultInputMode::zoomOrTune(int key, Character& character)
{
	CHudManager* hud = CHudManager::getInstance();
	// With the targeting layout the keys set the zoom and need no debug keys. Plus lowers it by 1
	// and minus raises it by 1, within 6 to 50, so plus at 6.5 gives 6 and minus at 49.5 gives 50.
	// Multiply and divide jump to the two ends.
	if (hud != nullptr && hud->isTargetingLayoutCurrent())
	{
		switch (key)
		{
		case InputKeys::kPadMultiply: zoom = kMinZoom; break;
		case InputKeys::kPadAdd: zoom = std::max(kMinZoom, zoom - 1.0f); break;
		case InputKeys::kPadSubtract: zoom = std::min(kMaxZoom, zoom + 1.0f); break;
		default: zoom = kMaxZoom; break;
		}
		CameraManager::getInstance()->setZoom(zoom);
		return;
	}
	if (!debugKeys())
		return;
	// A reference, so the cases below write straight into the character's animation. The small
	// steps have no limits; divide returns the factor to 1.
	float& tuning = character.animation.speedFactor;
	switch (key)
	{
	case InputKeys::kPadMultiply: tuning = kAnimationTuningHigh; break;
	case InputKeys::kPadAdd: tuning += kAnimationTuningStep; break;
	case InputKeys::kPadSubtract: tuning -= kAnimationTuningStep; break;
	default: tuning = 1.0f; break;
	}
}

// Works as a toggle: control passes to the character's target only when the player has it now and
// that target is an NPC. In all other cases it returns to the player.
void DefaultInputMode::switchControlTarget(Player& player, Character& character)
{
	Application* app = Application::GetInstance();
	CControlManager* controls = app != nullptr ? app->GetControlManager() : nullptr;
	if (controls == nullptr)
		return;
	NPC* other = dynamic_cast<NPC*>(character.target);
	if (controls->getCurrentTarget() == player.getCharacter() && other != nullptr)
		controls->setCurrentTarget(other);
	else
		controls->setCurrentTarget(player.getCharacter());
}

void DefaultInputMode::switchCameraTarget(Character& character)
{
	CameraManager* camera = CameraManager::getInstance();
	// A camera that is elsewhere always comes back to the character first; only from there does it
	// go to the character's target, and with no target it stays.
	if (camera->getCurrentTargetObject() != &character)
		camera->setCurrentCameraTarget(&character);
	else if (character.target != nullptr)
		camera->setCurrentCameraTarget(character.target);
}
