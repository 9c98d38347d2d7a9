#ifndef TESTS_GAME_SUPPORT_RECORDEDMENUSTEPS_H
#define TESTS_GAME_SUPPORT_RECORDEDMENUSTEPS_H

#include <functional>
#include <string>
#include <utility>

#include "Game/Menus/IMenuStackObserver.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/RecordedCalls.h"

//! Listens to the menu manager for its lifetime and keeps each change it makes in its journal, one line each:
//! "push Map", "push MainMenu silent", "pop Map", "close all", "close tutorial", "close tutorial at once",
//! "chapter intro 1 3 2 20496 20497 0", "reload texts" and "reload texts clearing fonts".
class RecordedMenuSteps : public IMenuStackObserver, public RecordedCalls
{
public:
	//! With a writer, every line also goes there (a test that keeps one journal of several sources).
	explicit RecordedMenuSteps(std::function<void(const std::string&)> writer = {})
	{
		forward = std::move(writer);
		MenuManager::setStackObserver(this);
	}
	~RecordedMenuSteps() override { MenuManager::setStackObserver(nullptr); }

	void menuPushed(const char* name, bool silent) override { called(std::string("push ") + name + (silent ? " silent" : "")); }
	void menuPopped(const char* name) override { called(std::string("pop ") + name); }
	void allMenusClosing() override { called("close all"); }
	void tutorialClosing(bool animated) override { called(animated ? "close tutorial" : "close tutorial at once"); }
	void chapterIntroShown(const SChapterIntroShow& s) override
	{
		called("chapter intro " + std::to_string(s.chapter) + " " + std::to_string(s.mission) + " " + std::to_string(s.number3) +
			" " + std::to_string(s.titleId) + " " + std::to_string(s.textId) + " " + std::to_string(s.number6));
	}
	void languageTextsReloading(bool clearFonts) override { called(clearFonts ? "reload texts clearing fonts" : "reload texts"); }
};

#endif
