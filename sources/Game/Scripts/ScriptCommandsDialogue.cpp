/*
 * Carries out the script commands for spoken lines, sounds, music, tutorials and a few HUD and
 * world effects. DialogCommand has the one poll here that can hold the script: enter shows the
 * text and starts the voice and talk animation, then poll counts the timers down until the line is
 * over or the screen is tapped. The voice's end arrives through a static callback without
 * arguments, so enter registers the line with ScriptManager as the current dialog and the callback
 * finds it there. The voice must therefore be detached before the line goes away.
 */
#include "Game/Scripts/ScriptCommandsDialogue.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "Core/GameText.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GSBlockingTutorial.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/Explosion.h"
#include "IO/Audio/SoundEmitter.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"
#include "lumora/os/Printer.h"

namespace scriptdialogue
{
constexpr int kExplosionKind = 1;
constexpr int kExplosionSound = 286;
constexpr int kNameSlot = 20;
constexpr int kTallNameSlot = 21;
constexpr int kScreenHeight = 320;
constexpr int kMsPerTextByte = 50;
constexpr int kTalkLayer = 7;
constexpr int kTalkBlendMs = 300;
constexpr int kBarsIn = 0;
constexpr int kBarsOut = 1;
constexpr int kTallBarsIn = 6;
constexpr int kTallBarsOut = 7;
constexpr float kMusicStopFadeMs = 1000.0f;
constexpr float kJingleStopFadeMs = 500.0f;
//! The character's state bit that keeps it out of the talking animations.
constexpr std::uint32_t kNoTalkFlag = 0x1;

// The sound manager is the one the game made at start; a command never makes one.
void playOnce(int id)
{
	if (SoundManager* sounds = SoundManager::peekInstance())
		sounds->play(id);
}

int playManaged(int id, bool loop, bool interruptible, SoundManager::DoneCallback onDone)
{
	SoundManager* sounds = SoundManager::peekInstance();
	return sounds != nullptr ? sounds->playSound(id, nullptr, loop, 1.0f, 0, interruptible, 1.0f, onDone) : -1;
}

void stop(int id, int slot, float fadeMs)
{
	if (SoundManager* sounds = SoundManager::peekInstance())
		sounds->stopSound(id, slot, fadeMs);
}

//! The music-playback flag is up while the play is asked for, so the play counts as music.
void startMusic(int id, bool loop)
{
	SoundManager* sounds = SoundManager::peekInstance();
	if (sounds != nullptr)
		sounds->musicPlayback = 1;
	playManaged(id, loop, true, nullptr);
	// Lowered again at once, whether or not the play worked, so that later sounds are not counted
	// as music.
	if (sounds != nullptr)
		sounds->musicPlayback = 0;
}

bool tutorialsOn()
{
	StoryManager* story = StoryManager::peekInstance();
	return story != nullptr && story->areTutorialsOn();
}

//! Neither talking animation plays on a speaker that is seated or holds its own pose.
bool canTalk(const Character& speaker)
{
	return (speaker.flags & kNoTalkFlag) == 0 && !speaker.isSeatedInVehicle();
}

// A count of 0 plays the animation directly on the speaker; any other count is handed to
// ScriptManager, and without a manager nothing plays.
void playTalk(Character& speaker, int id, int count)
{
	ScriptManager* manager = ScriptManager::getInstance();
	if (count == 0)
		speaker.playAnimation(id, 1.0f, 0, kTalkLayer, kTalkBlendMs, nullptr);
	else if (manager != nullptr)
		manager->startTalkAnimation(&speaker, id, count);
}

void hideNames(MenuManager& menus)
{
	menus.setHudTextId(kNameSlot, -1);
	menus.setHudTextId(kTallNameSlot, -1);
}
} // namespace scriptdialogue

void SetHudWidgetVisibleCommand::enter()
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setScriptWidgetVisible(m_field1);
}

void ExplodeAtObjectCommand::enter()
{
	using namespace scriptdialogue;
	LevelObject* target = object(m_field1);
	if (target == nullptr)
	{
		missing("object", m_field1.text);
		return;
	}
	const lumora::core::vector3df at = target->getPosition();
	// A NaN or infinite coordinate stops the command before the explosion is spawned or its sound
	// plays.
	if (!std::isfinite(at.X) || !std::isfinite(at.Y) || !std::isfinite(at.Z))
	{
		if (firstMiss())
			lumora::os::Printer::logf(lumora::ELL_WARNING, "script opcode %d: \"%s\" has no finite position", kOpcode,
									  m_field1.text != nullptr ? m_field1.text : "");
		return;
	}
	Explosion::spawn(kExplosionKind, at);
	playOnce(kExplosionSound);
}

