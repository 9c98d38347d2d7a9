/*
 * Implements the script commands for cameras, input locking, cinematics, screen fades and waiting
 * for streaming. Fades and cinematics keep their progress in ScriptManager, so one command can
 * pick up the state another left; the streaming wait keeps its state in globals. Commands that
 * take time advance by one step per poll and answer false until done. Their skip brings about the
 * end state directly, without the steps between. ScriptManager and CameraManager are used without
 * a null check and must exist before these commands run.
 */
#include "Game/Scripts/ScriptCommandsCamera.h"

#include <algorithm>
#include <cstdint>

#include <brix/Thread.h>

#include "Game/Camera/CameraManager.h"
#include "Game/Camera/CameraObject.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptActorCommand.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/ObjectTypes.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/os/Printer.h"

// Milliseconds spent in the current streaming wait. It stops growing once it reaches the delay for
// the loading text.
std::int32_t streamWaitTotal = 0;
// The batch limit to put back after a wait; 0 means that none is saved.
std::int32_t savedStreamBatchLimit = 0;
void (*streamWaitSleep)(unsigned milliseconds) = &brix::Thread::Sleep;

namespace cameracommands
{
// Marks a fade value as idle; it lies outside the alpha range of 0 to 255.
constexpr int kNone = -999;
constexpr float kVehicleBlendSeconds = 0.1f;
//! The player's character answers this AI condition while nothing keeps it from a cut-scene.
constexpr int kFreeForCinematic = 36;
constexpr int kRestoreHealth = 9;
constexpr std::int32_t kStreamBatchLimit = 1500;
constexpr std::int32_t kLoadingTextDelayMs = 3000;
constexpr unsigned kStreamSleepMs = 16;

void lockInput()
{
	if (CControlManager* c = CControlManager::running())
		c->lockInput();
}

void unlockInput()
{
	if (CControlManager* c = CControlManager::running())
		c->unlockInput();
}

void refreshHud()
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->refreshLayout();
}

ScriptManager& scripts() { return *ScriptManager::getInstance(); }
std::int32_t& fadeTimeLeft() { return scripts().fadeValues[0]; }
std::int32_t& fadeAlpha() { return scripts().fadeValues[1]; }

void setFadedOut(bool on)
{
	if (StoryManager* story = StoryManager::peekInstance())
	{
		if (on)
			story->getMissionManager().setFadedOut();
		else
			story->getMissionManager().clearFadedOut();
	}
}

//! The fraction of the duration still to run after this step, in 0-255 (truncating). Kept in
//! range so that a long step never stores the -999 that means "no fade".
std::int32_t remainingShare(std::int32_t timer, int elapsedMs, std::int32_t duration)
{
	// A timer of 1000, a step of 250 and a duration of 2000 give 191250 / 2000, truncated to 95.
	// The product is formed in 64 bits to avoid overflow, and the duration must be at least 1,
	// which callers check first.
	const std::int64_t scaled = static_cast<std::int64_t>(timer) * 255 - static_cast<std::int64_t>(elapsedMs) * 255;
	return static_cast<std::int32_t>(std::clamp<std::int64_t>(scaled / duration, 0, 255));
}

//! The gameplay camera: the vehicle's when the player sits in an enabled one, else on foot.
void gameplayCamera(float onFootBlend, bool blend)
{
	CameraManager* cameras = CameraManager::getInstance();
	// Drops the camera a script may have placed before the gameplay mode is chosen.
	cameras->setPlacedCamera(nullptr);
	Player* player = Player::currentPlayer;
	Character* body = scriptactor::playerCharacter();
	LevelObject* ride = player != nullptr ? player->getCurrentVehicle() : nullptr;
	const bool seated =
		body != nullptr && (body->flags & (Character::kDriverFlag | Character::kPassengerFlag)) != 0;
	if (ride != nullptr && ride->isEnabled() && seated)
	{
		// The vehicle blend is fixed at 0.1 seconds; the caller's blend time applies only on foot.
		cameras->setMode(isObjectInSetA(ride) ? 2 : 1, ride, blend ? kVehicleBlendSeconds : 0.0f, 0);
		return;
	}
	cameras->setMode(0, body, blend ? onFootBlend : 0.0f, 0);
}

Camera* cameraPartOf(LevelObject* object)
{
	auto* placed = dynamic_cast<CameraObject*>(object);
	return placed != nullptr ? placed->asCamera() : nullptr;
}

//! The worker's batch limit and yield as they were before the wait.
void giveStreamingBack()
{
	// Safe to repeat: the limit is written back only while one is saved, and is then marked as
	// unsaved.
	CCustomBatchGridSceneNode::streamYield.store(1, std::memory_order_relaxed);
	if (savedStreamBatchLimit != 0)
	{
		g_collisionIterations = savedStreamBatchLimit;
		savedStreamBatchLimit = 0;
	}
}
} // namespace cameracommands

