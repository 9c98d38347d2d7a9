/*
 * Keeps the list of missions read from a file and drives one current mission through a state
 * machine. A start that is not quiet enters the fade-out or the title, and update() then steps
 * through the fade-in to running on one shared phase timer, with a skip request cutting phases
 * short. While running, the owned objectives are asked in order and the first that refuses fails
 * the mission; complete() pays the reward and marks a bit in the chapter's mask. Sound, HUD and
 * menu changes made on entering a phase are undone by a later one, so the order of states matters.
 */
#include "Game/Scripts/MissionManager.h"

#include <cstring>
#include <new>

#include "Core/BlackOverlay.h"
#include "Core/Application.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Achievements/Achievements.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionObjective.h"
#include "Game/Scripts/MissionRecord.h"
#include "Game/Scripts/ScriptCommandsObjectives.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "IO/Audio/SoundManager.h"
#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileBufferStream.h"
#include "lumora/IDevice.h"
#include "lumora/os/Printer.h"
#include "lumora/video/C2DDriver.h"
#include "memory/TrackedAllocator.h"

// Indexed by E_MISSION_STATE, so the order must follow the enum.
const char* const MissionStateNames[EMS_COUNT] = {"idle", "fadeOut", "title", "fadeIn", "running", "completed",
	"failed"};

// Named: the sources share unity batches.
namespace missionmanager
{
constexpr const char* kMissionTag = "sources/Game/Scripts/Mission";
constexpr int kMissionFileMode = 1;
// Slots of the HUD texts and of the three message widgets.
constexpr int kObjectiveSlot = 9;
constexpr int kNewObjectiveSlot = 10;
constexpr int kCompletedSlot = 11;
constexpr int kTitleSlot = 12;
// The mission message is slot 9's widget; the title shows through it.
constexpr int kMissionMessage = kObjectiveSlot;
// Bytes of a record besides its string's text: ten int32 fields and the string's length.
constexpr int kRecordFixedBytes = 11 * 4;
// Each mission owns five neighbouring bits of its chapter's 32-bit mask, one per part. Six
// missions fit whole (bits 0 to 29); a seventh would have only bits 30 and 31.
constexpr int kBitsPerMission = 5;
// These two are compared with the intro phase of the menu manager while the fade-in ends.
constexpr int kIntroWaiting = 1;
constexpr int kIntroFinished = 3;

Message* hudMessage(int slot)
{
	CHudManager* hud = CHudManager::getInstance();
	return hud != nullptr ? hud->getMessage(slot) : nullptr;
}

// The message of one slot shows in textSlot (the title goes through the slot-9 message).
void showHudMessage(int slot, int textId, int durationMs, int textSlot)
{
	if (Message* message = hudMessage(slot))
		message->show(textId, durationMs, textSlot);
}

void showHudMessage(int slot, int textId, int durationMs)
{
	showHudMessage(slot, textId, durationMs, slot);
}

void closeHudMessage(int slot, bool immediately)
{
	if (Message* message = hudMessage(slot))
		message->hide(immediately);
}

bool skipRequested()
{
	ScriptManager* scripts = ScriptManager::getInstance();
	return scripts != nullptr && scripts->isSkipRequested();
}

bool titleTapped()
{
	ScriptManager* scripts = ScriptManager::getInstance();
	return scripts != nullptr && scripts->checkScreenTapped();
}

//! Whether the script that started the mission is a chapter start-up script.
bool missionScriptStartsChapter()
{
	ScriptManager* scripts = ScriptManager::getInstance();
	return scripts != nullptr && scripts->getMissionScript() != nullptr &&
		   scripts->isScriptInChapterStartup(scripts->getMissionScript());
}

bool cinematicRuns()
{
	ScriptManager* scripts = ScriptManager::getInstance();
	return scripts != nullptr && scripts->isInCinematic();
}

void clearWantedLevel()
{
	if (WantedLevelManager* wanted = WantedLevelManager::getInstance())
		wanted->clear();
}

void snapshotMissionValue()
{
	if (Player::currentPlayer != nullptr)
		Player::currentPlayer->snapshotMissionValue();
}
}

using namespace missionmanager;

MissionManager::~MissionManager()
{
	clearObjectives();
	freeList();
}