bool HighlightHudWidgetsCommand::poll(int)
{
	if (!scriptdialogue::tutorialsOn())
		return true;
	if (CHudManager* hud = CHudManager::getInstance())
		hud->showWidgetGroup(m_field1);
	return true;
}

void PlayObjectSoundCommand::enter()
{
	LevelObject* source = object(m_field2);
	if (source == nullptr)
	{
		missing("object", m_field2.text);
		return;
	}
	source->playSoundEffect(m_field1);
}

void PlayVoiceCommand::enter()
{
	LevelObject* source = object(m_field2);
	if (source == nullptr)
	{
		missing("object", m_field2.text);
		return;
	}
	// A character's voice goes through its cooldown; any other object just plays the sound effect.
	if (Character* speaker = scriptactor::asCharacter(source))
		speaker->playVoiceWithCooldown(m_field1);
	else
		source->playSoundEffect(m_field1);
}

// Starts the music and finishes in the same poll; the script does not wait for the music to end.
bool PlayMusicCommand::poll(int)
{
	// Only 1 loops: the data has other non-zero values for a single play.
	scriptdialogue::startMusic(m_field2, m_field1 == 1);
	return true;
}

void PlayMusicCommand::abort()
{
	scriptdialogue::stop(m_field2, -1, scriptdialogue::kMusicStopFadeMs);
}

bool PlayJingleCommand::poll(int)
{
	scriptdialogue::startMusic(m_field1, false);
	return true;
}

void PlayJingleCommand::abort()
{
	scriptdialogue::stop(m_field1, -1, scriptdialogue::kJingleStopFadeMs);
}

bool StopMusicCommand::poll(int)
{
	scriptdialogue::stop(m_field1, -1, scriptdialogue::kMusicStopFadeMs);
	return true;
}

bool StopJingleCommand::poll(int)
{
	scriptdialogue::stop(m_field1, -1, scriptdialogue::kJingleStopFadeMs);
	return true;
}

void SetTimeOfDayCommand::enter()
{
	gDayNightCycle.setTime(m_field1, 0);
}

void CloseTutorialCommand::enter()
{
	MenuManager& menus = MenuManager::getInstance();
	if (menus.getMenuDepth() > 0)
		menus.popToTutorial();
}

void ShowBlockingTutorialCommand::enter()
{
	if (!scriptdialogue::tutorialsOn())
		return;
	MenuManager::getInstance().setTutorialTexts(m_field2, m_field1);
	StateMachine::GetInstance().PushState(new GSBlockingTutorial());
}

void ShowTutorialCommand::enter()
{
	if (!scriptdialogue::tutorialsOn())
		return;
	MenuManager& menus = MenuManager::getInstance();
	menus.setTutorialTexts(m_field2, m_field1);
	// A tutorial that is already the current menu is closed first, so the new one replaces it
	// instead of opening on top.
	if (menus.isCurrentState("Tutorial"))
		menus.closeAllMenus(true);
	menus.openTutorial();
}

// ---- opcode 93 ----

DialogCommand::~DialogCommand()
{
	// The emitter can outlive this object, so its callback is cleared here. The current dialog is
	// reset only if it is still this line, since a later line may have registered itself by then.
	detachVoice();
	ScriptManager* manager = ScriptManager::getInstance();
	if (manager != nullptr && manager->getCurrentDialog() == this)
		manager->setCurrentDialog(nullptr);
}

// Looked up by name on every call, so no character pointer is held between polls. A line without a
// speaker name gives null without a lookup.
Character* DialogCommand::speaker()
{
	if (m_field3.text == nullptr || m_field3.text[0] == '\0')
		return nullptr;
	return character(m_field3);
}

void DialogCommand::detachVoice()
{
	if (m_voiceSound < 0 || m_voiceSlot < 0)
		return;
	SoundManager* sounds = SoundManager::peekInstance();
	SoundEmitter* voice = sounds != nullptr ? sounds->getSlot(m_voiceSound, m_voiceSlot) : nullptr;
	if (voice != nullptr && voice->onDone == &DialogCommand::onVoiceFinished)
		voice->onDone = nullptr;
}

// Silences the voice and puts the line back to idle: timers, sound and slot at -1 and the voice
// marked done. enter relies on this to start clean, and a tap uses it to cut the line short.
void DialogCommand::endLine()
{
	// Detached first: asking whether the voice still plays may report its end at once.
	detachVoice();
	if (m_voiceDone == 0 && m_voiceSound >= 0 && m_voiceSlot >= 0)
	{
		SoundManager* sounds = SoundManager::peekInstance();
		if (sounds != nullptr && sounds->isSoundSlotPlaying(m_voiceSound, m_voiceSlot))
			scriptdialogue::stop(m_voiceSound, m_voiceSlot, 0.0f);
	}
	m_voiceSound = m_displayTimer = m_readTimer = m_voiceSlot = m_pauseTimer = -1;
	m_voiceDone = 1;
	scriptdialogue::hideNames(MenuManager::getInstance());
}

