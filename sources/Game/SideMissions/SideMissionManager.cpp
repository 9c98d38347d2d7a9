/*
 * Offers side missions by the vehicle the player drives, runs the accepted one and pays it leg by
 * leg. update moves from idle through a random delay to a standing offer; the button then opens
 * the question, and acceptOffer starts the first leg. After that, starting, running and paying
 * repeat until the mission says it is over. The manager owns one mission object for each kind and
 * uses it again for every job, with active pointing at one of them or at nothing.
 */
#include "Game/SideMissions/SideMissionManager.h"

#include <cstdio>
#include <cstdlib>

#include "Game/Achievements/Achievements.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/SideMissions/CheckpointRunMission.h"
#include "Game/SideMissions/PassengerRunMission.h"
#include "Game/SideMissions/SideMissionConfirmState.h"
#include "Game/SideMissions/SideMissionWorld.h"
#include "Game/SideMissions/StationRunMission.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "StateMachine/StateMachine.h"

const char* const SideMissionManager::StateNames[7] = {"IDLE",    "OFFER_PENDING", "OFFERED", "NEXT_LEG",
														"START_LEG", "LEG_RUNNING", "PAY_LEG"};

namespace sidemissionmanager
{
SideMissionManager* gSideMissionManagerInstance = nullptr;
// Not null at any time, as setRandomSource puts std::rand back when given null; update calls it
// unchecked.
SideMissionManager::FRandom gRandom = std::rand;
} // namespace sidemissionmanager

SideMissionManager* SideMissionManager::createInstance()
{
	if (sidemissionmanager::gSideMissionManagerInstance == nullptr)
		sidemissionmanager::gSideMissionManagerInstance = new SideMissionManager();
	return sidemissionmanager::gSideMissionManagerInstance;
}

SideMissionManager* SideMissionManager::getInstance()
{
	// Null until createInstance has run and again after destroyInstance, so callers must test it.
	return sidemissionmanager::gSideMissionManagerInstance;
}

void SideMissionManager::destroyInstance()
{
	delete sidemissionmanager::gSideMissionManagerInstance;
	sidemissionmanager::gSideMissionManagerInstance = nullptr;
}

void SideMissionManager::setRandomSource(FRandom source)
{
	sidemissionmanager::gRandom = source != nullptr ? source : std::rand;
}

SideMissionManager::SideMissionManager()
{
	kinds[0] = new PassengerRunMission();
	kinds[1] = new StationRunMission();
	kinds[2] = new CheckpointRunMission();
}

SideMissionManager::~SideMissionManager()
{
	for (SideMission*& kind : kinds)
	{
		delete kind;
		kind = nullptr;
	}
	active = nullptr;
}

SideMission* SideMissionManager::getKind(int slot) const
{
	return slot >= 0 && slot < kKindCount ? kinds[slot] : nullptr;
}

// Takes ownership of kind in every case; with a slot out of range it is deleted at once.
void SideMissionManager::setKind(int slot, SideMission* kind)
{
	if (slot < 0 || slot >= kKindCount)
	{
		delete kind;
		return;
	}
	// Moved over before the old object is deleted, or active would be left pointing at it.
	if (active == kinds[slot])
		active = kind;
	delete kinds[slot];
	kinds[slot] = kind;
}

SideMission* SideMissionManager::kindForMetatype(int metatype) const
{
	for (SideMission* kind : kinds)
		if (kind != nullptr && kind->getVehicleMetatype() == metatype)
			return kind;
	return nullptr;
}

bool SideMissionManager::isJobRunning() const
{
	// Between two legs the mission itself is idle, so the manager's state must keep the job
	// counted as running. This needs the leg states to come after the offer states in the enum.
	return active != nullptr && (active->isRunning() || state >= ESMM_NEXT_LEG);
}

bool SideMissionManager::storyMissionRuns()
{
	StoryManager* story = StoryManager::peekInstance();
	return story != nullptr && story->getMissionManager().getState() == EMS_RUNNING;
}

void SideMissionManager::pickActiveFromVehicle()
{
	// With no vehicle, or one that has no kind, active stays as it was, so an offer outlasts
	// getting out.
	if (LevelObject* vehicle = sidemissionworld::playerVehicle())
		if (SideMission* kind = kindForMetatype(vehicle->getMetatype()))
			active = kind;
}

