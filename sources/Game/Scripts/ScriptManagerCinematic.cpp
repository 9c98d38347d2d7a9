/*
 * Runs the cut-scene side of the story scripts: bars, skip button, vehicle-name banner, talking
 * characters, and the tutorials and achievement pop-up that wait for a scene to end.
 * updateCinematicSteps moves a scene from mode 1 to 2 and from 3 to 0 as the bars finish, while
 * setCinematicMode does the work of each change. Mode 1 takes away input, HUD and wanted points,
 * mode 3 gives the points back and mode 0 the rest, so a scene has to leave through 3 and then 0.
 * The sprite objects come from initHud and go in releaseHud; the mode steps also run without them.
 */
#include "Game/Scripts/ScriptManager.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include <boost/intrusive_ptr.hpp>

#include "Core/Application.h"
#include "Core/ScreenSize.h"
#include "Data/ASprite/ASprite.h"
#include "Data/ASprite/SpriteAnimPlayer.h"
#include "Game/Achievements/Achievements.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/ToggleButton.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/Characters/Character.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/SceneNodeManager.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/IDevice.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/video/CImage.h"
#include "lumora/video/IVideoDriver.h"

namespace
{
constexpr const char* kCinematicSheet = "./cinematics_hud.bsprite";
// Serves both as the sheet frame of the button and as the id its events carry, so it goes twice to
// TouchButton and is compared again in onButtonEvent.
constexpr int kSkipButtonId = 23;
constexpr int kSkipTextSlot = 3;
constexpr int kCarNameSlot = 0;
constexpr int kLoadingSlot = 22;
// The objective, new-objective and completion messages.
constexpr int kFirstHudMessageSlot = 9;
constexpr int kLastHudMessageSlot = 11;
constexpr int kSkipText = 4141;
constexpr int kLoadingText = 24576;
constexpr int kSkipSound = 96;
constexpr int kBannerAnim = 25;
constexpr int kTalkStopAnim = 91;
// Without the sheet's frame the button sits where the sample sheet puts it (design units).
constexpr SHudRect kSkipDesignRect = {390.0f, 10.0f, 470.0f, 50.0f};

boost::intrusive_ptr<lumora::video::CImage> gScreenShot;
int gScreenShotHandle = 0;
// Holds a popped record until its pop-up time ends, so that a scene cutting the pop-up short can
// put the same record back in the queue.
AchievementRecord* gPendingAchievement = nullptr;

// The manager is no listener itself: this forwards the skip button's events.
class CSkipListener : public IEventListener
{
public:
	bool handleEvent(const GameEvent& event, EventDispatcher&) override
	{
		// The type check is what makes the cast below valid. Button events of any id pass through
		// and are answered with true; onButtonEvent picks out the skip button.
		if (event.getType() != EVENT_BUTTON)
			return false;
		const ButtonEvent& button = static_cast<const ButtonEvent&>(event);
		if (ScriptManager* scripts = ScriptManager::getInstance())
			scripts->onButtonEvent(button.action, button.buttonId);
		return true;
	}
};

// One object with static lifetime, so the dispatcher's pointer stays valid while HUDs come and go.
// initHud adds it and releaseHud takes it out.
CSkipListener gSkipListener;

// Every player here is made as this, so it is deleted as what it is.
class CCinePlayer final : public SpriteAnimPlayer
{
};

MissionManager* cineMissions()
{
	StoryManager* story = StoryManager::getInstance();
	return story != nullptr ? &story->getMissionManager() : nullptr;
}

Character* cinePlayerCharacter()
{
	Player* player = Player::currentPlayer;
	return player != nullptr ? dynamic_cast<Character*>(player->getCharacter()) : nullptr;
}

void cinePlaySound(int id)
{
	if (SoundManager* sounds = SoundManager::peekInstance())
		sounds->play(id);
}

// A missing sheet or animation counts as finished so the bars never hold a cinematic.
bool cineBarsFinished(const SpriteAnimPlayer* bars, int dtMs)
{
	// The tests run from left to right and guard getAnimDuration: after setAnim(-1) the number
	// would be out of range. A duration of 0 or 1 counts as finished too. The banner uses the same
	// test.
	if (bars == nullptr || bars->getSprite() == nullptr || bars->getAnim() < 0 ||
		bars->getAnim() >= bars->getSprite()->getAnimationCount() || bars->getSprite()->getAnimDuration(bars->getAnim()) <= 1)
		return true;
	return bars->isFinished(static_cast<float>(dtMs));
}

// Layer 6 carries the talk animations, layer 7 the stop.
constexpr int kTalkLayer = 6;
constexpr int kTalkStopLayer = 7;
constexpr int kTalkBlendMs = 300;
// Despite its name this is passed to setProperty as a property number; no event is sent with it.
constexpr int kAimingEvent = 68;
constexpr int kWeaponTutorialGroup = 6;

void cinePlayTalk(Character* character, int anim, int layer, int blendMs)
{
	if (character != nullptr)
		character->playAnimation(anim, 1.0f, 0, layer, blendMs);
}

// Whether the talk animation is over on the layer it plays on; one that no layer plays is over.
bool cineTalkFinished(const Character& character, int anim)
{
	const CharacterAnimation& animation = character.animation;
	// The upper layer is asked first. An animation found on neither layer, for example because
	// another one replaced it, counts as over, so updateTalkAnimations picks a new one and the
	// talk goes on after an interruption.
	if (animation.isPlayingUpper(anim))
		return animation.isUpperLayerDone();
	if (animation.isPlaying(anim))
		return animation.isBaseLayerDone();
	return true;
}

// The player sits in a vehicle with the HUD's radio toggle on.
bool cineRadioOn()
{
	const Player* player = Player::currentPlayer;
	const CHudManager* hud = CHudManager::getInstance();
	const ToggleButton* toggle = hud != nullptr ? hud->getRadioToggle() : nullptr;
	return player != nullptr && player->getCurrentVehicle() != nullptr && player->isSeated() && toggle != nullptr &&
		toggle->isOn();
}

// A burning character's fire goes out of the scene; the node goes back to its pool.
void cineReleaseEffectNode(Character& character)
{
	// Once the node went back to its pool a further call ends here, which lets setCinematicMode
	// handle the player's character again after the walk over the object list.
	if (character.fireEffectNode == nullptr)
		return;
	character.fireEffectNode->setVisible(false);
	if (Character::fireEffectsEnabled && character.fireResource >= 0)
	{
		SceneNodeManager* nodes = SceneNodeManager::getInstance();
		if (nodes != nullptr && nodes->releaseNode(character.fireResource, character.fireEffectNode))
			character.fireEffectNode = nullptr;
		character.fireResource = -1;
	}
}

int cineNextTalkAnim(int base, int range)
{
	// A range of 0 would divide by zero in the modulo below; such a talk repeats its base
	// animation.
	if (range <= 0)
		return base;
	// Only the third draw is used, but all three advance the shared rand sequence. With base 40
	// and range 3, a draw of 11 gives 40 + 11 % 3 = 42. Results stay within 40 to 42, and the same
	// one can come twice running.
	int r = 0;
	for (int i = 0; i < 3; ++i)
		r = std::rand();
	return base + r % range;
}
} // namespace

