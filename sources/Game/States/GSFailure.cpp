/*
 * Runs the failure screen as a countdown that Update and RenderOverlay both read. Enter freezes
 * scripts and touch, picks an animation and jingle by cause, and sets timeLeft; Update then counts
 * it down past zero while it retries the screen capture. Once the capture succeeds or the retries
 * run out, Update ends the exclusive sound, repairs play, aims the camera and pops the state, in
 * that order. RenderOverlay draws the animation and then writes the texts, while Exit clears them,
 * frees the animation player and resumes the scripts. Most managers are tested for null before
 * use, so the state can run with a part of the game absent.
 */
#include "Game/States/GSFailure.h"

#include <new>
#include <string>

#include "Game/Achievements/Achievements.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/FootHudLayout.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectTypes.h"
#include "Data/ASprite/ASprite.h"
#include "Data/ASprite/SpriteAnimPlayer.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"
#include "lumora/os/Printer.h"
#include "memory/TrackedAllocator.h"

namespace
{
constexpr const char* kFailureTag = "sources/Game/States/GSFailure.cpp";
constexpr int kMessageSlot = 9;
constexpr int kTitleSlot = 4;
constexpr int kBodySlot = 5;
constexpr int kWaitSlot = 6;
constexpr int kCheckpointGroup = 9;
constexpr int kRestartOpcode = 130;
constexpr int kFeeTimerMs = 2000;
constexpr float kJingleFadeMs = 500.0f;
// Bit 9 flips after each 512 ms of countdown, so masking timeLeft gives the blink without a timer
// of its own.
constexpr std::uint32_t kWaitBlinkBit = 0x200;
constexpr int kActiveList = 0;

// Null while there is no story manager, so callers must test the result.
MissionManager* missionsOrNull()
{
	StoryManager* story = StoryManager::getInstance();
	return story != nullptr ? &story->getMissionManager() : nullptr;
}

bool playerKilled()
{
	Character* body = Character::playerCharacter();
	return body != nullptr && body->isDead();
}

bool playerArrested()
{
	return ScriptManager::getInstance()->playerArrested;
}

void playJingle(SoundManager* sounds, int id)
{
	sounds->playExclusive(id, false);
}

void stopAllSlots(SoundManager* sounds, int id, float fadeMs)
{
	sounds->stopSound(id, -1, fadeMs);
}

bool chapterStartingUp()
{
	const MissionManager* missions = missionsOrNull();
	return missions != nullptr && missions->isChapterStartingUp();
}
}

void GSFailure::titleAndBody(std::uint32_t reasons, int& title, int& body)
{
	body = -1;
	// The order ranks the causes when several bits are set: reasons 0x6, killed and arrested,
	// gives kTitleKilled and leaves body at -1. Only the plain failure title gets a body, and a
	// set without any known bit, even 0, ends there too.
	if ((reasons & kReasonKilled) != 0)
		title = kTitleKilled;
	else if ((reasons & kReasonArrested) != 0)
		title = kTitleArrested;
	else if ((reasons & kReasonStoryFlag) != 0)
		title = kTitleStoryFlag;
	else
	{
		title = kTitleFailed;
		if ((reasons & kReasonObjectLost) != 0)
		{
			const StoryManager* story = StoryManager::getInstance();
			body = story != nullptr ? story->getLostObjectText() : -1;
		}
		else
		{
			const MissionManager* missions = missionsOrNull();
			body = missions != nullptr ? missions->getFailMessageId() : -1;
		}
	}
}

int GSFailure::waitTextFor(int timeLeftMs)
{
	// The cast makes the bit test well defined on negative times. From -1 to -512 bit 0x200 is set
	// and the text shows, from -513 to -1024 it is clear and the result is -1, and at -1025 the
	// text returns.
	return timeLeftMs < 0 && (static_cast<std::uint32_t>(timeLeftMs) & kWaitBlinkBit) != 0 ? kWaitText : -1;
}

GSFailure::~GSFailure()
{
	releaseSpritePlayer();
}

void GSFailure::releaseSpritePlayer()
{
	if (spritePlayer == nullptr)
		return;
	// Enter builds the player with placement new in a MemAlloc block, so the destructor is called
	// by hand and the block goes back through MemFree; a plain delete would not match. Clearing
	// the pointer lets both Exit and the destructor call this method.
	spritePlayer->~SpriteAnimPlayer();
	MemFree(spritePlayer, EMK_OBJECT);
	spritePlayer = nullptr;
}

