#ifndef GAME_MENUS_MENUSTATE_H
#define GAME_MENUS_MENUSTATE_H

#include <vector>

#include "menufx/MenuFX.h"

class MenuWidget;

//! One menu screen: no clip of its own (registered over the movie's "dummy"), only the list of
//! widgets (indexes of the manager's table) that it shows when it becomes the top state.
class MenuState : public MenuFX::State
{
public:
	explicit MenuState(const char* name) : MenuFX::State(name) {}

	//! Records the push depth.
	void onPush() override;
	//! The last menu leaving hides every shown widget that may close.
	void onPop() override;
	//! Enables the buttons of its shown widgets, hides (or, for dialogs, disables) the others,
	//! then shows its own.
	void onActivate() override;
	//! Focus to a rolled-over "btn", then the event to its shown widgets until one handles it.
	void OnEvent(RenderFX::Event& event) override;

	//! Refreshes each of its widgets.
	virtual void refresh();
	//! A widget it owns reports a code (0: taken over by another state).
	virtual bool onWidgetEvent(MenuWidget* widget, int code);
	//! Dialogs leave the screen below shown with its buttons off.
	virtual bool keepsOtherWidgets() const { return false; }
	//! The widget holding a dialog's question and answer; null for other states.
	virtual MenuWidget* getDialogWidget() const { return nullptr; }

	int getPushDepth() const { return pushDepth; }
	//! A dialog's answer: true for "yes".
	bool getAnswer() const { return answer; }
	//! The question of the dialog widget.
	void setDialogText(int textId);
	//! The amount of the price dialog widget (widget 30).
	void setDialogAmount(int amount);

	const std::vector<int>& getWidgets() const { return widgets; }
	bool hasWidget(int index) const;

protected:
	void addWidget(int index) { widgets.push_back(index); }
	//! Drops one occurrence of index.
	void removeWidget(int index);

	std::vector<int> widgets;
	int pushDepth = 0;
	bool answer = false;
};

#endif