void RestorePlayerCameraCommand::enter()
{
	// The record holds milliseconds and the camera takes seconds, so 1500 becomes 1.5.
	cameracommands::gameplayCamera(static_cast<float>(m_field1) / 1000.0f, true);
}

void RestorePlayerCameraCommand::skip() { cameracommands::gameplayCamera(0.0f, false); }

void SetScriptedCameraCommand::enter()
{
	using namespace cameracommands;
	LevelObject* subject = m_field1.text != nullptr ? resolveScriptObject(script, m_field1.text) : nullptr;
	LevelObject* target = m_field2.text != nullptr ? resolveScriptObject(script, m_field2.text) : nullptr;
	// Stored on the script because skip finds the camera again through the subject, not through
	// the record's name.
	script->setSubject(subject);
	Camera* camera = cameraPartOf(subject);
	if (camera == nullptr)
		scriptactor::logMissingOnce(m_missLogged, kOpcode, "camera object", m_field1.text);
	CameraManager* cameras = CameraManager::getInstance();
	cameras->setPlacedCamera(camera);
	cameras->setMode(3, target, static_cast<float>(m_field3) / 1000.0f, 0);
}

void SetScriptedCameraCommand::skip()
{
	CameraManager* cameras = CameraManager::getInstance();
	cameras->setPlacedCamera(cameracommands::cameraPartOf(script->getSubject()));
	// Same mode as in enter, but with no target and no blend, so the cut is immediate.
	cameras->setMode(3, nullptr, 0.0f, 0);
}

void SetInputLockedCommand::enter()
{
	if (m_field1 != 0)
		cameracommands::lockInput();
	else
		cameracommands::unlockInput();
}

void BeginCinematicCommand::enter() { cameracommands::scripts().cinematicSwitchValue = m_field1 != 0; }

bool BeginCinematicCommand::poll(int)
{
	using namespace cameracommands;
	// Without a player nothing can keep the cut-scene waiting.
	Character* body = scriptactor::playerCharacter();
	// Both tests are repeated on each poll, so the cinematic begins only in an update where the
	// player is free and no menu is open.
	if (body != nullptr && !body->queryProperty(kFreeForCinematic))
		return false;
	if (MenuManager::getInstance().getMenuDepth() != 0)
		return false;
	if (Player* player = Player::currentPlayer)
		if (Vehicle* rented = scriptactor::asVehicle(player->playerVehicle))
			if (rented->getHealth() <= kRestoreHealth)
				rented->restore(true);
	// The script becomes skippable only here, after the waiting is over.
	scripts().setCinematicMode(1);
	script->setSkippable(true);
	return true;
}

void FinishCinematicCommand::enter()
{
	ScriptManager& manager = cameracommands::scripts();
	m_finishPending = 0;
	// Mode 2 can start leaving now. Mode 1 has to reach 2 first, so the request is remembered for
	// poll.
	if (manager.getCinematicMode() == 2)
	{
		script->setSkippable(false);
		manager.setCinematicMode(3);
	}
	else if (manager.getCinematicMode() == 1)
		m_finishPending = 1;
}

bool FinishCinematicCommand::poll(int)
{
	ScriptManager& manager = cameracommands::scripts();
	// The bars were still coming in at enter: once they are in they leave at once.
	if (m_finishPending != 0 && manager.getCinematicMode() == 2)
	{
		m_finishPending = 0;
		script->setSkippable(false);
		manager.setCinematicMode(3);
		return false;
	}
	// Done only when the mode is back to 0; this command requests mode 3 and then waits for that
	// change.
	if (manager.getCinematicMode() != 0)
		return false;
	m_finishPending = 0;
	return true;
}

void FinishCinematicCommand::skip()
{
	ScriptManager& manager = cameracommands::scripts();
	m_finishPending = 0;
	// Passes through mode 3 before 0, the same order as an unskipped finish.
	manager.setCinematicMode(3);
	manager.setCinematicMode(0);
}

bool FadeInCommand::poll(int elapsedMs)
{
	using namespace cameracommands;
	ScriptManager& manager = scripts();
	const std::int32_t duration = m_field1;
	// A reference into ScriptManager, so assignments below change the shared fade state.
	std::int32_t& timer = fadeTimeLeft();
	if (duration >= 1)
	{
		// For a duration of 1000, this first poll sets alpha 255 and timer 1000 without counting
		// its elapsed time. A next step of 250 gives alpha 191 and timer 750.
		if (timer == kNone)
		{
			lockInput();
			fadeAlpha() = 255;
			timer = duration;
			return false;
		}
		if (timer >= 1)
		{
			lockInput();
			fadeAlpha() = remainingShare(timer, elapsedMs, duration);
			timer -= elapsedMs;
			return false;
		}
		if (!manager.isInCinematic())
			unlockInput();
		timer = kNone;
	}
	else
	{
		if (!gMainMenuOpen && !manager.isInCinematic())
		{
			unlockInput();
			refreshHud();
		}
		timer = kNone;
	}
	// Both values end idle, so a later fade-out starts anew from alpha 0.
	fadeAlpha() = kNone;
	setFadedOut(false);
	return true;
}

