#ifndef GAME_MENUS_WIDGETVOLUMES_H
#define GAME_MENUS_WIDGETVOLUMES_H

#include <string>

#include "Game/Menus/MenuWidget.h"

//! The volumes tab (widget 7): the effects, voices and music bars and the music playlist of the
//! device's library. Every change is saved to the preferences at once; the chosen playlist is
//! applied when the tab is left.
class WidgetVolumes : public MenuWidget
{
public:
	//! Playlist values: none, all songs; 0 and above a playlist of the device's library.
	static constexpr int kNoPlaylist = -2;
	static constexpr int kAllSongs = -1;
	//! Names of this many characters or more are cut.
	static constexpr int kLongName = 21;
	static constexpr int kKeptCharacters = 17;
	static constexpr int kVoicePreview = 308;

	explicit WidgetVolumes(RenderFX* movie) : MenuWidget(movie, "widgetVolumes") {}

	//! The base, then the playlist seen now and its row only with a device library.
	void show() override;
	//! A playlist changed since show is applied (and saved) before the base.
	void hide(bool animate) override;
	void onEvent(RenderFX::Event& event) override;
	void refresh() override;

	//! The process-wide playlist choice, kNoPlaylist at start.
	static int getSelectedPlaylist();
	static void setSelectedPlaylist(int playlist);
	int getShownPlaylist() const { return shownPlaylist; }

	//! A device playlist name as the field shows it: from kLongName characters (UTF-8) on, the
	//! first kKeptCharacters without one trailing space, then "..."; markup characters escaped.
	static std::string displayName(const char* name);
	//! '<', '>' and '&' as entities, so user text can neither open a tag nor name an image.
	static std::string escapeMarkup(const std::string& text);

private:
	struct SBar;
	static const SBar* barOfPath(const char* path);
	void setFromTouch(const SBar& bar, const RenderFX::Event& event);
	static void preview(int id);

	int shownPlaylist = kNoPlaylist;
};

#endif