void ScriptManager::initHud()
{
	// Drops the objects and the listener of an earlier call, so initHud can be called again
	// without leaking them.
	releaseHud();
	bannerPlayer = new (std::nothrow) CCinePlayer();
	if (bannerPlayer != nullptr)
	{
		const CHudManager* hud = CHudManager::getInstance();
		// The banner draws from the HUD's own sheet, which releaseHud does not delete. If the HUD
		// does not exist yet the player has no sprite, and drawCinematicHud leaves it out.
		bannerPlayer->setSprite(hud != nullptr ? hud->getSheet() : nullptr);
		bannerPlayer->setPosition(0.0f, 0.0f, 0.0f);
	}
	cinematicSprite = new (std::nothrow) ASprite(kCinematicSheet);
	if (cinematicSprite != nullptr)
	{
		cinematicSprite->postLoad(0, 0);
		// The sprite object is kept even without data, which is why the drawing code tests hasData
		// as well as the pointer.
		if (!cinematicSprite->hasData())
			lumora::os::Printer::logf(lumora::ELL_WARNING, "scripts: %s is missing; the bars finish at once", kCinematicSheet);
	}
	barsPlayer = new (std::nothrow) CCinePlayer();
	if (barsPlayer != nullptr)
	{
		barsPlayer->setSprite(cinematicSprite);
		barsPlayer->setPosition(0.0f, 0.0f, 0.0f);
	}
	skipButton = new (std::nothrow) TouchButton(cinematicSprite, kSkipButtonId, kSkipButtonId, false);
	if (skipButton != nullptr)
	{
		// Only the answer of placeOf counts here; the rectangle it fills is not used. False means
		// the sheet has no frame for the button.
		SHudRect place;
		if (cinematicSprite == nullptr || !HudElement::placeOf(cinematicSprite, kSkipButtonId, false, place))
			skipButton->setRect(kSkipDesignRect);
		skipButton->hide();
	}
	skipButtonShown = false;
	if (EventDispatcher* dispatcher = EventDispatcher::getInstance())
		dispatcher->addListener(EVENT_BUTTON, &gSkipListener);
}

