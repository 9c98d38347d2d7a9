#ifndef TESTS_GAME_SUPPORT_HUDSTEPJOURNAL_H
#define TESTS_GAME_SUPPORT_HUDSTEPJOURNAL_H

#include <functional>
#include <string>
#include <utility>

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/IHudStepObserver.h"

//! For its lifetime, writes the HUD manager's layout, touch-zone and hide steps through the writer
//! a test gives, in order with whatever else it writes there: "CHudManager::hideAll".
class HudStepJournal : public IHudStepObserver
{
public:
	explicit HudStepJournal(std::function<void(const std::string&)> writer) : writer(std::move(writer))
	{
		CHudManager::setStepObserver(this);
	}
	~HudStepJournal() override { CHudManager::setStepObserver(nullptr); }
	HudStepJournal(const HudStepJournal&) = delete;
	HudStepJournal& operator=(const HudStepJournal&) = delete;

	void stepRuns(E_HUD_STEP step) override { writer(std::string("CHudManager::") + HudStepNames[step]); }

private:
	std::function<void(const std::string&)> writer;
};

#endif
