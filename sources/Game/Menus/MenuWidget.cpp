/*
 * Drives one clip of the menu movie for the widget classes built on it. The shown and
 * buttonsEnabled flags are updated even when the clip was not found, so menu states can go on
 * asking about a widget that has nothing to draw. Button changes are made by searching the clip
 * for "btn" characters and passing each to the movie. Reports go to a single owning state, which
 * setOwner() replaces.
 */
#include "Game/Menus/MenuWidget.h"

#include <cstring>

#include "Game/Menus/MenuState.h"
#include "vecta/character.h"
#include "vecta/log.h"
#include "vecta/qs_string.h"

MenuWidget::MenuWidget(RenderFX* movie_, const char* clipName) : movie(movie_)
{
	if (movie != nullptr && clipName != nullptr)
		clip = movie->Find(clipName);
	if (clip == nullptr)
	{
		vecta::log_error("MenuWidget: the menu movie has no clip \"%s\"\n", clipName != nullptr ? clipName : "");
		return;
	}
	// shown is still false here, so the clip starts out hidden.
	clip->set_visible(shown);
}

void MenuWidget::show()
{
	shown = true;
	if (clip == nullptr)
		return;
	clip->set_visible(true);
	// movie needs no test of its own: clip can only have been found through it.
	movie->PlayAnim(clip, "show", 0);
}

void MenuWidget::hide(bool animate)
{
	shown = false;
	if (clip == nullptr)
		return;
	// The clip stays visible while "hide" plays; the manager's idle test hides it once stopped.
	if (animate && clip->goto_labeled_frame(vecta::qs_stringi("hide")))
	{
		clip->set_play_state(vecta::character::PLAY);
		return;
	}
	clip->set_visible(false);
}

void MenuWidget::enableButtons()
{
	buttonsEnabled = true;
	if (clip == nullptr)
		return;
	vecta::array<vecta::character*>& found = movie->FindCharacters(clip, "btn", 1);
	// The search array is reused by SetEnabled's own searches, so the list is copied first.
	vecta::array<vecta::character*> buttons;
	for (int i = 0; i < found.size(); ++i)
		buttons.push_back(found[i]);
	for (int i = 0; i < buttons.size(); ++i)
		movie->SetEnabled(buttons[i], true);
}

void MenuWidget::disableButtons()
{
	buttonsEnabled = false;
	if (clip == nullptr)
		return;
	vecta::array<vecta::character*>& found = movie->FindCharacters(clip, "btn", 2);
	vecta::array<vecta::character*> buttons;
	for (int i = 0; i < found.size(); ++i)
		buttons.push_back(found[i]);
	for (int i = 0; i < buttons.size(); ++i)
		if (buttons[i]->get_visible())
			movie->SetEnabled(buttons[i], false);
}

void MenuWidget::setOwner(MenuState* state)
{
	if (owner == state)
		return;
	// The old owner is told while getOwner() still names it, so its handler sees the state before
	// the change.
	if (owner != nullptr)
		owner->onWidgetEvent(this, 0);
	owner = state;
}

void MenuWidget::report(int code)
{
	if (owner != nullptr)
		owner->onWidgetEvent(this, code);
}

const char* MenuWidget::getEventPath(RenderFX::Event& event)
{
	// A path that is already filled is returned as it is, so repeated calls for one event cost
	// nothing.
	if (event.path[0] != '\0' || event.target == nullptr)
		return event.path;
	constexpr int kMaxLevels = 32;
	const char* names[kMaxLevels];
	int count = 0;
	// Collects from the target upwards, so the names come out deepest first and the loop below
	// reads them backwards.
	for (vecta::character* ch = event.target; ch != nullptr && count < kMaxLevels; ch = ch->get_parent())
		if (ch->get_name().length() > 0)
			names[count++] = ch->get_name().c_str();
	std::size_t used = 0;
	for (int i = count - 1; i >= 0; --i)
	{
		const std::size_t length = std::strlen(names[i]);
		const std::size_t needed = length + (used > 0 ? 1 : 0);
		// Needs room for the separator, the name and the final null. When one does not fit, the
		// path ends at the last whole name, losing the deepest ones.
		if (used + needed >= sizeof(event.path))
			break;
		if (used > 0)
			event.path[used++] = '.';
		std::memcpy(event.path + used, names[i], length);
		used += length;
	}
	event.path[used] = '\0';
	return event.path;
}

int MenuWidget::buttonDigit(const char* name)
{
	if (name == nullptr || std::strlen(name) < 8)
		return -1;
	// "btnMain3" has 8 characters, so index 7 is '3' and gives 3; "btnMain12" gives 1, since one
	// digit is read.
	const int digit = name[7] - '0';
	return digit >= 0 && digit <= 9 ? digit : -1;
}