void ScriptManager::releaseHud()
{
	// If either object exists, initHud has run and added the listener.
	if (skipButton != nullptr || barsPlayer != nullptr)
		if (EventDispatcher* dispatcher = EventDispatcher::getInstance())
			dispatcher->removeListener(EVENT_BUTTON, &gSkipListener);
	// The button and the bars player were both given cinematicSprite, so they are deleted before
	// it.
	delete skipButton;
	skipButton = nullptr;
	// The cast has to match the class initHud creates; a player of another class stored in these
	// fields would make the delete undefined.
	delete static_cast<CCinePlayer*>(barsPlayer);
	barsPlayer = nullptr;
	delete static_cast<CCinePlayer*>(bannerPlayer);
	bannerPlayer = nullptr;
	delete cinematicSprite;
	cinematicSprite = nullptr;
	for (STalkSlot& slot : talkSlots)
		slot = STalkSlot();
	// skipsBegun is left alone, since it counts over the manager's life and not over one HUD.
	skipCount = 0;
	skipping = false;
	bannerTime = achievementPopupTime = 0;
	barsInAnim = 0;
	barsOutAnim = 1;
}

bool ScriptManager::checkScreenTapped()
{
	// Combines a tap already noted by updateCinematicSteps with a touch that has just started
	// anywhere on the screen. The flag and the touches are both cleared, so one tap is answered
	// once, and code that needs the touches has to read them before this call.
	MultiTouchHandler* touch = MultiTouchHandler::GetInstance();
	if (touch != nullptr)
	{
		int w = 0;
		int h = 0;
		screenSizeOrDesign(w, h);
		if (touch->FindTouchStartedInRect(lumora::core::rect<float>(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h))) >= 0)
			screenTapped = true;
		touch->ResetAllTouches();
	}
	const bool tapped = screenTapped;
	screenTapped = false;
	return tapped;
}

