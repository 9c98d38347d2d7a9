#ifndef KESTRANE_TESTS_GAME_SUPPORT_PACKMENUS_H
#define KESTRANE_TESTS_GAME_SUPPORT_PACKMENUS_H

// The menu manager set up over the pack's menu movie, read by the player from memory as
// "./newmenu.fua": its HUD text slots, widgets and states then work as in the game. Runs that do
// not advance the menus take the movie without its intro functions, so that an intro counts as
// shown at once, as on a movie without them.

#include <functional>
#include <memory>
#include <string>
#include <vector>


#include "Game/Menus/MenuManager.h"
#include "samplepack/MenuMovieContract.h"
#include "fixtures/MenuMovieWriter.h"
#include "menufx/MenuFX.h"
#include "vecta/character.h"
#include "vecta/menufx/RenderFXTestSupport.h"

namespace menus_test
{

using MovieChange = std::function<void(menu_movie::SMenuMovie&)>;

inline std::vector<std::uint8_t> packMovieBytes(bool withIntro, const MovieChange& change = MovieChange())
{
	menu_movie::SMenuMovie movie = menu_layout::contractMovie();
	if (!withIntro)
		movie.functions.clear();
	if (change)
		change(movie);
	return menu_movie::MenuMovieBuilder().build(movie);
}

//! The clip or field of that name anywhere in the movie, or null.
inline menu_movie::SMenuClip* findIn(std::vector<menu_movie::SMenuClip>& tree, const std::string& name)
{
	for (menu_movie::SMenuClip& c : tree)
	{
		if (c.name == name)
			return &c;
		if (menu_movie::SMenuClip* found = findIn(c.children, name))
			return found;
	}
	return nullptr;
}

//! Whether the manager's movie has the character at path and it is visible.
inline bool clipVisible(const char* path)
{
	MenuFX* fx = MenuManager::getInstance().getMenuFX();
	vecta::character* ch = fx != nullptr ? fx->Find(path) : nullptr;
	return ch != nullptr && ch->get_visible();
}

//! The text a HUD slot shows, "" while it is hidden.
inline std::string hudText(int slot)
{
	const char* text = MenuManager::getInstance().getHudText(slot);
	return text != nullptr ? text : "";
}

//! A release on the character at path, as the movie raises it; false when there is none.
inline bool releaseOn(const char* path)
{
	MenuFX* fx = MenuManager::getInstance().getMenuFX();
	RenderFX::Event e;
	e.target = fx != nullptr ? fx->Find(path) : nullptr;
	if (e.target == nullptr)
		return false;
	e.targetName = e.target->get_name().c_str();
	e.type = RenderFX::EVENT_RELEASE;
	fx->SendEvent(e);
	return true;
}

//! The names of the open menus, the bottom first.
inline std::vector<std::string> openMenuNames()
{
	std::vector<std::string> names;
	if (MenuFX* fx = MenuManager::getInstance().getMenuFX())
		for (int i = 0; i < fx->GetStack().size(); ++i)
			names.emplace_back(fx->GetStack()[i]->GetName());
	return names;
}

//! "MenuManager::SetVisible <name> shown" or "... hidden" for each named clip of the manager's
//! movie, as the stand-in manager recorded them.
inline std::vector<std::string> visibilityLines(const std::vector<std::string>& names)
{
	std::vector<std::string> lines;
	for (const std::string& name : names)
		lines.push_back("MenuManager::SetVisible " + name + (clipVisible(name.c_str()) ? " shown" : " hidden"));
	return lines;
}

//! Top clips of those names added to the movie, visible.
inline MovieChange addClips(std::vector<std::string> names)
{
	return [names](menu_movie::SMenuMovie& movie) {
		for (const std::string& name : names)
			movie.top.push_back(menu_movie::clip(name));
	};
}

//! Sets the manager up on the pack's movie, which the player reads from memory (so that a later
//! init, the application's, finds it too). The manager is dropped again at the end.
class SPackMenus
{
public:
	explicit SPackMenus(bool withIntro = false, const MovieChange& change = MovieChange()) { load(withIntro, change); }
	~SPackMenus() { MenuManager::getInstance().shutdown(); }
	SPackMenus(const SPackMenus&) = delete;
	SPackMenus& operator=(const SPackMenus&) = delete;

	//! Sets the manager up again on the movie, changed first.
	void load(bool withIntro, const MovieChange& change = MovieChange())
	{
		const std::vector<std::uint8_t> bytes = packMovieBytes(withIntro, change);
		Files.add(MenuManager::kMovieFile, bytes);
		Files.add("newmenu.fua", bytes);
		MenuManager::getInstance().init();
	}

private:
	// The runtime first: its set-up would replace the memory opener.
	vecta_test::SRuntimeSetUp Runtime;
	vecta_test::MemoryFileSystem Files;
};

} // namespace menus_test

#endif