void GSFailure::Enter(StateMachine&)
{
	// 1. Play stops under the screen.
	if (MultiTouchHandler* touches = MultiTouchHandler::GetInstance())
		touches->ResetAllTouches();
	CHudManager* hud = CHudManager::getInstance();
	if (hud != nullptr)
	{
		hud->hideAll();
		if (Message* message = hud->getMessage(kMessageSlot))
			message->hide(false);
	}
	ScriptManager* scripts = ScriptManager::getInstance();
	// Paired with resumeScripts in Exit, so the scripts stay paused for the whole life of the
	// state.
	scripts->pauseScripts();

	// 2. The animation player over the cinematic sheet.
	if (void* block = MemAlloc(sizeof(SpriteAnimPlayer), kFailureTag, __LINE__, EMK_OBJECT))
	{
		spritePlayer = new (block) SpriteAnimPlayer();
		spritePlayer->setSprite(scripts->getCinematicSprite());
		spritePlayer->setPosition(0.0f, 0.0f, 0.0f);
		// Only a starting value: the animation chosen by cause further down replaces it before
		// Enter returns.
		spritePlayer->setAnimLoop(kDeathAnim, 0);
	}

	// 3.
	if (hud != nullptr)
		hud->disableTouchZone();
	timeLeft = kShowTimeMs;

	// 4. A mission just completed is cleared; a running one fails.
	if (MissionManager* missions = missionsOrNull())
	{
		if (missions->getState() == EMS_COMPLETED)
			missions->clear();
		else
			missions->fail();
	}

	// 5. The seat, not the vehicle last driven: on foot there is none to halt.
	Player* player = Player::currentPlayer;
	vehicle = player != nullptr && player->isSeated() ? player->getVehicle() : nullptr;
	if (vehicle != nullptr)
		vehicle->onEvent(0);

	// 6, 7.
	SoundManager* sounds = SoundManager::getInstance();
	sounds->beginExclusive();
	// Tells Exit whether the exclusive sound still has to be ended. It is cleared as soon as
	// Update has ended it, so that each begin gets one end.
	exclusiveHeld = true;
	int animation = kMissionFailedAnim;
	int jingle = kFailureJingle;
	// Death is tested before arrest, the same ranking titleAndBody uses, so a player both dead and
	// arrested gets the death animation. A plain failure keeps the defaults and does not cut
	// kCutSound.
	if (playerKilled())
	{
		animation = kDeathAnim;
		jingle = kDeathJingle;
		stopAllSlots(sounds, kCutSound, 0.0f);
	}
	else if (playerArrested())
	{
		animation = kArrestAnim;
		jingle = kDeathJingle;
		stopAllSlots(sounds, kCutSound, 0.0f);
	}
	if (spritePlayer != nullptr)
		spritePlayer->setAnimLoop(animation, 0);
	playJingle(sounds, jingle);

	const ASprite* sheet = scripts->getCinematicSprite();
	// The tests run from left to right, so the sheet is known to exist before it is asked for
	// counts, and the index is in range before its frames are counted. A sheet with 5 animations
	// has indexes 0 to 4, so kArrestAnim, 5, counts as missing.
	animationMissing = sheet == nullptr || animation >= sheet->getAnimationCount() || sheet->getAFrameCount(animation) <= 0;
	if (animationMissing)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "GSFailure: %s animation %d is missing, nothing drawn",
			sheet == nullptr ? "no cinematic sheet:" : "the cinematic sheet's", animation);
}

// Decides only when the texts may appear. An animation that ends early brings them up sooner, but
// Update still waits for timeLeft to reach zero before it tries the capture.
bool GSFailure::animationDone(float dtMs) const
{
	// An animation that never reports its end (missing, one tick long) is done with its second.
	if (timeLeft <= 0)
		return true;
	return spritePlayer != nullptr && !animationMissing && spritePlayer->isFinished(dtMs);
}