void ScriptManager::setCinematicMode(int mode)
{
	// Repeating the current mode must do nothing: a second pass through mode 1 would call
	// storePoints after the points were cleared.
	if (mode == cinematicMode)
		return;
	CHudManager* hud = CHudManager::getInstance();
	MenuManager& menus = MenuManager::getInstance();
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	Character* character = cinePlayerCharacter();
	if (mode == 1)
	{
		// A tap made before the scene must not count as a tap inside it.
		screenTapped = false;
		if (hud != nullptr)
			hud->hideAll();
		showSkipButton();
		menus.setHudTextId(kSkipTextSlot, kSkipText);
		Player* player = Player::currentPlayer;
		if (player != nullptr)
			player->setLockedTarget(nullptr);
		if (character != nullptr)
		{
			character->ensureIdleAnimation();
			character->setProperty(kAimingEvent, 0);
		}
		// The player's action reset: the target released, the weapon action ended.
		if (player != nullptr)
			player->stopAttackAndResetFireTime();
		if (hud != nullptr)
			hud->disableTouchZone();
		if (CameraManager* camera = CameraManager::getInstance())
			camera->setRoll(0.0f);
		if (CControlManager* controls = CControlManager::running())
			controls->lockInput();
		if (wanted != nullptr)
		{
			// The points are stored before clear removes them. Mode 3 is the counterpart with
			// unlock and restorePoints.
			wanted->storePoints();
			wanted->clear();
			wanted->lock(0);
		}
		// The ambient traffic, pedestrians and pickups go while the scene plays.
		for (int group : {3, 4, 5, 6, 8, 11})
			GS3DStuff::RemoveObjectsOfGroup(group);
		if (GameObjectManager* objects = GameObjectManager::getInstance())
			for (LevelObject* object = objects->getFirstObject(0); object != nullptr; object = GameObjectManager::getNext(object))
				if (LevelObject::isCharacterCategory(object->getCategory()))
					if (Character* listed = dynamic_cast<Character*>(object))
						cineReleaseEffectNode(*listed);
		if (character != nullptr)
			cineReleaseEffectNode(*character);
		menus.popToTutorialNoAnimation();
	}
	else if (mode == 3)
	{
		hideSkipButton();
		menus.setHudTextId(kSkipTextSlot, -1);
		// Settles a skip. With skipCount 1 the mission gets an update of 0 ms while skipRequested
		// is still true, then the count drops to 0 and skipRequested turns false. With a higher
		// count the mission update is left out and skipRequested stays set.
		if (skipping)
		{
			if (skipCount > 0)
			{
				if (skipCount == 1)
					if (MissionManager* missions = cineMissions())
						missions->update(0);
				--skipCount;
			}
			skipping = false;
			skipRequested = skipCount > 0;
		}
		if (wanted != nullptr)
		{
			wanted->unlock();
			wanted->restorePoints();
		}
		// The page the cinematic covered comes back over it.
		if (menus.isTutorialOpen())
			menus.openTutorial();
	}
	else if (mode == 0)
	{
		// Input and touch zone stayed off through mode 3; they return here, once the bars are
		// gone.
		if (hud != nullptr)
		{
			hud->refreshLayout();
			hud->enableTouchZone();
		}
		// An action the scene left pending does not go off once play is back.
		if (character != nullptr)
			character->queueReaction(-1);
		if (CControlManager* controls = CControlManager::running())
			controls->unlockInput();
		StoryManager* story = StoryManager::getInstance();
		MissionManager* missions = cineMissions();
		// The controls tutorial waits for the end of a scene after at least one failed mission,
		// and opens only while the main player is the current one.
		if (story != nullptr && story->areTutorialsOn() && missions != nullptr && missions->getFailCount() >= 1 &&
			!controlsTutorialShown && Player::currentPlayer != nullptr && Player::currentPlayer == Player::mainPlayer)
		{
			controlsTutorialShown = true;
			menus.setTutorialTexts(12437, 12438);
			if (menus.getMenuDepth() > 0)
				menus.closeAllMenus(true);
			menus.openTutorial();
		}
	}
	// Stored last, so the calls above, the mission update included, still see the old mode through
	// isInCinematic. Mode 2 has no branch and is just stored here.
	cinematicMode = mode;
}

void ScriptManager::skipCinematic()
{
	// Works in mode 2 only, so a press while the bars move does nothing, and a second press cannot
	// count twice before mode 3 has settled the first.
	if (skipping || cinematicMode != 2)
		return;
	cinePlaySound(kSkipSound);
	hideSkipButton();
	MenuManager::getInstance().setHudTextId(kSkipTextSlot, -1);
	fadeValues[0] = fadeValues[1] = -999;
	const int outfit = Player::currentPlayer != nullptr ? Player::currentPlayer->getOutfit() : -1;
	// Scripts of another outfit, and those not running or not skippable, keep their place. Without
	// a current player the outfit is -1 and only scripts with that owner match.
	for (Script* script : bankScripts[Script::kStoryBank])
		if (script != nullptr && script->getState() == ESS_RUNNING && script->isSkippable() && script->getOwnerOutfit() == outfit)
			script->skipBackTo(88);
	// Counters and flags are set before the mission update below, so that it already runs with
	// skipRequested true. skipCount goes down again in mode 3, skipsBegun does not.
	++skipCount;
	++skipsBegun;
	skipping = true;
	skipRequested = true;
	if (MissionManager* missions = cineMissions())
		missions->update(0);
	GS3DStuff::StartBlackout();
}