void DialogCommand::onVoiceFinished()
{
	ScriptManager* manager = ScriptManager::getInstance();
	DialogCommand* line = manager != nullptr ? manager->getCurrentDialog() : nullptr;
	if (line == nullptr || line->m_voiceDone != 0 || line->m_voiceSound < 0)
		return;
	// Another line's voice ending leaves this one waiting for its own.
	SoundManager* sounds = SoundManager::peekInstance();
	const SoundEmitter* voice = sounds != nullptr && line->m_voiceSlot >= 0
									? sounds->getSlot(line->m_voiceSound, line->m_voiceSlot)
									: nullptr;
	// A missing emitter counts as a finished voice; only one that exists and is still in another
	// state keeps the line waiting.
	if (voice != nullptr && voice->state != SoundEmitter::ESES_FINISHED)
		return;
	// The pause timer ran down from 0 since the start: a tenth of the voice's length, positive.
	line->m_pauseTimer = static_cast<std::int32_t>(-static_cast<double>(line->m_pauseTimer) * 0.1);
	// After a voice of 4000 ms the timer stood at -4000 and is now 400, so poll holds the text for
	// another 400 ms.
	line->m_voiceDone = 1;
}

void DialogCommand::enter()
{
	using namespace scriptdialogue;
	endLine();
	Character* who = speaker();
	const int nameId = who != nullptr ? who->getNameTextId() : -1;
	script->setSubject(who);
	ScriptManager* manager = ScriptManager::getInstance();
	// Registered before the voice is played further down, because the callback finds its line only
	// through the manager.
	if (manager != nullptr)
		manager->setCurrentDialog(this);

	MenuManager& menus = MenuManager::getInstance();
	int height = -1;
	menus.setHudTextId(MenuManager::kDialogSlot, m_field6, &height);
	int barsIn = kBarsIn;
	int barsOut = kBarsOut;
	m_nameSlot = kNameSlot;
	// A text too tall for the dialog field takes the tall bars and the other name slot. With a
	// field Y of 240, a height of 100 gives 320 - 100 = 220, below 240, so it is tall; a height of
	// 60 gives 260 and is not. A height left at -1 keeps the normal bars.
	if (height >= 0 && kScreenHeight - height < menus.getDialogFieldY())
	{
		barsIn = kTallBarsIn;
		barsOut = kTallBarsOut;
		m_nameSlot = kTallNameSlot;
	}
	if (manager != nullptr)
	{
		manager->setBarsInAnim(barsIn);
		manager->setBarsOutAnim(barsOut);
	}
	menus.setHudTextId(m_nameSlot, nameId);
	menus.showDialogArrow();

	m_displayTimer = m_field7;
	const char* text = gameText(m_field6);
	// Reading time grows with the text: 40 bytes give 2000 ms, and a missing text gives 0. strlen
	// counts bytes, so a character stored in several bytes adds more time.
	m_readTimer = kMsPerTextByte * static_cast<std::int32_t>(text != nullptr ? std::strlen(text) : 0);
	m_pauseTimer = 0;
	m_voiceSound = manager != nullptr ? manager->getDialogSound(m_field6) : -1;
	m_voiceDone = m_voiceSound < 0 ? 1 : 0;
	m_firstAnimationFixed = m_field5 == 0;
	m_firstAnimationDone = 0;

	if (who != nullptr)
	{
		if (manager != nullptr)
			manager->stopTalkAnimation(who);
		if (m_field4 != -1 && canTalk(*who))
			playTalk(*who, m_field4, m_field5);
	}
	if (m_voiceSound >= 0)
	{
		// The sound id and m_voiceDone are set before this call, because the callback reads both.
		m_voiceSlot = playManaged(m_voiceSound, false, false, &DialogCommand::onVoiceFinished);
		if (m_voiceSlot < 0)
		{
			// No callback will come: the line keeps its reading and display times only.
			lumora::os::Printer::logf(lumora::ELL_WARNING, "script opcode %d: voice %d of text %d did not play",
									  kOpcode, m_voiceSound, m_field6);
			m_voiceDone = 1;
		}
	}
	m_secondAnimationDone = 0;
}