void MissionManager::freeList()
{
	// Blocks made inside the loading arena ignore their free; the rest go back to the heap.
	for (std::int32_t i = 0; i < m_missionCount; ++i)
	{
		if (m_missions[i] == nullptr)
			continue;
		EndianStream::FreeString(const_cast<char*>(m_missions[i]->npcIcon));
		MemFree(m_missions[i], EMK_OBJECT);
	}
	// Tested apart from the count: load() may allocate the array and then read no whole record,
	// which leaves a count of 0 with an array to free.
	if (m_missions != nullptr)
		MemFree(m_missions, EMK_ARRAY);
	m_missions = nullptr;
	m_missionCount = 0;
}

void MissionManager::load(const char* path)
{
	// Runs before the path is checked, so a null path or an unreadable list also drops the old
	// records.
	freeList();
	if (path == nullptr)
		return;
	FileBufferStream file(path, kMissionFileMode);
	EndianStream in(file, 0);
	if (file.BytesLeft() < 4)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "MissionManager: %s holds no mission list", path);
		return;
	}
	const std::int32_t declared = in.ReadInt32();
	if (declared <= 0)
		return;
	// An upper bound that counts every string as empty. With 100 bytes left, 100 / 44 gives room
	// for 2 records, so a declared 5 becomes 2 and the array is never sized from a wild count.
	const std::int64_t room = file.BytesLeft() / kRecordFixedBytes;
	std::int32_t count = declared;
	if (room < count)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "MissionManager: %s declares %d missions, room for %d at most",
			path, declared, static_cast<int>(room));
		count = static_cast<std::int32_t>(room);
	}
	if (count == 0)
		return;
	m_missions = static_cast<MissionRecord**>(MemAlloc(std::uint32_t(count) * sizeof(MissionRecord*), kMissionTag,
		__LINE__, EMK_ARRAY));
	if (m_missions == nullptr)
		return;
	// The array's entries past a short read stay null; the count covers only the whole records.
	std::memset(m_missions, 0, std::size_t(count) * sizeof(MissionRecord*));
	for (std::int32_t i = 0; i < count; ++i)
	{
		// Checked again for each record, because the text of earlier strings used bytes that the
		// first estimate did not count.
		if (file.BytesLeft() < kRecordFixedBytes)
			break;
		void* block = MemAlloc(sizeof(MissionRecord), kMissionTag, __LINE__, EMK_OBJECT);
		if (block == nullptr)
			break;
		MissionRecord* record = new (block) MissionRecord();
		record->cashReward = in.ReadInt32();
		record->chapter = in.ReadInt32();
		record->completeText = in.ReadInt32();
		record->npcIcon = in.ReadAndAllocateString();
		// Three integers and the string's length, 16 bytes, are behind us, so the seven integers
		// still to come need 28. The string's text may have eaten into them.
		if (in.HasFailed() || file.BytesLeft() < kRecordFixedBytes - 4 * 4)
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING, "MissionManager: %s: mission %d is cut short", path, i);
			// This record is not in the array yet, so freeList() would not find it: its string and
			// block are given back here.
			EndianStream::FreeString(const_cast<char*>(record->npcIcon));
			MemFree(block, EMK_OBJECT);
			break;
		}
		record->mapText = in.ReadInt32();
		record->locationText = in.ReadInt32();
		record->part = in.ReadInt32();
		record->missionNumber = in.ReadInt32();
		record->titleText = in.ReadInt32();
		record->objectiveText = in.ReadInt32();
		record->typeText = in.ReadInt32();
		m_missions[i] = record;
		// Raised only once the record is stored, so every index below the count holds a whole
		// record, also after a break.
		m_missionCount = i + 1;
	}
}

const MissionRecord* MissionManager::getMission(int index) const
{
	if (index < 0 || index >= m_missionCount)
		return nullptr;
	return m_missions[index];
}

MissionObjective* MissionManager::getObjective(int index) const
{
	if (index < 0 || index >= m_objectiveCount)
		return nullptr;
	return m_objectives[index];
}