void ScriptManager::onButtonEvent(int action, int buttonId)
{
	if (buttonId != kSkipButtonId || action != BUTTON_RELEASED)
		return;
	skipCinematic();
	// Cleared even when the skip was refused, so that releasing the button does not also pass for
	// a tap on the scene.
	screenTapped = false;
}

void ScriptManager::updateCinematicSteps(int dtMs)
{
	MenuManager& menus = MenuManager::getInstance();
	// Step 5: the banner.
	if (bannerPlayer != nullptr && bannerPlayer->getAnim() >= 0)
	{
		// From 3000 with updates of 1000 ms this goes 2000, 1000, 0, and the third update takes
		// the banner down. A scene or a visible fade ends it earlier; a fade alpha of -999 or 0
		// does not.
		bannerTime -= dtMs;
		if (bannerTime < 1 || isInCinematic() || fadeValues[1] > 0)
		{
			menus.setHudTextId(kCarNameSlot, -1);
			bannerTime = 0;
			bannerPlayer->setAnim(-1);
		}
		else if (!cineBarsFinished(bannerPlayer, dtMs))
			bannerPlayer->advance(static_cast<float>(dtMs));
	}
	// Step 6: the cinematic input; a touch on the skip button is no screen tap.
	MultiTouchHandler* touch = MultiTouchHandler::GetInstance();
	// Over the main menu the cut-scene's input waits.
	const bool cinematicInput = isInCinematic() && !gMainMenuOpen;
	if (cinematicInput)
		updateTalkAnimations();
	if (cinematicInput && touch != nullptr)
	{
		// The button is updated before ResetAllTouches below wipes the touches.
		if (skipButton != nullptr)
			skipButton->update(dtMs);
		int w = 0;
		int h = 0;
		screenSizeOrDesign(w, h);
		// Design units are 480 by 320. On a 960 by 640 screen both factors are 2, and the fallback
		// rectangle 390, 10, 470, 50 becomes 780, 20, 940, 100.
		const float sx = static_cast<float>(w) / 480.0f;
		const float sy = static_cast<float>(h) / 320.0f;
		const SHudRect r = skipButton != nullptr ? skipButton->getDesignRect() : kSkipDesignRect;
		const lumora::core::rect<float> scaled(r.left * sx, r.top * sy, r.right * sx, r.bottom * sy);
		if (touch->FindTouchInRect(scaled) == -1)
		{
			// Assigned and not or-ed: a tap nobody consumed lasts until the next update that gets
			// here. While a finger is on the skip button, flag and touches stay as they are.
			screenTapped = touch->FindTouchStartedInRect(
							   lumora::core::rect<float>(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h))) >= 0;
			touch->ResetAllTouches();
		}
	}
	// Step 7: the mode.
	bool finished = cineBarsFinished(barsPlayer, dtMs);
	switch (cinematicMode)
	{
	case 1:
	{
		const CHudManager* hud = CHudManager::getInstance();
		const int layout = hud != nullptr ? hud->getCurrentLayoutIndex() : -1;
		if (layout == EHL_TARGETING || layout == EHL_CAMERA_TARGETING)
			if (CControlManager* controls = CControlManager::running())
				controls->switchToOnFoot(cinematicSwitchValue, true);
		if (barsPlayer != nullptr)
			barsPlayer->setAnimLoop(barsInAnim, 0);
		finished = cineBarsFinished(barsPlayer, dtMs);
		if (finished)
			setCinematicMode(2);
		if (cineRadioOn())
			if (SoundManager* sounds = SoundManager::peekInstance())
				sounds->stopRadio();
		break;
	}
	case 2:
		// setBarsInAnim can change the number in mid-scene; the bars follow it here.
		if (barsPlayer != nullptr && barsPlayer->getAnim() != barsInAnim)
			barsPlayer->setAnimLoop(barsInAnim, 0);
		break;
	case 3:
		if (barsPlayer != nullptr)
			barsPlayer->setAnimLoop(barsOutAnim, 0);
		finished = cineBarsFinished(barsPlayer, dtMs);
		if (finished)
		{
			// Talking goes on while the bars leave. Only now is each used slot stopped and
			// emptied, so no character keeps talking into gameplay.
			setCinematicMode(0);
			for (STalkSlot& slot : talkSlots)
				if (slot.character != nullptr)
				{
					cinePlayTalk(slot.character, kTalkStopAnim, kTalkStopLayer, 0);
					slot = STalkSlot();
				}
			if (cineRadioOn())
				if (SoundManager* sounds = SoundManager::peekInstance())
					sounds->startRadio(-1);
		}
		break;
	default:
		break;
	}
	// Uses the answer from before any mode change, so bars that have just finished are not
	// advanced in this update.
	if (!finished && barsPlayer != nullptr)
		barsPlayer->advance(static_cast<float>(dtMs));
}

