/*
 * Keeps the playlist choice of the volumes tab in step with the volumes widget. Activation reads
 * the current choice from the sound manager, and the widget's codes 1 and 2 then move it. The
 * choice is handed over through a static setter, so refresh() has to follow it for the display to
 * change.
 */
#include "Game/Menus/OptionVolumesState.h"

#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetVolumes.h"
#include "IO/Audio/SoundManager.h"

void OptionVolumesState::onActivate()
{
	OptionMenuState::onActivate();
	SoundManager* sounds = SoundManager::peekInstance();
	playlist = sounds != nullptr ? sounds->getUserPlaylist() : WidgetVolumes::kNoPlaylist;
	if (playlist < WidgetVolumes::kNoPlaylist)
		playlist = WidgetVolumes::kNoPlaylist;
	if (auto* volumes = dynamic_cast<WidgetVolumes*>(MenuManager::getInstance().getWidget(kVolumesWidget)))
	{
		WidgetVolumes::setSelectedPlaylist(playlist);
		volumes->setOwner(this);
		volumes->refresh();
	}
}

bool OptionVolumesState::onWidgetEvent(MenuWidget* widget, int code)
{
	auto* volumes = dynamic_cast<WidgetVolumes*>(MenuManager::getInstance().getWidget(kVolumesWidget));
	if (widget == nullptr || widget != volumes)
		return OptionMenuState::onWidgetEvent(widget, code);
	// Other codes, including the 0 sent when ownership passes on, are taken as handled without a
	// step.
	if (code != 1 && code != 2)
		return true;
	SoundManager* sounds = SoundManager::peekInstance();
	// An empty library gives 0 - 1 = -1, so the cycle is just none and all songs.
	const int last = sounds != nullptr ? sounds->getPlaylistCount() - 1 : WidgetVolumes::kAllSongs;
	int next = playlist;
	// With 3 playlists last is 2: forward runs -2, -1, 0, 1, 2 and back to -2, while backward from
	// -2 lands on 2.
	if (code == 2)
		next = playlist >= last ? WidgetVolumes::kNoPlaylist : playlist + 1;
	else
		next = playlist <= WidgetVolumes::kNoPlaylist ? last : playlist - 1;
	if (next < WidgetVolumes::kNoPlaylist)
		next = WidgetVolumes::kNoPlaylist;
	if (next != playlist)
	{
		playlist = next;
		WidgetVolumes::setSelectedPlaylist(playlist);
		volumes->refresh();
	}
	return true;
}
