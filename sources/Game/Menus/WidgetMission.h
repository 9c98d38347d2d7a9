#ifndef GAME_MENUS_WIDGETMISSION_H
#define GAME_MENUS_WIDGETMISSION_H

#include "Game/Menus/MenuWidget.h"

class LevelObject;
class Script;

//! The mission list's detail pane (widget 6): the selected mission's objective, place, type, reward
//! and contact, its start (or restart, or continue) button and the abort button of the running one.
//! Both buttons ask "Confirm" first; the list carries the answer out through startSelectedMission
//! and abortMission.
class WidgetMission : public MenuWidget
{
public:
	static constexpr int kNoMissionText = 4180;
	static constexpr int kStartText = 4163;
	static constexpr int kRestartText = 4164;
	static constexpr int kAbortText = 4165;
	static constexpr int kContinueText = 4166;
	static constexpr int kLocationTitle = 4167;
	static constexpr int kTypeTitle = 4168;
	static constexpr int kRewardTitle = 4171;
	static constexpr int kQuestion = 4132;
	static constexpr int kStartPointOpcode = 142;
	static constexpr int kVariablesOpcode = 167;

	explicit WidgetMission(RenderFX* movie) : MenuWidget(movie, "widgetMission") {}

	void refresh() override;
	//! Releases of the start and abort buttons, both ignored during a page swipe.
	void onEvent(RenderFX::Event& event) override;

	//! The selected mission becomes the current one; when its script begins (past opcode-167
	//! commands and unresolved start points) with a start point that names an object, the player
	//! goes there, the map closes without its fade and the mission manager is cleared.
	void startSelectedMission();
	//! One failure more, the chapter's scripts from the start, no current mission.
	void abortMission();

	void setSelectedMission(Script* script) { selectedMission = script; }
	Script* getSelectedMission() const { return selectedMission; }
	Script* getCurrentMission() const { return currentMission; }
	void setCurrentMission(Script* script) { currentMission = script; }
	bool hasMission() const { return missionShown; }

	//! The start point the script's first commands name, or null (the start rule's search).
	static LevelObject* findStartObject(const Script* script);

private:
	void askConfirm(int request);

	Script* selectedMission = nullptr;
	Script* currentMission = nullptr;
	bool missionShown = false;
};

#endif