void GSFailure::Update(StateMachine& machine)
{
	// Milliseconds, cut to whole ones below: a delta of 16.7 takes 16 off timeLeft.
	const double dt = machine.GetDeltaTime();
	// 1. A halted vehicle still gets its per-frame refresh.
	if (vehicle != nullptr)
		vehicle->updateFrame(static_cast<int>(dt));
	// 2, 3.
	timeLeft -= static_cast<std::int32_t>(dt);
	if (spritePlayer != nullptr && !animationMissing && !spritePlayer->isFinished(static_cast<float>(dt)))
		spritePlayer->update(static_cast<int>(dt));
	// 4.
	if (timeLeft > 0)
		return;

	// 5, 6. A failed capture is tried again next update, but not for ever.
	CameraManager::getInstance();
	CHudManager* hud = CHudManager::getInstance();
	if (hud != nullptr)
		hud->enableTouchZone();
	if (ScriptManager::getInstance()->captureScreen() == 0)
	{
		// timeLeft goes on falling below zero and serves as the retry clock. At -1999 the update
		// returns and tries again, at -2000 it falls through and play is restored without a
		// capture.
		if (timeLeft > -kCaptureGiveUpMs)
			return;
		if (!giveUpLogged)
			lumora::os::Printer::logf(lumora::ELL_WARNING,
				"GSFailure: no screen capture after %d ms of tries, play goes on without one", kCaptureGiveUpMs);
		giveUpLogged = true;
	}

	// 7.
	SoundManager::getInstance()->endExclusive();
	exclusiveHeld = false;
	// Must come before placeCamera, which reads the player's seat and vehicle as the respawn left
	// them.
	restorePlay();
	placeCamera();
	// 11. The machine deletes this state inside the pop: nothing may follow it.
	machine.PopState();
}

void GSFailure::restorePlay()
{
	ScriptManager* scripts = ScriptManager::getInstance();
	Player* player = Player::currentPlayer;
	// Both causes are read once, before anything below changes the player, so the later steps
	// agree on what happened.
	const bool killed = playerKilled();
	const bool arrested = playerArrested();
	const bool startingUp = chapterStartingUp();

	// 8. The story's reaction, the first time each kind of failure happens.
	if (!startingUp)
	{
		const int owner = player != nullptr ? player->getOutfit() : -1;
		scripts->stopScriptsOfOwner(nullptr, owner, kRestartOpcode);
		// At most one reaction starts per failure. The last branch does not ask for the cause, so
		// a second death with ESF_CFAL still unset starts kFirstFailureScript.
		int reaction = -1;
		if (!Persistence::getFlag(Persistence::ESF_CDIE) && killed)
		{
			reaction = kFirstDeathScript;
			// Set before the script is looked up, so a missing script is logged and this reaction
			// is not tried again.
			Persistence::setFlag(Persistence::ESF_CDIE, true);
		}
		else if (!Persistence::getFlag(Persistence::ESF_CBUS) && arrested)
		{
			reaction = kFirstArrestScript;
			Persistence::setFlag(Persistence::ESF_CBUS, true);
		}
		else if (!Persistence::getFlag(Persistence::ESF_CFAL))
		{
			reaction = kFirstFailureScript;
			Persistence::setFlag(Persistence::ESF_CFAL, true);
		}
		if (reaction >= 0)
		{
			if (Script* script = scripts->getScript(reaction, Script::kStoryBank))
				script->setState(ESS_RUNNING, -1);
			else
				lumora::os::Printer::logf(lumora::ELL_WARNING, "GSFailure: story script %d is missing", reaction);
		}
	}

	// 9.
	if (!killed && !arrested)
		return;
	// Only a death or an arrest gets this far; a plain failure has returned without fee, respawn
	// or object clean-up.
	if (arrested)
	{
		Achievements::onArrested();
		if (!startingUp && player != nullptr)
		{
			gArrestFeeTimer = kFeeTimerMs;
			const int bribe = WeaponManager::getOwnedWeaponsValue(player->getInventory(), 0);
			// The bribe is offered only if the money covers it and the penalty fee together: with
			// weapons worth 300 and a fee of 200, 500 is enough and 499 is not. Weapons worth
			// nothing lead to the confiscation below.
			if (bribe > 0 && player->getMoney() >= bribe + gPenaltyFee)
				gBribeTimer = kFeeTimerMs;
			else
			{
				// The order matters: weapon 1 is given after the inventory is emptied, or it would
				// be removed with the rest, and selected once it is there.
				WeaponManager::removeAllWeapons(player->getInventory());
				WeaponManager::giveWeapon(1, player->getInventory(), true);
				player->switchToWeapon(1);
				player->armour = 0;
				// Adding nothing makes the armour gauge blink.
				player->addArmour(0);
			}
		}
	}
	// Killed while arrested pays the hospital too.
	if (killed && !startingUp)
		gHospitalFeeTimer = kFeeTimerMs;
	if (MiniMap* map = CHudManager::currentMiniMap())
		map->setReferenceObject(player != nullptr ? player->getCharacter() : nullptr);
	if (player != nullptr)
		player->respawn();
	if (GameObjectManager* objects = GameObjectManager::getInstance())
	{
		LevelObject* object = objects->getFirstObject(kActiveList);
		while (object != nullptr)
		{
			// removeObject returns the object to go on with, so getNext is not called on one that
			// has just been removed.
			if ((object->getFlags() & LevelObject::kFlagEnableMark) != 0)
				object = objects->removeObject(object);
			else
				object = GameObjectManager::getNext(object);
		}
	}
}