void FadeInCommand::skip()
{
	using namespace cameracommands;
	if (!scripts().isInCinematic() && !gMainMenuOpen)
	{
		unlockInput();
		refreshHud();
	}
	fadeTimeLeft() = kNone;
	fadeAlpha() = kNone;
	setFadedOut(false);
}

void FadeOutCommand::enter()
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->hideAll();
}

bool FadeOutCommand::poll(int elapsedMs)
{
	using namespace cameracommands;
	ScriptManager& manager = scripts();
	const std::int32_t duration = m_field1;
	std::int32_t& alpha = fadeAlpha();
	std::int32_t& timer = fadeTimeLeft();
	if (duration >= 1)
	{
		// The start is told by the alpha: a fade-out over a black screen goes on with the timer left.
		if (alpha == kNone)
		{
			lockInput();
			alpha = 0;
			timer = duration;
			return false;
		}
		if (timer >= 1)
		{
			lockInput();
			// The complement of the fade-in: with timer and duration 1000, a step of 250 leaves a
			// share of 191 and gives alpha 64.
			alpha = 255 - remainingShare(timer, elapsedMs, duration);
			timer -= elapsedMs;
			return false;
		}
		if (!gMainMenuOpen && !manager.isInCinematic())
		{
			unlockInput();
			refreshHud();
		}
		alpha = 255;
	}
	else
	{
		if (!manager.isInCinematic())
			unlockInput();
		alpha = 255;
	}
	// Alpha stays at 255 while the timer goes idle. A following fade-in therefore starts from full
	// black, and a second fade-out finds nothing left to run and finishes at once.
	timer = kNone;
	setFadedOut(true);
	return true;
}

void FadeOutCommand::skip()
{
	using namespace cameracommands;
	if (!scripts().isInCinematic())
		unlockInput();
	// The same end state as a completed poll: full alpha, idle timer and the faded-out mark.
	fadeAlpha() = 255;
	fadeTimeLeft() = kNone;
	setFadedOut(true);
}

void WaitStreamingCommand::enter()
{
	streamWaitTotal = 0;
	m_firstPoll = 1;
	if (m_field1 != 0)
		cameracommands::scripts().holdUntilStreamed(true);
}

bool WaitStreamingCommand::poll(int elapsedMs)
{
	using namespace cameracommands;
	// The idle answer counts only from the second poll on, so the worker settings below are
	// applied at least once.
	if (m_firstPoll == 0 && GS3DStuff::IsStreamingIdle())
	{
		giveStreamingBack();
		if (streamWaitTotal >= kLoadingTextDelayMs)
			scripts().hideCinemaLoadingText();
		return true;
	}
	CCustomBatchGridSceneNode::streamYield.store(0, std::memory_order_relaxed);
	// The limit is saved only on the first pass; saving again would store the raised value as the
	// one to restore.
	if (savedStreamBatchLimit == 0)
	{
		savedStreamBatchLimit = g_collisionIterations;
		g_collisionIterations = kStreamBatchLimit;
	}
	// Negative steps count as zero. A total of 2990 plus 16 gives 3006, and the text is requested
	// from the next poll on.
	if (streamWaitTotal < kLoadingTextDelayMs)
		streamWaitTotal += elapsedMs > 0 ? elapsedMs : 0;
	else
		scripts().showCinemaLoadingText();
	// The game thread gives the loader its time.
	streamWaitSleep(kStreamSleepMs);
	m_firstPoll = 0;
	return false;
}

void WaitStreamingCommand::skip()
{
	// Ends the wait whether or not streaming is idle.
	cameracommands::giveStreamingBack();
	if (streamWaitTotal >= cameracommands::kLoadingTextDelayMs)
		cameracommands::scripts().hideCinemaLoadingText();
}

// The yield flag and batch limit are global and would outlast an unwound script, so abort needs
// the same cleanup as skip.
void WaitStreamingCommand::abort() { WaitStreamingCommand::skip(); }

// Registers each camera command under its own opcode and leaves other entries alone.
void fillCameraCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[RestorePlayerCameraCommand::kOpcode] = &createScriptCommand<RestorePlayerCameraCommand>;
	table[SetScriptedCameraCommand::kOpcode] = &createScriptCommand<SetScriptedCameraCommand>;
	table[SetInputLockedCommand::kOpcode] = &createScriptCommand<SetInputLockedCommand>;
	table[BeginCinematicCommand::kOpcode] = &createScriptCommand<BeginCinematicCommand>;
	table[FinishCinematicCommand::kOpcode] = &createScriptCommand<FinishCinematicCommand>;
	table[FadeInCommand::kOpcode] = &createScriptCommand<FadeInCommand>;
	table[FadeOutCommand::kOpcode] = &createScriptCommand<FadeOutCommand>;
	table[WaitStreamingCommand::kOpcode] = &createScriptCommand<WaitStreamingCommand>;
}
