#ifndef TESTS_GAME_SUPPORT_RECORDEDMENUSTEPS_H
#define TESTS_GAME_SUPPORT_RECORDEDMENUSTEPS_H

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Game/Menus/IMenuStackObserver.h"
#include "Game/Menus/MenuManager.h"

//! Listens to the menu manager for its lifetime and keeps each change it makes, in order, one line each:
//! "push Map", "push MainMenu silent", "pop Map", "close all", "close tutorial", "close tutorial at once",
//! "chapter intro 1 3 2 20496 20497 0", "reload texts" and "reload texts clearing fonts".
class RecordedMenuSteps : public IMenuStackObserver
{
public:
	//! With a writer, every line also goes there (a test that keeps one journal of several sources).
	explicit RecordedMenuSteps(std::function<void(const std::string&)> writer = {}) : forward(std::move(writer))
	{
		MenuManager::setStackObserver(this);
	}
	~RecordedMenuSteps() override { MenuManager::setStackObserver(nullptr); }
	RecordedMenuSteps(const RecordedMenuSteps&) = delete;
	RecordedMenuSteps& operator=(const RecordedMenuSteps&) = delete;

	void menuPushed(const char* name, bool silent) override { note(std::string("push ") + name + (silent ? " silent" : "")); }
	void menuPopped(const char* name) override { note(std::string("pop ") + name); }
	void allMenusClosing() override { note("close all"); }
	void tutorialClosing(bool animated) override { note(animated ? "close tutorial" : "close tutorial at once"); }
	void chapterIntroShown(const SChapterIntroShow& s) override
	{
		note("chapter intro " + std::to_string(s.chapter) + " " + std::to_string(s.mission) + " " + std::to_string(s.number3) +
			" " + std::to_string(s.titleId) + " " + std::to_string(s.textId) + " " + std::to_string(s.number6));
	}
	void languageTextsReloading(bool clearFonts) override { note(clearFonts ? "reload texts clearing fonts" : "reload texts"); }

	int count(const std::string& step) const { return static_cast<int>(std::count(steps.begin(), steps.end(), step)); }
	//! The steps that begin with the prefix, in order ("pop ").
	std::vector<std::string> starting(const std::string& prefix) const
	{
		std::vector<std::string> found;
		for (const std::string& s : steps)
			if (s.compare(0, prefix.size(), prefix) == 0)
				found.push_back(s);
		return found;
	}
	void clear() { steps.clear(); }

	std::vector<std::string> steps;

private:
	void note(const std::string& step)
	{
		steps.push_back(step);
		if (forward)
			forward(step);
	}

	std::function<void(const std::string&)> forward;
};

#endif