std::uint32_t* MissionManager::chapterMask(const MissionRecord& mission, bool& reported)
{
	// Chapters count from 1 and the masks from 0: chapter 1 uses entry 0 and chapter 8 entry 7.
	// The flag comes from the caller, so start() and complete() each report a bad chapter once.
	if (mission.chapter >= 1 && mission.chapter <= kChapterCount)
		return &m_missionMask[mission.chapter - 1];
	if (!reported)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "MissionManager: chapter %d lies outside 1..%d", mission.chapter,
			kChapterCount);
		reported = true;
	}
	return nullptr;
}

bool MissionManager::start(int index, int duration, bool quiet)
{
	// Looked up before anything changes, so a bad index leaves the current mission, the HUD and
	// the save as they were.
	const MissionRecord* mission = getMission(index);
	if (mission == nullptr)
		return false;
	Persistence save;
	// Saved before the new mission's index and texts are set below.
	save.save();
	showHudMessage(kCompletedSlot, -1, kMessageMs);
	showHudMessage(kObjectiveSlot, -1, kMessageMs);
	showHudMessage(kNewObjectiveSlot, -1, kMessageMs);
	m_currentMission = index;
	m_failText = -1;
	m_objectiveText = -1;
	CHudManager* hud = CHudManager::getInstance();
	if (hud != nullptr)
		hud->hideOnFootExtraWidget();
	if (!quiet)
	{
		m_state = EMS_FADE_OUT;
		if (hud != nullptr)
			hud->disableTouchZone();
		m_timer = m_phaseDuration = duration;
		if (duration == -1)
		{
			// A screen that is already black needs no fade, so the title begins at once. The flag
			// is used up here and the next start fades again unless it is set anew.
			if (m_fadedOut == 0)
			{
				m_timer = m_phaseDuration = kFadeOutMs;
				m_fadeOut = 1;
			}
			else
			{
				m_fadedOut = 0;
				m_state = EMS_TITLE;
				m_timer = m_phaseDuration = kTitleMs;
				// The answer is dropped on purpose: asking uses up an earlier tap, which would
				// otherwise end the title on its first update.
				titleTapped();
			}
		}
		const std::uint32_t* mask = chapterMask(*mission, m_startReported);
		// 64 bits: a mission number read from a file may be anything.
		const std::int64_t shift = (std::int64_t(mission->missionNumber) - 1) * kBitsPerMission;
		// Takes the five part bits of this mission. For mission 2 the shift is 5, so a mask of
		// 0x80 (part 3 done) gives 4. The range test comes first because shifting a 32-bit value
		// by 32 or more, or by a negative number, is undefined.
		const int bits = (mask != nullptr && shift >= 0 && shift < 32) ? int((*mask >> shift) & 31u) : 0;
		MenuManager::getInstance().showChapterIntro(mission->chapter, mission->missionNumber, mission->part,
			mission->titleText, mission->objectiveText, bits);
		if (SoundManager* sound = SoundManager::peekInstance())
		{
			sound->stopSound(kCompleteJingle, -1, 0.0f);
			// Read before the mute below, as this is the value restoreEffectsVolume() later puts
			// back.
			m_savedSfxVolume = sound->getEffectsVolume();
			sound->setEffectsVolume(0.0f);
			sound->playExclusive(kStartJingle, false);
		}
		if (hud != nullptr)
		{
			// Begins the title's input block, whatever the name suggests. The matching
			// disableInput() is in enterRunning(), or in clear() when the mission is put away
			// during its intro.
			hud->enableInput();
			// Remembered so that enterRunning() brings the layout back only if it was showing
			// before the title.
			m_hudWasShown = hud->isLayoutShown() ? 1 : 0;
			if (m_hudWasShown != 0)
				hud->hideAll();
		}
	}
	// From here on the steps apply to a quiet start too.
	if (SideMissionManager* side = SideMissionManager::getInstance())
		side->endActiveMission();
	clearWantedLevel();
	return true;
}

bool MissionManager::resumeMission(int index)
{
	if (getMission(index) == nullptr)
		return false;
	// Only the index, the state and the start-up flag are set; the timer, the fail text and the
	// objective text keep their earlier values.
	m_currentMission = index;
	m_state = EMS_RUNNING;
	m_isChapterStartup = missionScriptStartsChapter() ? 1 : 0;
	if (CHudManager* hud = CHudManager::getInstance())
		hud->hideOnFootExtraWidget();
	return true;
}

