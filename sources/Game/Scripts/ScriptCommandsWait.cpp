/*
 * Script commands that mark world objects, hold a script until something happens to them, and send
 * AI events to the script's subject. An enter looks up names and switches on highlights, minimap
 * blips or mission registration. The matching poll gets the elapsed milliseconds and returns true
 * when the wait is over, and abort, where there is one, takes the marks off. Two pieces of state
 * outside the commands tie them together: the script's subject, which some commands set and others
 * read, and the story manager's mission and watched lists, which the target waits empty. Most
 * polls treat a missing object or manager as a finished wait, so a script does not hang on it.
 */
#include "Game/Scripts/ScriptCommandsWait.h"

#include <cstdlib>
#include <cstring>

#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptActorCommand.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectTypes.h"

namespace waitcommands
{
constexpr int kNpcCategory = 8;
constexpr int kRepeatEvent = 12;
constexpr int kBlipKind = 1;
constexpr int kWarningSlot = 17;
constexpr std::int32_t kCaptureShowMs = 2000;
constexpr int kAimWeaponType = 14;
constexpr int kCameraWeaponType = 15;
constexpr std::uint32_t kScriptHold = 0x200000;
// 255 is what -1 becomes in an unsigned byte, and -1 is the index passed to setHighlight to switch
// a highlight off.
constexpr std::uint8_t kNoHighlight = 255;
// What a shot of the camera weapon left in the target's AI word.
constexpr std::uint32_t kShotCaptured = 0x10000;
constexpr std::uint32_t kShotBlocked = 0x20000;
constexpr std::uint32_t kShotNotInView = 0x40000;
constexpr std::uint32_t kShotOffCentre = 0x80000;
constexpr std::uint32_t kShotTooSmall = 0x100000;
constexpr int kTextCaptured = 12384;
constexpr int kTextMissed = 12385;
constexpr int kTextNotInView = 12386;
constexpr int kTextOffCentre = 12387;
constexpr int kTextTooSmall = 12388;
constexpr int kTextBlocked = 12389;

// Gives null for a null or zero-length name without starting a lookup, so callers can treat an
// unset field and an unknown name alike.
LevelObject* resolve(const Script* script, const SRecordString& name)
{
	return name.text != nullptr && name.length > 0 ? resolveScriptObject(script, name.text) : nullptr;
}

// Accepts a null object, so callers may pass the result of a lookup straight in.
void setBlip(LevelObject* object, bool show)
{
	CHudManager* hud = CHudManager::getInstance();
	if (object == nullptr || hud == nullptr)
		return;
	if (show)
		hud->setMinimapBlip(object, true, kBlipKind);
	else
		hud->setMinimapBlip(object, false, 0);
}

//! The highlight and the minimap blip off.
void unmark(LevelObject* object)
{
	if (object == nullptr)
		return;
	object->setHighlight(-1);
	setBlip(object, false);
}

//! A mission character held for the script: its AI bit, the damageable flag, highlight and blip.
void setScriptHold(Character& character, bool on)
{
	if (on)
	{
		character.aiFlags |= kScriptHold;
		character.setFlags(character.getFlags() | LevelObject::kFlagDamageable);
		character.setHighlight(0);
		setBlip(&character, true);
		return;
	}
	// The damageable flag is not cleared here, so a released character keeps it.
	character.aiFlags &= ~kScriptHold;
	character.setHighlight(-1);
	setBlip(&character, false);
}

// Registers the object with the story manager as well as marking it, because targetsCleared ends
// its wait by that registration. An object that is neither an NPC-category character nor a vehicle
// gets the registration and no visible mark.
void markTarget(LevelObject* object, bool on)
{
	StoryManager* story = StoryManager::getInstance();
	if (object == nullptr || story == nullptr)
		return;
	if (on)
		story->addMissionObject(object);
	else
		story->removeMissionObject(object);
	Character* character = object->getCategory() == kNpcCategory ? scriptactor::asCharacter(object) : nullptr;
	if (character != nullptr)
		setScriptHold(*character, on);
	else if (Vehicle* vehicle = scriptactor::asVehicle(object))
		vehicle->setMissionMarker(on);
}

//! The five name fields of a targets record, marked or unmarked; empty names are skipped.
template <class Record>
void markTargets(const Script* script, const Record& record, bool on, bool& logged)
{
	const SRecordString* names[] = {&record.m_field1, &record.m_field2, &record.m_field3, &record.m_field4,
									&record.m_field5};
	for (const SRecordString* name : names)
	{
		if (name->text == nullptr || name->length <= 0)
			continue;
		LevelObject* object = resolve(script, *name);
		// A missing object still reaches markTarget, which ignores null, so one bad name does not
		// stop the fields after it.
		if (object == nullptr)
			scriptactor::logMissingOnce(logged, Record::kOpcode, "object", name->text);
		markTarget(object, on);
	}
}

// The release has to come before the count, since it is what shortens the list. The count covers
// the story manager's whole mission list, so objects registered by another command hold this wait
// too, and an empty list ends it at once.
bool targetsCleared(bool strict)
{
	StoryManager* story = StoryManager::peekInstance();
	if (story == nullptr)
		return true;
	story->releaseMissionObjects(strict);
	return story->getMissionObjectCount() == 0;
}

Weapon* playerWeapon()
{
	Character* body = scriptactor::playerCharacter();
	return body != nullptr ? body->getWeapon() : nullptr;
}

bool inAimingLayout()
{
	const CHudManager* hud = CHudManager::getInstance();
	const int layout = hud != nullptr ? hud->getCurrentLayoutIndex() : -1;
	return layout == EHL_TARGETING || layout == EHL_CAMERA_TARGETING;
}

// The order of the tests decides which text wins when several bits are set: 0x60000 holds both the
// blocked and the not-in-view bit and gives 12386, not 12389. Bits with none of the four reasons
// give the plain miss text, 12385.
int shotText(std::uint32_t bits)
{
	if ((bits & kShotNotInView) != 0)
		return kTextNotInView;
	if ((bits & kShotBlocked) != 0)
		return kTextBlocked;
	if ((bits & kShotOffCentre) != 0)
		return kTextOffCentre;
	if ((bits & kShotTooSmall) != 0)
		return kTextTooSmall;
	return kTextMissed;
}

//! Out of the aiming view: the controls back on foot and the on-foot camera on the player.
void leaveAimingView()
{
	// Outside the aiming layouts the controls and camera are left alone, so an abort during normal
	// play does not reset the view.
	if (!inAimingLayout())
		return;
	if (CControlManager* controls = CControlManager::running())
		controls->switchToOnFoot(true, false);
	CameraManager::getInstance()->setMode(0, scriptactor::playerCharacter(), 0.0f, 0);
}

// An object that is not a character reads as 0, so none of the shot bits appear set for it.
std::uint32_t aiFlagsOf(LevelObject* object)
{
	const Character* character = scriptactor::asCharacter(object);
	return character != nullptr ? character->aiFlags : 0;
}
} // namespace waitcommands

