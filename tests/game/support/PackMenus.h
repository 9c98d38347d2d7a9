#ifndef KESTRANE_TESTS_GAME_SUPPORT_PACKMENUS_H
#define KESTRANE_TESTS_GAME_SUPPORT_PACKMENUS_H

// The menu manager set up over the pack's menu movie, written into a test's data folder as
// "newmenu.fua": its HUD text slots, widgets and states then work as in the game. Runs that do
// not advance the menus take the movie without its intro functions, so that an intro counts as
// shown at once, as on a movie without them.

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <brix/Fs.h>

#include "Game/Menus/MenuManager.h"
#include "samplepack/MenuMovieContract.h"
#include "fixtures/DataTree.h"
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

//! Sets the manager up on the pack's movie: a file in the data folder of the process's roots, or,
//! without roots, a movie the player reads from memory. The manager is dropped again at the end.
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
		if (const brix::Fs* roots = brix::fs::GetRoots())
		{
			std::ofstream out(std::string(roots->GetDataDir()) + "newmenu.fua", std::ios::binary);
			out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
		}
		else
		{
			// The runtime first: its set-up would replace the memory opener.
			if (!Runtime)
				Runtime = std::make_unique<vecta_test::SRuntimeSetUp>();
			if (!Files)
				Files = std::make_unique<vecta_test::MemoryFileSystem>();
			Files->add(MenuManager::kMovieFile, bytes);
			Files->add("newmenu.fua", bytes);
		}
		MenuManager::getInstance().init();
	}

private:
	std::unique_ptr<vecta_test::SRuntimeSetUp> Runtime;
	std::unique_ptr<vecta_test::MemoryFileSystem> Files;
};

} // namespace menus_test

#endif