void MissionManager::restoreEffectsVolume()
{
	if (SoundManager* sound = SoundManager::peekInstance())
		sound->setEffectsVolume(m_savedSfxVolume);
}

void MissionManager::enterRunning()
{
	// Set before the HUD is asked for, so the mission runs even where there is no HUD.
	m_state = EMS_RUNNING;
	m_isChapterStartup = missionScriptStartsChapter() ? 1 : 0;
	CHudManager* hud = CHudManager::getInstance();
	if (hud == nullptr)
		return;
	hud->enableTouchZone();
	// During a cinematic the layout stays hidden.
	if (m_hudWasShown != 0 && !cinematicRuns())
		hud->refreshLayout();
	// The title's input block ends with it, also when the title was skipped.
	hud->disableInput();
}

void MissionManager::update(int elapsedMs)
{
	// Counts only while positive, so the timer may end a little below zero: 10 ms left and a 16 ms
	// frame give -6. That is why expiry is tested as below 1 and not as equal to 0.
	if (m_timer > 0)
		m_timer -= elapsedMs;
	const bool untimed = m_phaseDuration <= 0;
	const bool expired = m_timer < 1;
	const bool skip = skipRequested();
	switch (m_state)
	{
	case EMS_IDLE:
		// Catches a mission put away by clear() while the effects were muted. clear() zeroes the
		// duration, so the next idle update restores the volume, and setting the saved value to 0
		// stops it from happening again.
		if (m_savedSfxVolume > 0.0f && (untimed || expired || skip))
		{
			restoreEffectsVolume();
			m_savedSfxVolume = 0.0f;
		}
		break;
	case EMS_FADE_OUT:
		if (expired || skip)
		{
			m_timer = m_phaseDuration = kTitleMs;
			showHudMessage(kMissionMessage, m_messageText, -1, kTitleSlot);
			m_state = EMS_TITLE;
			// A tap from before the title must not end it at once.
			titleTapped();
		}
		break;
	case EMS_TITLE:
		// A tap ends the title early.
		if (titleTapped() || skip || untimed || expired)
		{
			m_state = EMS_FADE_IN;
			m_timer = m_phaseDuration = kFadeInMs;
			m_fadeOut = 0;
			// A skip leaves out the fade-in: the state set just above is replaced by running
			// within the same update.
			if (skip)
			{
				m_timer = m_phaseDuration = 0;
				enterRunning();
			}
			closeHudMessage(kMissionMessage, false);
		}
		break;
	case EMS_FADE_IN:
		if (expired || skip)
		{
			// With the timer at 0 the phase counts as expired on each later update, so the intro
			// phase is polled until it reports finished.
			m_timer = m_phaseDuration = 0;
			MenuManager& menus = MenuManager::getInstance();
			if (menus.getIntroPhase() == kIntroFinished || skip)
			{
				enterRunning();
				closeHudMessage(kMissionMessage, true);
				restoreEffectsVolume();
			}
			else if (menus.getIntroPhase() == kIntroWaiting)
			{
				// The intro is told to close and gets another 500 ms before its phase is looked at
				// again.
				menus.hideChapterIntro();
				m_timer = m_phaseDuration = kFadeOutMs;
			}
		}
		break;
	case EMS_RUNNING:
	{
		MenuManager& menus = MenuManager::getInstance();
		// The flag is cleared as the scene is switched back on, so this happens once per hiding
		// and not every frame.
		if (menus.sceneHidden)
		{
			menus.sceneHidden = false;
			if (Application* app = Application::GetInstance())
				app->SetDrawScene(true);
		}
		for (int i = 0; i < m_objectiveCount; ++i)
		{
			MissionObjective* objective = m_objectives[i];
			if (!objective->update(elapsedMs))
			{
				// Read before fail(), which destroys this objective along with the others.
				m_failText = objective->getFailureTextId();
				fail();
				m_messageText = -1;
				// The list is empty now and the pointer is dead, so the loop must not go on.
				return;
			}
		}
		break;
	}
	case EMS_COMPLETED:
		if (untimed || expired || skip)
		{
			m_state = EMS_IDLE;
			restoreEffectsVolume();
			m_savedSfxVolume = 0.0f;
			m_currentMission = -1;
			m_messageText = -1;
			MenuManager::getInstance().setHudTextId(kCompletedSlot, -1);
		}
		break;
	default:
		break;
	}
	// Stands after the switch so that a phase which has just set a new timer keeps its text, while
	// one that ran out loses it in the same update.
	if (m_messageText >= 0 && (m_phaseDuration <= 0 || m_timer < 1))
		m_messageText = -1;
}