std::int32_t randomEventValue(std::int32_t high, std::int32_t low, int random)
{
	// An empty range gives its low end.
	if (high <= low)
		return low;
	// The subtraction is done in 64 bits because the span can exceed 32: 2000000000 and
	// -2000000000 are 4000000000 apart. With high 10, low 5 and random 13 the span is 5, 13 % 5 is
	// 3, and the result is 8; high itself is not reached.
	const std::int64_t span = static_cast<std::int64_t>(high) - low;
	return static_cast<std::int32_t>(low + static_cast<std::int64_t>(random) % span);
}

// The receiver is whatever subject an earlier command left in the script.
void SendEventCommand::enter() { scriptactor::sendEvent(script->getSubject(), m_field1, m_field3); }

void WaitTargetInViewCommand::enter()
{
	m_viewTarget = waitcommands::resolve(script, m_field1);
	if (m_viewTarget == nullptr)
	{
		scriptactor::logMissingOnce(m_missLogged, kOpcode, "object", m_field1.text);
		return;
	}
	m_viewTarget->setHighlight(0);
	waitcommands::setBlip(m_viewTarget, true);
}

bool WaitTargetInViewCommand::poll(int)
{
	using namespace waitcommands;
	// Resolved again: the object may have left the game since the enter.
	m_viewTarget = resolve(script, m_field1);
	// Nothing to aim at: the wait has nothing to hold for.
	if (m_viewTarget == nullptr)
		return true;
	Weapon* weapon = playerWeapon();
	Character* body = scriptactor::playerCharacter();
	// Stays null unless the player has a body, is in an aiming layout and holds weapon type 14.
	// The view target is not null at this point, so a null here cannot match it and the wait goes
	// on.
	LevelObject* aimed = nullptr;
	if (weapon != nullptr && body != nullptr && inAimingLayout() && weapon->getType() == kAimWeaponType)
		aimed = weapon->pickTargetAlongView(body);
	if (aimed != m_viewTarget)
		return false;
	unmark(m_viewTarget);
	return true;
}