void ScriptManager::updateCinematicLateSteps(int dtMs)
{
	MenuManager& menus = MenuManager::getInstance();
	// Step 11: the achievement pop-up, put back in front when a cinematic cuts it.
	if (Achievements::hasPending() && !isInCinematic() && achievementPopupTime < 1)
	{
		gPendingAchievement = Achievements::popPending();
		if (gPendingAchievement != nullptr)
		{
			// The "Achievement" state shows widget 10 and plays the pop-up's sound itself.
			menus.setupAchievementPopup(*gPendingAchievement);
			menus.pushMenu("Achievement", true);
			// The countdown below already runs in this update: with 16 ms the pop-up keeps 4984.
			achievementPopupTime = 5000;
		}
	}
	if (achievementPopupTime > 0)
	{
		achievementPopupTime -= dtMs;
		if (achievementPopupTime < 1 || isInCinematic())
		{
			// The state leaves by itself when its time is up or a cinematic starts.
			achievementPopupTime = 0;
			// The record goes to the front of the queue, so it is the next one popped once the
			// scene is over.
			if (isInCinematic() && gPendingAchievement != nullptr)
				Achievements::pushPendingFront(gPendingAchievement);
			gPendingAchievement = nullptr;
		}
	}
	// Step 12: the weapon tutorial, once, when the first real weapon is in the inventory.
	StoryManager* story = StoryManager::getInstance();
	MissionManager* missions = cineMissions();
	Player* player = Player::currentPlayer;
	// A failed condition only postpones the tutorial, because weaponTutorialShown is set at the
	// very end. It must not cover a menu, a scene or the vehicle banner.
	if (weaponTutorialShown || story == nullptr || !story->areTutorialsOn() || menus.getMenuDepth() > 0 || isInCinematic() ||
		bannerTime >= 1 || player == nullptr || missions == nullptr ||
		(missions->getState() != EMS_IDLE && missions->getState() != EMS_RUNNING))
		return;
	CHudManager* hud = CHudManager::getInstance();
	// An active message in slots 9 to 11 holds the tutorial back until a later update.
	if (hud != nullptr)
		for (int slot = kFirstHudMessageSlot; slot <= kLastHudMessageSlot; ++slot)
			if (const Message* message = hud->getMessage(slot))
				if (message->isActive())
					return;
	if (!WeaponManager::hasWeapons(player->getAmmoStore()))
		return;
	menus.setTutorialTexts(12427, 12428);
	menus.openTutorial();
	if (hud != nullptr)
		hud->showWidgetGroup(kWeaponTutorialGroup);
	weaponTutorialShown = true;
}

void ScriptManager::showCinemaLoadingText()
{
	if (gMainMenuOpen)
		return;
	MenuManager::getInstance().setHudTextId(kLoadingSlot, kLoadingText);
}

void ScriptManager::hideCinemaLoadingText()
{
	MenuManager::getInstance().setHudTextId(kLoadingSlot, -1);
}

void ScriptManager::showVehicleName(LevelObject* vehicle)
{
	// A null vehicle, or a call during a scene, takes down a banner that is up.
	if (vehicle != nullptr && !isInCinematic())
	{
		if (bannerPlayer != nullptr)
			bannerPlayer->setAnim(kBannerAnim);
		bannerTime = 3000;
		return;
	}
	if (bannerPlayer != nullptr)
		bannerPlayer->setAnim(-1);
	MenuManager::getInstance().setHudTextId(kCarNameSlot, -1);
	bannerTime = 0;
}