int MissionManager::getFadeAlpha() const
{
	if (m_state != EMS_FADE_OUT && m_state != EMS_FADE_IN)
		return -1;
	// Used when a fade has no length: the fade-out is then fully black and the fade-in fully
	// clear.
	int alpha = m_state == EMS_FADE_OUT ? 255 : 0;
	if (m_phaseDuration > 0)
	{
		// Clamped because update() can leave the timer below zero, which would push the alpha out
		// of 0..255.
		const int timer = m_timer < 0 ? 0 : (m_timer > m_phaseDuration ? m_phaseDuration : m_timer);
		// The timer falls, so the plain quotient fades from black to clear: 250 of 1000 ms left
		// gives 63. The fade-out flag turns it round: 125 of 500 ms left gives 63 as well, drawn
		// as 192.
		alpha = static_cast<int>(static_cast<std::int64_t>(timer) * 255 / m_phaseDuration);
		if (m_fadeOut == 1)
			alpha = 255 - alpha;
	}
	return alpha;
}

void MissionManager::draw()
{
	switch (m_state)
	{
	case EMS_FADE_OUT:
	case EMS_FADE_IN:
	{
		DrawBlackOverlay(getFadeAlpha());
		break;
	}
	case EMS_TITLE:
		break;
	case EMS_COMPLETED:
		MenuManager::getInstance().setHudTextId(kCompletedSlot, kCompletedText);
		break;
	default:
		for (int i = 0; i < m_objectiveCount; ++i)
			m_objectives[i]->draw();
		break;
	}
}

bool MissionManager::complete()
{
	if (m_currentMission < 0)
		return false;
	const MissionRecord* mission = getMission(m_currentMission);
	if (mission == nullptr)
		return false;
	// The objectives go first, so none is left to fail a mission that is already won. The record
	// belongs to the list and stays valid.
	clearObjectives();
	m_timer = m_phaseDuration = kMessageMs;
	m_messageText = mission->completeText;
	showHudMessage(kObjectiveSlot, m_messageText, kMessageMs);
	if (Player::currentPlayer != nullptr)
		Player::currentPlayer->addMoney(mission->cashReward);
	Achievements::onRewardMoney(mission->cashReward);
	snapshotMissionValue();
	m_state = EMS_COMPLETED;
	m_isChapterStartup = 0;
	if (SoundManager* sound = SoundManager::peekInstance())
	{
		sound->stopSound(kStartJingle, -1, 0.0f);
		// Saved before the mute, as in start(); update() puts it back when the completed state
		// ends.
		m_savedSfxVolume = sound->getEffectsVolume();
		sound->setEffectsVolume(0.0f);
		sound->playExclusive(kCompleteJingle, false);
	}
	Achievements::onMissionCompleted();
	clearWantedLevel();
	m_failCount = 0;
	if (std::uint32_t* mask = chapterMask(*mission, m_completeReported))
	{
		// Mission 2, part 3 gives (2 - 1) * 5 + 2 = bit 7, the same layout start() reads. Sums
		// outside 0..31 are left unmarked, since both numbers come from the file.
		const std::int64_t bit = (std::int64_t(mission->missionNumber) - 1) * kBitsPerMission + (std::int64_t(mission->part) - 1);
		if (bit >= 0 && bit < 32)
			*mask |= 1u << bit;
	}
	return true;
}

void MissionManager::fail()
{
	// A second call finds the failed state and returns, so the fail count rises once per failed
	// run. The current mission's index stays set.
	if (m_currentMission < 0 || m_state != EMS_RUNNING)
		return;
	++m_failCount;
	m_state = EMS_FAILED;
	m_timer = m_phaseDuration = 0;
	m_messageText = -1;
	clearObjectives();
	snapshotMissionValue();
	clearWantedLevel();
}