// Looks the object up by name instead of using the stored pointer, which dates from the last enter
// or poll.
void WaitTargetInViewCommand::abort()
{
	waitcommands::unmark(waitcommands::resolve(script, m_field1));
	m_viewTarget = nullptr;
}

// Checks every watched entry at each poll and finishes when none is left alive within its radius.
// An empty watched list finishes at the first poll.
bool WaitTrackedObjectsLostCommand::poll(int)
{
	using namespace waitcommands;
	StoryManager* story = StoryManager::peekInstance();
	if (story == nullptr)
		return true;
	Player* player = Player::currentPlayer;
	// Range is measured from the vehicle while the player sits in one, otherwise from the
	// character.
	LevelObject* reference = scriptactor::playerCharacter();
	if (player != nullptr && player->isSeated() && player->getCurrentVehicle() != nullptr)
		reference = player->getCurrentVehicle();
	const lumora::core::vector3df at = reference != nullptr ? reference->getPosition() : lumora::core::vector3df();
	bool allLost = true;
	for (const StoryManager::SWatched& entry : story->getWatched())
	{
		LevelObject* object = entry.object;
		if (object == nullptr)
			continue;
		// Both sides are squared, which saves a root: a radius of 50 gives a limit of 2500, and an
		// object 60 away gives 3600 and counts as far.
		const float limit = static_cast<float>(entry.radius) * static_cast<float>(entry.radius);
		const bool far = object->getPosition().getDistanceFromSQ(at) > limit;
		Vehicle* vehicle = scriptactor::asVehicle(object);
		// Stays false for vehicles, which are judged by their wrecked field instead, so the early
		// unmarking below applies to other objects.
		const bool dead = vehicle == nullptr && object->isDead();
		const bool lost = vehicle != nullptr ? (vehicle->wrecked != 0 || far) : (dead || far);
		// A dead object loses its marks while the wait still runs for the others. The highlight
		// test keeps this from being repeated at every poll.
		if (lost && dead && object->getHighlightIndex() != kNoHighlight)
			unmark(object);
		// The loop does not stop at the first object still near, because dead ones later in the
		// list must still be unmarked.
		allLost = allLost && lost;
	}
	if (!allLost)
		return false;
	// The marks come off before the list is cleared, as the list is what names the objects to
	// unmark.
	for (const StoryManager::SWatched& entry : story->getWatched())
		unmark(entry.object);
	story->clearWatched();
	return true;
}

// Resets the clock so that a command entered again waits its full time.
void WaitCommand::enter() { m_remaining = -1; }