void ScriptManager::startTalkAnimation(Character* character, int baseAnim, int animRange)
{
	STalkSlot* free = nullptr;
	// The slot is looked for before the character's old one is released. With all eight taken the
	// request is dropped, and a character already talking keeps its present range.
	for (STalkSlot& slot : talkSlots)
		if (slot.character == nullptr)
		{
			free = &slot;
			break;
		}
	if (free == nullptr || character == nullptr)
		return;
	// Keeps a character to one slot: if it talks in slot 0 and slot 1 is free, slot 0 is emptied
	// and the new talk runs in slot 1.
	stopTalkAnimation(character);
	free->character = character;
	free->baseAnim = baseAnim;
	free->animRange = animRange;
	free->currentAnim = cineNextTalkAnim(baseAnim, animRange);
	cinePlayTalk(character, free->currentAnim, kTalkLayer, kTalkBlendMs);
}

void ScriptManager::updateTalkAnimations()
{
	for (STalkSlot& slot : talkSlots)
		if (slot.character != nullptr && cineTalkFinished(*slot.character, slot.currentAnim))
		{
			slot.currentAnim = cineNextTalkAnim(slot.baseAnim, slot.animRange);
			cinePlayTalk(slot.character, slot.currentAnim, kTalkLayer, kTalkBlendMs);
		}
}

void ScriptManager::forgetTalker(const LevelObject* object)
{
	if (object == nullptr)
		return;
	// Slots hold plain pointers that updateTalkAnimations dereferences, so this has to run before
	// the object is destroyed. Unlike stopTalkAnimation it does not touch the character.
	for (STalkSlot& slot : talkSlots)
		if (slot.character != nullptr && static_cast<const LevelObject*>(slot.character) == object)
			slot = STalkSlot();
}

void ScriptManager::drawCinematicHud()
{
	// The order of drawing puts the banner over the bars and the skip button on top.
	if (isInCinematic() && barsPlayer != nullptr && barsPlayer->getSprite() != nullptr && barsPlayer->getSprite()->hasData())
		barsPlayer->draw();
	if (bannerPlayer != nullptr && bannerPlayer->getAnim() >= 0 && bannerPlayer->getSprite() != nullptr &&
		bannerPlayer->getSprite()->hasData())
		bannerPlayer->draw();
	if (skipButtonShown && skipButton != nullptr && cinematicSprite != nullptr && cinematicSprite->hasData())
		skipButton->draw();
}

void ScriptManager::stopTalkAnimation(Character* character)
{
	for (STalkSlot& slot : talkSlots)
		if (slot.character != nullptr && slot.character == character)
		{
			cinePlayTalk(character, kTalkStopAnim, kTalkStopLayer, 0);
			slot = STalkSlot();
			// One match is enough, since startTalkAnimation gives a character no second slot.
			return;
		}
}

void ScriptManager::showSkipButton()
{
	// The flag is kept apart from the button, so the state is right even when no button could be
	// made.
	skipButtonShown = true;
	if (skipButton != nullptr)
		skipButton->show();
}

void ScriptManager::hideSkipButton()
{
	skipButtonShown = false;
	if (skipButton != nullptr)
		skipButton->hide();
}

int ScriptManager::captureScreen()
{
	const Application* app = Application::GetInstance();
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	lumora::video::IVideoDriver* driver = device != nullptr ? device->getVideoDriver() : nullptr;
	// The assignment releases the previous picture even when no new one comes.
	gScreenShot = driver != nullptr ? driver->createScreenShot() : nullptr;
	if (!gScreenShot)
		return 0;
	// The number goes up by one per successful capture, so it tells captures apart; only the
	// latest picture is still held.
	return ++gScreenShotHandle;
}

void ScriptManager::setAchievementPopupTime(int timeMs)
{
	// A value of 1 makes the next update of at least 1 ms run the countdown out and drop the held
	// record.
	achievementPopupTime = timeMs;
}