void SideMissionManager::update(int dtMs)
{
	switch (state)
	{
	case ESMM_IDLE:
		pickActiveFromVehicle();
		if (active != nullptr)
		{
			// The remainder adds from 0 up to one less than the spread, as long as the source
			// gives no negative number.
			offerDelayMs = kOfferDelayMs + sidemissionmanager::gRandom() % kOfferSpreadMs;
			state = ESMM_OFFER_PENDING;
		}
		break;
	case ESMM_OFFER_PENDING:
		// The delay also runs down during a story mission, so an overdue offer comes with the
		// first update after it.
		offerDelayMs -= dtMs;
		if (active == nullptr || active->isRunning() || storyMissionRuns() || offerDelayMs > 0)
			break;
		sidemissionworld::playSound(kOfferSound);
		if (CHudManager* hud = CHudManager::getInstance())
			hud->setToggleIcon(true);
		active->reset();
		state = ESMM_OFFERED;
		[[fallthrough]];
	case ESMM_OFFERED:
		pickActiveFromVehicle();
		// Changing vehicles can switch the kind while the offer stands; the reset gives whichever
		// is now active round 1 and no clock.
		if (active != nullptr)
			active->reset();
		break;
	case ESMM_NEXT_LEG:
		state = ESMM_START_LEG;
		break;
	case ESMM_START_LEG:
		if (active == nullptr)
		{
			state = ESMM_IDLE;
			break;
		}
		// start leaves round, clock and reward alone, so this state serves the first leg and later
		// ones alike.
		active->start();
		state = ESMM_LEG_RUNNING;
		break;
	case ESMM_LEG_RUNNING:
		if (active == nullptr)
		{
			state = ESMM_IDLE;
			break;
		}
		active->update(dtMs);
		// Success and failure both end in idle here; the next state tells them apart by reward and
		// result.
		if (!active->isRunning())
			state = ESMM_PAY_LEG;
		break;
	case ESMM_PAY_LEG:
		if (active == nullptr)
		{
			state = ESMM_IDLE;
			break;
		}
		// A failed leg has no reward left: nothing is paid or shown.
		if (const int paid = active->getReward(); paid > 0)
		{
			if (Player* player = Player::currentPlayer)
				player->addMoney(paid);
			Achievements::onRewardMoney(paid);
		}
		// Legs one to nine leave the result running and lead to another leg. At the end of a job
		// active is kept, so the idle state goes straight on to a new offer delay.
		state = active->isOver() ? ESMM_IDLE : ESMM_NEXT_LEG;
		break;
	default:
		state = ESMM_IDLE;
		break;
	}
	refreshCountdownText();
}

void SideMissionManager::refreshCountdownText()
{
	MenuManager& menus = MenuManager::getInstance();
	const int left = active != nullptr ? active->getTimeLeft() : -1;
	// The test for zero or more keeps out kNoCountdown, which is -9999.
	if (active != nullptr && active->isRunning() && !storyMissionRuns() && left >= 0 && !gMainMenuOpen)
	{
		char text[32];
		// 83456 ms is shown as 01:23.45; the last digit is cut off, not rounded.
		std::snprintf(text, sizeof(text), "%02d:%02d.%02d", left / 60000, left / 1000 % 60, left % 1000 / 10);
		menus.setHudText(sidemissionworld::kCountdownSlot, text);
		countdownShown = true;
	}
	else if (countdownShown)
	{
		// The flag limits this to the first update after the text was up; later ones leave the
		// slot alone.
		menus.setHudText(sidemissionworld::kCountdownSlot, nullptr);
		countdownShown = false;
	}
}

void SideMissionManager::onSideMissionButton()
{
	// Only a standing offer can be answered, so a press during the delay, a job or a story mission
	// does nothing.
	if (isJobRunning() || storyMissionRuns() || offerDelayMs > 0 || state != ESMM_OFFERED || active == nullptr)
		return;
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setToggleIcon(false);
	if (Vehicle* vehicle = sidemissionworld::playerVehicleBody())
		vehicle->stopDriving();
	StateMachine::GetInstance().PushState(new SideMissionConfirmState(active->getQuestionTextId()));
}

void SideMissionManager::offerVehicleMission()
{
	// Opens the question without waiting for the delay or the offered state; all it needs is an
	// active kind and no job under way.
	if (isJobRunning() || active == nullptr)
		return;
	MenuManager::getInstance().setHudText(sidemissionworld::kCountdownSlot, nullptr);
	countdownShown = false;
	StateMachine::GetInstance().PushState(new SideMissionConfirmState(active->getQuestionTextId()));
}

void SideMissionManager::acceptOffer()
{
	// Skips the next-leg state, which only passes one update between legs.
	if (active != nullptr)
		state = ESMM_START_LEG;
}

void SideMissionManager::endActiveMission(bool showFailureText)
{
	// Must come before active is cleared, since end hands back the passenger and removes the
	// markers.
	if (active != nullptr)
		active->end(showFailureText);
	active = nullptr;
	MenuManager::getInstance().setHudText(sidemissionworld::kCountdownSlot, nullptr);
	countdownShown = false;
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setToggleIcon(false);
	// With active null, the next offer needs the player to be in a vehicle with a matching kind;
	// if that is so already, a new delay starts at the next update.
	state = ESMM_IDLE;
}

void SideMissionManager::forgetObject(const LevelObject* object)
{
	if (object == nullptr)
		return;
	// Every kind is told, not just the active one, because an inactive one can hold pointers too,
	// as the checkpoint list does.
	for (SideMission* kind : kinds)
		if (kind != nullptr)
			kind->forgetObject(object);
}