void MissionManager::clear()
{
	// A mission put away before it ran (the player died during its title, say) never reached the
	// running state, where the title's input block ends: end it here, or the HUD stays deaf.
	if (m_state == EMS_FADE_OUT || m_state == EMS_TITLE || m_state == EMS_FADE_IN)
		if (CHudManager* hud = CHudManager::getInstance())
			hud->disableInput();
	m_messageText = -1;
	m_currentMission = -1;
	// A zero duration makes update() treat the idle state as untimed, so a muted effects volume
	// comes back on the next update.
	m_timer = m_phaseDuration = 0;
	clearObjectives();
	MenuManager& menus = MenuManager::getInstance();
	menus.setHudTextId(kCompletedSlot, -1);
	menus.setHudTextId(kNewObjectiveSlot, -1);
	closeHudMessage(kNewObjectiveSlot, true);
	closeHudMessage(kObjectiveSlot, true);
	// Reset last, because the test at the top needs the old state.
	m_state = EMS_IDLE;
}

void MissionManager::showMessage(int textId)
{
	// Compared before the new id is stored. update() sets the stored id to -1 when the time is up,
	// so the same text shown later counts as new and sounds again.
	const bool sameText = textId == m_messageText;
	if (!sameText)
	{
		m_messageText = textId;
		if (textId != -1)
			if (SoundManager* sound = SoundManager::peekInstance())
				sound->play(kMessageSound);
	}
	// An id of -1 takes the message away: it has no duration and plays no sound.
	const int duration = textId == -1 ? 0 : kMessageMs;
	// The fades, the title and the completion time themselves: a message must not stretch them.
	if (!hasTimedPhase())
		m_timer = m_phaseDuration = duration;
	// The new objective's box fits its text. A start point repeats its hint every frame, and showing
	// a box again restarts its opening: the text shown stays as it is.
	CHudManager* hud = CHudManager::getInstance();
	FittedMessage* message = hud != nullptr ? hud->getNewObjectiveMessage() : nullptr;
	// In the running state a hint repeated every frame still renews the timer above; only the box
	// is left alone.
	if (message != nullptr && !(sameText && message->isActive()))
		message->showFitted(m_messageText, duration, kNewObjectiveSlot);
}

bool MissionManager::setObjectiveText(int textId, bool quiet)
{
	m_objectiveText = textId;
	if (!quiet)
		showMessage(textId);
	return true;
}

void MissionManager::addObjective(MissionObjective* objective)
{
	if (objective == nullptr)
		return;
	if (m_objectiveCount >= kMaxObjectives)
	{
		// The list is full: the objective goes now rather than leaking its highlight and blip.
		lumora::os::Printer::logf(lumora::ELL_WARNING, "MissionManager: more than %d objectives, one dropped",
			kMaxObjectives);
		delete objective;
		return;
	}
	m_objectives[m_objectiveCount++] = objective;
}

void MissionManager::removeObjective(MissionObjective* objective)
{
	for (int i = 0; i < m_objectiveCount; ++i)
	{
		if (m_objectives[i] != objective)
			continue;
		delete objective;
		// Closing the gap keeps the order, which decides whose fail text is used when two
		// objectives refuse in one update. Removing A from A, B, C leaves B, C and a null.
		for (int j = i + 1; j < m_objectiveCount; ++j)
			m_objectives[j - 1] = m_objectives[j];
		m_objectives[--m_objectiveCount] = nullptr;
		return;
	}
}

void MissionManager::forgetObject(const LevelObject* object)
{
	if (object == nullptr)
		return;
	// The objectives stay in the list; they only drop their pointer to the object.
	for (int i = 0; i < m_objectiveCount; ++i)
		m_objectives[i]->forgetObject(object);
	// objectives: the condition gauge command holds a vehicle too
	VehicleConditionGaugeCommand::forgetObjectEverywhere(object);
}

void MissionManager::clearObjectives()
{
	// Destroyed one by one from a copy so an objective's destructor cannot see a half-emptied list.
	const int count = m_objectiveCount;
	MissionObjective* objectives[kMaxObjectives];
	for (int i = 0; i < count; ++i)
	{
		objectives[i] = m_objectives[i];
		m_objectives[i] = nullptr;
	}
	// Zeroed before the first delete, so a nested call from a destructor finds nothing to destroy
	// a second time.
	m_objectiveCount = 0;
	for (int i = 0; i < count; ++i)
		delete objectives[i];
}