bool WaitCommand::poll(int elapsedMs)
{
	// The first poll only starts the clock.
	if (m_remaining == -1)
		m_remaining = m_field1;
	else
		m_remaining -= elapsedMs;
	// Zero still waits. With a field of 100 and polls 40 ms apart the value goes 100, 60, 20, -20,
	// so the fourth poll ends the wait. A subtraction landing exactly on -1 also ends it here, so
	// it is not mistaken for an unstarted clock at the next poll. A negative field ends the wait
	// at the first poll.
	if (m_remaining >= 0)
		return false;
	m_remaining = -1;
	return true;
}

void WaitTargetsDownCommand::enter()
{
	waitcommands::markTargets(script, *this, true, m_missLogged);
}

// Differs from the poll of WaitTargetsDeadCommand just in the strict argument, which the story
// manager uses when it decides what to release.
bool WaitTargetsDownCommand::poll(int) { return waitcommands::targetsCleared(false); }

void WaitTargetsDeadCommand::enter()
{
	waitcommands::markTargets(script, *this, true, m_missLogged);
}

bool WaitTargetsDeadCommand::poll(int) { return waitcommands::targetsCleared(true); }

void WaitTargetsDeadCommand::abort()
{
	// Starting as already logged keeps abort silent about names that enter has reported.
	bool logged = true;
	waitcommands::markTargets(script, *this, false, logged);
}

void CaptureTargetCommand::enter()
{
	using namespace waitcommands;
	LevelObject* subject = resolve(script, m_field1);
	// The subject is set even when it is null, which makes the next poll finish instead of acting
	// on an older subject.
	script->setSubject(subject);
	if (subject == nullptr)
		scriptactor::logMissingOnce(m_missLogged, kOpcode, "object", m_field1.text);
	else
	{
		subject->setHighlight(0);
		setBlip(subject, true);
	}
	Weapon* weapon = playerWeapon();
	// The baseline for spotting a shot: poll compares the clip with this count.
	m_clipCountSeen = weapon != nullptr ? weapon->getRoundsInClip() : 0;
	m_captured = 0;
	m_timer = kCaptureShowMs;
}

// Runs in two phases told apart by m_captured. Before the capture it watches the clip and the
// subject's AI bits; after it, it just waits out the timer so the captured text stays on screen.
bool CaptureTargetCommand::poll(int elapsedMs)
{
	using namespace waitcommands;
	LevelObject* subject = script->getSubject();
	// Nothing to capture: the wait has nothing to hold for.
	if (subject == nullptr)
		return true;
	MenuManager& menus = MenuManager::getInstance();
	m_timer -= elapsedMs;
	if (m_captured == 0)
	{
		Weapon* weapon = playerWeapon();
		// A clip count that differs from the stored one is taken as a shot, and the stored count
		// is then updated so the same shot is reported once.
		if (weapon != nullptr && weapon->getType() == kCameraWeaponType && weapon->getRoundsInClip() != m_clipCountSeen)
		{
			m_timer = kCaptureShowMs;
			menus.setHudTextId(kWarningSlot, shotText(aiFlagsOf(subject)));
			m_clipCountSeen = weapon->getRoundsInClip();
		}
		if ((aiFlagsOf(subject) & kShotCaptured) != 0)
		{
			// Restarting the timer gives the captured text its full 2000 ms before the command
			// finishes. The text set below replaces any miss text written earlier in this poll.
			m_timer = kCaptureShowMs;
			unmark(subject);
			leaveAimingView();
			menus.setHudTextId(kWarningSlot, kTextCaptured);
			m_captured = 1;
		}
	}
	if (m_timer >= 1)
		return false;
	menus.setHudTextId(kWarningSlot, -1);
	if (m_captured != 0)
		return true;
	// No capture yet: the warning slot has been cleared, and the timer starts another round while
	// the wait goes on.
	m_timer = kCaptureShowMs;
	return false;
}

void CaptureTargetCommand::abort()
{
	using namespace waitcommands;
	// Uses the command's own name field, not the subject, which other commands can change.
	unmark(resolve(script, m_field1));
	MenuManager::getInstance().setHudTextId(kWarningSlot, -1);
	leaveAimingView();
}

