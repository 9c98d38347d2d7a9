#ifndef TESTS_GAME_SUPPORT_KEPTSTORYSCRIPTS_H
#define TESTS_GAME_SUPPORT_KEPTSTORYSCRIPTS_H

#include <memory>
#include <vector>

#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"

//! Empty story scripts kept by the script manager, the one at index i as story script i, so that
//! the script the game asks for by index and what it starts, stops or resumes show in the
//! scripts' own states. The manager forgets its kept scripts when this is made and when it goes.
class KeptStoryScripts
{
public:
	explicit KeptStoryScripts(int count)
	{
		ScriptManager* manager = ScriptManager::getInstance();
		manager->storyScript = nullptr;
		manager->clearScripts();
		for (int i = 0; i < count; ++i)
		{
			scripts.push_back(std::make_unique<Script>());
			manager->addScript(Script::kStoryBank, scripts.back().get());
		}
	}
	~KeptStoryScripts() { ScriptManager::getInstance()->clearScripts(); }
	KeptStoryScripts(const KeptStoryScripts&) = delete;
	KeptStoryScripts& operator=(const KeptStoryScripts&) = delete;

	Script& operator[](int index) { return *scripts[static_cast<std::size_t>(index)]; }

	//! The indices of the scripts that run, in index order.
	std::vector<int> running() const { return inState(ESS_RUNNING); }
	std::vector<int> inState(int state) const
	{
		std::vector<int> found;
		for (std::size_t i = 0; i < scripts.size(); ++i)
			if (scripts[i]->getState() == state)
				found.push_back(static_cast<int>(i));
		return found;
	}
	//! Every script back to stopped, so that the next start shows again.
	void stopAll()
	{
		for (const std::unique_ptr<Script>& script : scripts)
			script->setState(ESS_STOPPED, -1);
	}

private:
	std::vector<std::unique_ptr<Script>> scripts;
};

#endif