void GSFailure::placeCamera()
{
	// 10.
	CameraManager* camera = CameraManager::getInstance();
	const Player* player = Player::currentPlayer;
	if (camera == nullptr || player == nullptr)
		return;
	LevelObject* seat = player->getVehicle();
	// A vehicle view needs both the seated state and a vehicle; otherwise mode 0 follows the
	// character.
	if (player->isSeated() && seat != nullptr)
		camera->setMode(isObjectInSetA(seat) ? 2 : 1, seat, 0.0f, 0);
	else
		camera->setMode(0, player->getCharacter(), 0.0f, 0);
}

void GSFailure::RenderOverlay(StateMachine& machine)
{
	const float dt = static_cast<float>(machine.GetDeltaTime());
	// 1.
	if (spritePlayer != nullptr && !animationMissing)
		spritePlayer->draw();
	// 2. The texts wait for the animation.
	if (!animationDone(dt))
		return;
	// 3, 4.
	int title = -1;
	int body = -1;
	titleAndBody(ScriptManager::getInstance()->getRestartFlags(), title, body);
	MenuManager& menus = MenuManager::getInstance();
	// Written again on each frame once the animation is done. An id of -1 leaves a slot without
	// text, so the wait text stays off until timeLeft is negative.
	menus.setHudTextId(kTitleSlot, title);
	menus.setHudTextId(kBodySlot, body);
	menus.setHudTextId(kWaitSlot, waitTextFor(timeLeft));
}

void GSFailure::Exit(StateMachine&)
{
	// A state removed before its update ended the exclusive sound gives it back here.
	SoundManager* sounds = SoundManager::getInstance();
	if (exclusiveHeld)
		sounds->endExclusive();
	exclusiveHeld = false;
	// 1.
	stopAllSlots(sounds, kFailureJingle, kJingleFadeMs);
	// The state does not keep which jingle Enter started, so both are stopped.
	stopAllSlots(sounds, kDeathJingle, kJingleFadeMs);
	// 2.
	MenuManager& menus = MenuManager::getInstance();
	menus.setHudTextId(kTitleSlot, -1);
	menus.setHudTextId(kBodySlot, -1);
	menus.setHudTextId(kWaitSlot, -1);
	releaseSpritePlayer();
	// 3.
	CHudManager* hud = CHudManager::getInstance();
	if (hud != nullptr)
		hud->refreshLayout();
	ScriptManager* scripts = ScriptManager::getInstance();
	scripts->resumeScripts();
	if (CControlManager* controls = CControlManager::running())
		controls->disable();
	if (Player::currentPlayer != nullptr)
		Player::currentPlayer->stop();
	// 4. The checkpoint button, and its tutorial the first time.
	if (Persistence::hasCheckpoint() && !scripts->isScriptInChapterStartup(scripts->getMissionScript()))
	{
		// On foot and at the wheel alike: a failure in a car restarts from the car.
		if (hud != nullptr)
			hud->showWidget124();
		if (!Persistence::getFlag(Persistence::ESF_TSAV))
		{
			menus.setTutorialTexts(kCheckpointTitle, kCheckpointBody);
			menus.openTutorial();
			if (hud != nullptr)
				hud->showWidgetGroup(kCheckpointGroup);
			Persistence::setFlag(Persistence::ESF_TSAV, true);
		}
	}
	// 5, 6.
	GS3DStuff::StartBlackout();
	// The vehicle belongs to the world, so the pointer is dropped and not deleted.
	vehicle = nullptr;
}