void DialogCommand::startSecondAnimation(Character* who)
{
	using namespace scriptdialogue;
	// Takes effect at most once per line, since enter clears the mark and the end of this method
	// sets it. With a second animation of -1 the manager's running talk animation is still
	// stopped.
	if (who == nullptr || m_secondAnimationDone != 0 || !canTalk(*who))
		return;
	if (ScriptManager* manager = ScriptManager::getInstance())
		manager->stopTalkAnimation(who);
	if (m_field1 != -1)
		playTalk(*who, m_field1, m_field2);
	m_secondAnimationDone = 1;
}

bool DialogCommand::poll(int elapsedMs)
{
	using namespace scriptdialogue;
	m_pauseTimer -= elapsedMs;
	m_displayTimer -= elapsedMs;
	m_readTimer -= elapsedMs;
	ScriptManager* manager = ScriptManager::getInstance();
	// A tap counts only while the manager has it ready, and that flag is lowered after use so that
	// one tap does not also end the next line.
	const bool tapped = manager != nullptr && manager->isScreenTapped() && manager->getTapReady();
	if (tapped)
	{
		endLine();
		manager->setTapReady(false);
	}

	Character* who = speaker();
	if (who != nullptr)
	{
		const bool waitingForFirst = m_firstAnimationFixed && m_firstAnimationDone == 0;
		if (waitingForFirst && m_field4 >= 0)
		{
			const int anim = AnimationManager::getAnimation(who->animation.table, m_field4);
			if (anim >= 0)
			{
				AnimationManager* animations = AnimationManager::getInstance();
				const bool baseLayer = animations != nullptr && animations->isSecondaryKind(anim);
				m_firstAnimationDone =
					who->animation.isPlayingOnLayer(m_field4, baseLayer) && who->animation.isLayerDone(baseLayer) ? 1 : 0;
			}
		}
		if (waitingForFirst)
			startSecondAnimation(who);
	}

	// All four must hold. With no voice, a display time of 2000 ms and 60 bytes of text (3000 ms),
	// the line ends once 3000 ms have been polled; with a voice, it also waits for the voice and
	// its pause.
	const bool timedOut = m_voiceDone != 0 && m_pauseTimer < 1 && m_readTimer < 1 && m_displayTimer < 1;
	if (!timedOut && !tapped)
		return false;
	if (manager != nullptr)
	{
		// The normal bars are set again in case this line had chosen the tall ones.
		manager->setBarsInAnim(kBarsIn);
		manager->setBarsOutAnim(kBarsOut);
	}
	m_displayTimer = -1;
	MenuManager& menus = MenuManager::getInstance();
	menus.setHudTextId(MenuManager::kDialogSlot, -1);
	menus.hideDialogArrow();
	hideNames(menus);
	startSecondAnimation(who);
	detachVoice();
	return true;
}

// Clears the dialogue text at once; endLine has by then stopped the voice and hidden the names.
void DialogCommand::skip()
{
	endLine();
	MenuManager& menus = MenuManager::getInstance();
	menus.setHudTextId(MenuManager::kDialogSlot, -1);
	menus.hideDialogArrow();
}

// Places each factory at its command's own opcode; the order of the lines does not matter as long
// as no two share an opcode.
void fillDialogueCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SetHudWidgetVisibleCommand::kOpcode] = &createScriptCommand<SetHudWidgetVisibleCommand>;
	table[ExplodeAtObjectCommand::kOpcode] = &createScriptCommand<ExplodeAtObjectCommand>;
	table[DialogCommand::kOpcode] = &createScriptCommand<DialogCommand>;
	table[HighlightHudWidgetsCommand::kOpcode] = &createScriptCommand<HighlightHudWidgetsCommand>;
	table[PlayObjectSoundCommand::kOpcode] = &createScriptCommand<PlayObjectSoundCommand>;
	table[PlayVoiceCommand::kOpcode] = &createScriptCommand<PlayVoiceCommand>;
	table[PlayMusicCommand::kOpcode] = &createScriptCommand<PlayMusicCommand>;
	table[PlayJingleCommand::kOpcode] = &createScriptCommand<PlayJingleCommand>;
	table[StopMusicCommand::kOpcode] = &createScriptCommand<StopMusicCommand>;
	table[StopJingleCommand::kOpcode] = &createScriptCommand<StopJingleCommand>;
	table[SetTimeOfDayCommand::kOpcode] = &createScriptCommand<SetTimeOfDayCommand>;
	table[CloseTutorialCommand::kOpcode] = &createScriptCommand<CloseTutorialCommand>;
	table[ShowBlockingTutorialCommand::kOpcode] = &createScriptCommand<ShowBlockingTutorialCommand>;
	table[ShowTutorialCommand::kOpcode] = &createScriptCommand<ShowTutorialCommand>;
}
