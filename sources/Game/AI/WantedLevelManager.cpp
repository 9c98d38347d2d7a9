/*
 * Turns the player's crimes into points and a level, and takes both away again once nobody has
 * seen the player for long enough. addCrime looks up a crime's points in the table that load
 * parsed and derives the level from the whole hundreds. update runs on the frame time and drives
 * either the escape timer or the calm timer. It consumes the sighting flag, so the flag has to be
 * set again before each update for which the player counts as seen. The HUD meter may be absent,
 * and the level logic runs without it.
 */
#include "Game/AI/WantedLevelManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Achievements/Achievements.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/WantedMeter.h"
#include "Game/Menus/MenuManager.h"
#include "Game/States/GSBlockingTutorial.h"
#include "Game/Story/StoryManager.h"
#include "IO/DataStream/FileBufferStream.h"
#include "StateMachine/StateMachine.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

WantedLevelManager* WantedLevelManager::instance = nullptr;
bool WantedLevelManager::tutorialShown = false;

namespace
{
constexpr int kMayhemReadMode = 1;
// Milliseconds, indexed by level. Entry 0 is also the calm time after which update forgets loose
// points.
constexpr double kEscapeTime[WantedLevelManager::kMaxLevel + 1] = {15000.0, 14000.0, 23000.0,
																	32000.0, 41000.0, 50000.0};
// Far more than a table of ten short records; a larger file is damaged.
constexpr std::int64_t kMaxMayhemBytes = 1 << 20;

WantedMeter* wantedMeterOfHud()
{
	CHudManager* hud = CHudManager::getInstance();
	return hud != nullptr ? hud->getWantedMeter() : nullptr;
}

int heldWantedLevel(int value, const char* what)
{
	if (value >= 0 && value <= WantedLevelManager::kMaxLevel)
		return value;
	const int held = std::clamp(value, 0, WantedLevelManager::kMaxLevel);
	lumora::os::Printer::logf(lumora::ELL_WARNING, "wanted level: %s %d held to %d", what, value, held);
	return held;
}
} // namespace

WantedLevelManager* WantedLevelManager::getInstance()
{
	if (instance == nullptr)
		instance = new WantedLevelManager();
	return instance;
}

WantedLevelManager* WantedLevelManager::peekInstance()
{
	return instance;
}

void WantedLevelManager::destroyInstance()
{
	delete instance;
	instance = nullptr;
}

WantedLevelManager::WantedLevelManager()
{
	load(kFileName);
}

bool WantedLevelManager::load(const char* fileName)
{
	// Emptied before any check, so a failed load leaves no points from the previous file.
	crimes.clear();
	FileBufferStream file(fileName, kMayhemReadMode);
	const std::int64_t length = file.BytesLeft();
	if (length <= 0 && lumora::io::CMissingDataFile::report(fileName, "wanted level", "crimes add no points"))
		return false;
	if (length <= 0 || length > kMaxMayhemBytes)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: %lld bytes is no crime table; crimes add no points", fileName,
								  static_cast<long long>(length));
		return false;
	}
	std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
	const int read = file.Read(bytes.data(), static_cast<int>(length));
	// A short read shrinks the buffer to the bytes really read, so parse never sees the zero
	// filling behind them.
	bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
	return crimes.parse(bytes.data(), bytes.size(), fileName);
}

void WantedLevelManager::addCrime(int kind)
{
	if (level > 4 || frozen)
		return;
	// Wide enough that no table value can overflow the sum.
	const std::int64_t sum = std::int64_t(points) + crimes.getPoints(kind, level);
	points = static_cast<int>(std::clamp<std::int64_t>(sum, 0, kMaxPoints));
	if (points >= kPointsPerLevel)
	{
		const int newLevel = points / kPointsPerLevel;
		// A change of level drops the remainder: at level 1 with 150 points, a crime worth 170
		// gives 320, so level 3 and 300 points. Within a level the points add up: 150 and 30 give
		// 180.
		if (newLevel != level)
		{
			showFirstChangeTutorial();
			level = newLevel;
			points = newLevel * kPointsPerLevel;
		}
	}
	calmTimer = 0.0;
}

void WantedLevelManager::showFirstChangeTutorial()
{
	if (tutorialShown || !StoryManager::getInstance()->areTutorialsOn())
		return;
	// Set before the page is pushed, so later level changes skip it.
	tutorialShown = true;
	MenuManager& menus = MenuManager::getInstance();
	menus.setTutorialTexts(kTutorialTitleId, kTutorialBodyId);
	menus.closeAllMenus(false);
	StateMachine::GetInstance().PushState(new GSBlockingTutorial());
}

void WantedLevelManager::setLevel(int value)
{
	level = heldWantedLevel(value, "set to");
	points = level * kPointsPerLevel;
}

void WantedLevelManager::raiseToLevel(int value)
{
	if (level < value)
		setLevel(value);
}

void WantedLevelManager::clear()
{
	level = 0;
	points = 0;
	setBlink(false);
	showLevel(0);
	lockValue = 0;
	missionValue = 0;
}

void WantedLevelManager::restorePoints()
{
	// Unlike setLevel this keeps the points inside a level: 250 saved points give level 2 and stay
	// 250.
	points = savedPoints;
	level = savedPoints / kPointsPerLevel;
	if (level >= 0 && level <= kMaxLevel)
		showLevel(level);
}

void WantedLevelManager::lock(int value)
{
	frozen = true;
	if (value != -1)
		lockValue = value;
}

double WantedLevelManager::getEscapeTime(int value)
{
	return kEscapeTime[std::clamp(value, 0, kMaxLevel)];
}

void WantedLevelManager::update(double frameTimeMs)
{
	// The tweak is a free integer; the escape time is indexed by the level, so it is held first.
	if (tweakWantedLevel)
		level = std::clamp(wantedLevel, 0, kMaxLevel);
	// A sighting outranks everything else: it ends a running escape, and the next one starts from
	// 0.
	if (seenByPolice)
	{
		setBlink(false);
		escaping = false;
		calmTimer = 0.0;
		seenByPolice = false;
		return;
	}
	// Starting takes a frame of its own. A mission value other than 0 holds back a new escape but
	// does not stop one already running.
	if (level >= 1 && !escaping && missionValue == 0)
	{
		escaping = true;
		escapeTimer = 0.0;
		return;
	}
	if (escaping)
	{
		setBlink(true);
		// Tested before this frame's time is added, so level 2 is lost on the first update that
		// finds 23000 ms already gathered.
		if (escapeTimer >= getEscapeTime(level))
		{
			setBlink(false);
			points = 0;
			level = 0;
			Achievements::onWantedLevelLost(1);
			escaping = false;
		}
		else
			escapeTimer += frameTimeMs;
		return;
	}
	// Reached while no escape runs or starts. Sightings and counted crimes set this timer back to
	// 0.
	if (calmTimer >= kEscapeTime[0])
	{
		points = 0;
		level = 0;
		calmTimer = 0.0;
	}
	else
		calmTimer += frameTimeMs;
}

void WantedLevelManager::showLevel(int shown)
{
	if (WantedMeter* m = wantedMeterOfHud())
		m->setShownLevel(shown);
}

void WantedLevelManager::setBlink(bool on)
{
	if (WantedMeter* m = wantedMeterOfHud())
		m->setBlink(on);
}
