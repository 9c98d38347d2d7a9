#ifndef GAME_MENUS_MENUWIDGET_H
#define GAME_MENUS_MENUWIDGET_H

#include "menufx/RenderFX.h"

class MenuState;

namespace vecta
{
class character;
}

//! One named clip of the menu movie: shown and hidden with the clip's own "show" and "hide"
//! labels, its "btn" characters enabled and disabled together, its texts filled from string ids,
//! and the movie's events on its buttons reported to the menu state that owns it.
class MenuWidget
{
public:
	//! Finds the clip by name in movie and hides it; without the clip (or movie) the widget does
	//! nothing, after one log line naming the clip.
	MenuWidget(RenderFX* movie, const char* clipName);
	virtual ~MenuWidget() = default;
	MenuWidget(const MenuWidget&) = delete;
	MenuWidget& operator=(const MenuWidget&) = delete;

	//! Whether a change of menu may hide the widget.
	virtual bool canClose() { return true; }
	virtual void show();
	//! With animate and a "hide" label the clip plays it and stays visible meanwhile.
	virtual void hide(bool animate);
	virtual void enableButtons();
	virtual void disableButtons();
	virtual void onEvent(RenderFX::Event& event) { (void)event; }
	virtual void refresh() {}

	//! A different owner is told with code 0 before the new one is stored.
	void setOwner(MenuState* state);
	MenuState* getOwner() const { return owner; }
	bool isShown() const { return shown; }
	bool areButtonsEnabled() const { return buttonsEnabled; }
	vecta::character* getClip() const { return clip; }
	RenderFX* getMovie() const { return movie; }

	//! The target's instance names from the root down joined by "." (nameless ones skipped, at
	//! most 32 levels); built once into the event's path.
	static const char* getEventPath(RenderFX::Event& event);
	//! The digit at index 7 of a numbered button's name ("btnMain3": 3), or -1.
	static int buttonDigit(const char* name);

	//! Interface sounds of the widgets.
	static constexpr int kSoundRefused = 94;
	static constexpr int kSoundRollOver = 95;

protected:
	//! Reports code to the owner, if any.
	void report(int code);

	vecta::character* clip = nullptr;
	RenderFX* movie = nullptr;
	MenuState* owner = nullptr;
	bool shown = false;
	bool buttonsEnabled = true;
};

#endif