void WaitEnterMarkedVehicleCommand::enter()
{
	LevelObject* subject = waitcommands::resolve(script, m_field1);
	script->setSubject(subject);
	if (subject == nullptr)
		scriptactor::logMissingOnce(m_missLogged, kOpcode, "vehicle", m_field1.text);
}

bool WaitEnterMarkedVehicleCommand::poll(int)
{
	using namespace waitcommands;
	LevelObject* subject = script->getSubject();
	// Nothing to wait for: a missing vehicle cannot be entered.
	if (subject == nullptr)
		return true;
	Player* player = Player::currentPlayer;
	LevelObject* ride = player != nullptr ? player->getCurrentVehicle() : nullptr;
	const char* rideName = ride != nullptr ? ride->getName() : nullptr;
	const char* subjectName = subject->getName();
	// The vehicles are compared by name, not by pointer. A vehicle without a name does not match,
	// so the wait goes on.
	const bool inIt = rideName != nullptr && subjectName != nullptr && std::strcmp(rideName, subjectName) == 0;
	// Set anew at every poll, so a player who gets out again finds the vehicle marked once more.
	subject->setHighlight(inIt ? -1 : 1);
	setBlip(subject, !inIt);
	const Character* body = scriptactor::playerCharacter();
	// Fully boarded: the entry has put the character in its seat.
	return inIt && body != nullptr && body->seated != 0;
}

void WaitEnterMarkedVehicleCommand::skip() { waitcommands::setBlip(script->getSubject(), false); }

void WaitEnterMarkedVehicleCommand::abort() { waitcommands::unmark(waitcommands::resolve(script, m_field1)); }

void SendRandomEventCommand::enter()
{
	// Field 1 is the exclusive high end of the range and field 2 the low end; field 3 is the
	// event.
	scriptactor::sendEvent(script->getSubject(), m_field3, randomEventValue(m_field1, m_field2, std::rand()));
}

// Returns true on both paths, so it does not hold the script; the interval works because
// m_countdown outlives the run.
bool RepeatRandomEventCommand::poll(int elapsedMs)
{
	// Ten units go per millisecond, so field 1 counts tenths of a millisecond: 50000 means 5000 ms
	// between events.
	m_countdown -= 10 * elapsedMs;
	if (m_countdown > 0)
		return true;
	scriptactor::sendEvent(script->getSubject(), waitcommands::kRepeatEvent,
						   randomEventValue(m_field2, m_field3, std::rand()));
	// The interval restarts in full from the moment of sending; any overshoot is dropped.
	m_countdown = m_field1;
	return true;
}

// The opcode is the table index. Entries for other opcodes are left alone, so several such
// functions can fill one table.
void fillWaitCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SendEventCommand::kOpcode] = &createScriptCommand<SendEventCommand>;
	table[WaitTargetInViewCommand::kOpcode] = &createScriptCommand<WaitTargetInViewCommand>;
	table[WaitTrackedObjectsLostCommand::kOpcode] = &createScriptCommand<WaitTrackedObjectsLostCommand>;
	table[WaitCommand::kOpcode] = &createScriptCommand<WaitCommand>;
	table[WaitTargetsDownCommand::kOpcode] = &createScriptCommand<WaitTargetsDownCommand>;
	table[WaitTargetsDeadCommand::kOpcode] = &createScriptCommand<WaitTargetsDeadCommand>;
	table[CaptureTargetCommand::kOpcode] = &createScriptCommand<CaptureTargetCommand>;
	table[WaitEnterMarkedVehicleCommand::kOpcode] = &createScriptCommand<WaitEnterMarkedVehicleCommand>;
	table[SendRandomEventCommand::kOpcode] = &createScriptCommand<SendRandomEventCommand>;
	table[RepeatRandomEventCommand::kOpcode] = &createScriptCommand<RepeatRandomEventCommand>;
}
