/*
 * Connects three volume bars and a playlist line to the SoundManager. A table describes the bars;
 * onEvent finds the bar from the event's path, sets its volume through the table's setter, saves
 * the preferences and calls refresh, which reads the values back. The playlist works differently:
 * the arrows only report a code, the selection is held in a file-level variable, and hide passes a
 * changed selection to the SoundManager. Show has to run before hide, because it records the
 * selection to compare with.
 */
#include "Game/Menus/WidgetVolumes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Data/Text/Utf8Text.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Persistence/Preferences.h"
#include "IO/Audio/SoundManager.h"
#include "IO/Audio/UISoundOutput.h"
#include "lumora/os/Printer.h"
#include "vecta/character.h"
#include "vecta/rect.h"

namespace volumesbar
{
int gSelectedPlaylist = WidgetVolumes::kNoPlaylist;

constexpr int kBarSteps = 19;
constexpr int kPlaylistTitle = 4123;
constexpr int kNoneText = 4124;
constexpr int kAllSongsText = 4125;
constexpr int kEffectsPreview = 95;

void savePreferences()
{
	Preferences().save(Preferences::getFileName());
}
} // namespace

// Describes one bar; the member pointers let the same code read and write each of the volumes.
struct WidgetVolumes::SBar
{
	// Serves both as the part looked for in an event's path and as the clip name in refresh.
	const char* name;
	const char* titleField;
	int titleId;
	float (SoundManager::*get)();
	void (SoundManager::*set)(float);
	int preview; //!< -1: none
};

// A null path gives the table itself, ended by a row without a name.
const WidgetVolumes::SBar* WidgetVolumes::barOfPath(const char* path)
{
	static const SBar kBars[] = {
		{"barSFX", "widgetVolumes.txtSFX", 4121, &SoundManager::getEffectsVolume, &SoundManager::setEffectsVolume, volumesbar::kEffectsPreview},
		{"barVFX", "widgetVolumes.txtVFX", 4122, &SoundManager::getCinematicVolume, &SoundManager::setCinematicVolume, kVoicePreview},
		{"barMusic", "widgetVolumes.txtMusic", 4120, &SoundManager::getMusicVolume, &SoundManager::setMusicVolume, -1},
		{nullptr, nullptr, -1, nullptr, nullptr, -1},
	};
	if (path == nullptr)
		return kBars;
	for (const SBar* bar = kBars; bar->name != nullptr; ++bar)
		if (std::strstr(path, bar->name) != nullptr)
			return bar;
	return nullptr;
}

int WidgetVolumes::getSelectedPlaylist()
{
	return volumesbar::gSelectedPlaylist;
}

void WidgetVolumes::setSelectedPlaylist(int playlist)
{
	volumesbar::gSelectedPlaylist = playlist;
}

// Playlist names go inside the font markup that refresh builds, where a raw angle bracket or
// ampersand would be read as markup.
std::string WidgetVolumes::escapeMarkup(const std::string& text)
{
	std::string out;
	out.reserve(text.size());
	for (const char c : text)
	{
		switch (c)
		{
		case '<': out += "&lt;"; break;
		case '>': out += "&gt;"; break;
		case '&': out += "&amp;"; break;
		default: out += c; break;
		}
	}
	return out;
}

// Cuts at a byte where a character starts, as continuation bytes are skipped, so a multi-byte
// character is not split. Markup is escaped last, so that the added characters neither count
// towards the length nor get cut. A null name gives an empty text.
std::string WidgetVolumes::displayName(const char* name)
{
	std::string text = name != nullptr ? name : "";
	int characters = 0;
	std::size_t cut = std::string::npos;
	for (std::size_t i = 0; i < text.size(); ++i)
	{
		if (utf8text::isContinuation(static_cast<unsigned char>(text[i])))
			continue;
		if (characters == kKeptCharacters)
			cut = i;
		++characters;
	}
	if (characters >= kLongName && cut != std::string::npos)
	{
		text.resize(cut);
		if (!text.empty() && text.back() == ' ')
			text.pop_back();
		text += "...";
	}
	return escapeMarkup(text);
}

void WidgetVolumes::preview(int id)
{
	IUISoundOutput::get().preview(id);
}

void WidgetVolumes::show()
{
	MenuWidget::show();
	shownPlaylist = volumesbar::gSelectedPlaylist;
	if (clip != nullptr)
		movie->SetVisible("widgetVolumes.playlist", SoundManager::getInstance()->hasUserMusic());
	refresh();
}

void WidgetVolumes::hide(bool animate)
{
	if (volumesbar::gSelectedPlaylist != shownPlaylist)
	{
		SoundManager* sounds = SoundManager::getInstance();
		if (volumesbar::gSelectedPlaylist == kNoPlaylist)
			sounds->clearUserPlaylist();
		else
		{
			sounds->enableUserMusicIfAvailable();
			sounds->setUserPlaylist(volumesbar::gSelectedPlaylist);
		}
		// Brings the two in line, so that hiding again without a new choice changes nothing.
		shownPlaylist = volumesbar::gSelectedPlaylist;
		// The playlist is a setting too: it is kept across a restart like the bars.
		volumesbar::savePreferences();
	}
	MenuWidget::hide(animate);
}

void WidgetVolumes::setFromTouch(const SBar& bar, const RenderFX::Event& event)
{
	vecta::rect bounds;
	event.target->get_bound(&bounds);
	const float width = bounds.m_x_max - bounds.m_x_min;
	// The negated comparison also turns away a NaN width.
	if (!std::isfinite(event.x) || !(width > 0.0f) || !std::isfinite(width))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "WidgetVolumes: a touch at %g on \"%s\" of width %g sets no volume",
			static_cast<double>(event.x), bar.name, static_cast<double>(width));
		return;
	}
	// With a width of 190, x 95 gives 0.5 + 1/19, about 0.553; the right edge goes over 1 and is
	// clamped, and 0 is reached only about 10 units left of the bar.
	float volume = event.x / width + 1.0f / volumesbar::kBarSteps;
	volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
	(SoundManager::getInstance()->*bar.set)(volume);
}

void WidgetVolumes::onEvent(RenderFX::Event& event)
{
	if (event.target == nullptr)
		return;
	const char* name = event.targetName != nullptr ? event.targetName : "";
	const SBar* bar = barOfPath(getEventPath(event));
	const bool volumeButton = std::strcmp(name, "btnVolume") == 0;
	SoundManager* sounds = SoundManager::getInstance();
	// A return leaves the event as it came and skips saving; a break leads on to the save and
	// refresh at the end.
	switch (event.type)
	{
	case RenderFX::EVENT_PRESS:
		if (!volumeButton || bar == nullptr)
			return;
		if (bar->preview != -1)
			preview(bar->preview);
		setFromTouch(*bar, event);
		event.handled = true;
		break;
	case RenderFX::EVENT_DRAG:
		if (!volumeButton || bar == nullptr)
			return;
		setFromTouch(*bar, event);
		event.handled = true;
		break;
	case RenderFX::EVENT_RELEASE:
	case RenderFX::EVENT_FOCUS_OUT:
	{
		MenuManager& manager = MenuManager::getInstance();
		// A focus-out that arrives while clearFocus below is running ends here, so the preview is
		// not played twice.
		if (manager.isClearingFocus())
			return;
		if (volumeButton)
		{
			if (bar == nullptr)
				return;
			// The voice is stopped first so that the new preview does not run over the one started
			// by the press.
			if (bar->preview == kVoicePreview)
				sounds->stopSound(kVoicePreview, -1, 0.0f);
			if (bar->preview != -1)
				preview(bar->preview);
			manager.clearFocus();
			event.handled = true;
			break;
		}
		// Losing focus completes a volume drag but does not count as a click on the other buttons.
		if (event.type == RenderFX::EVENT_FOCUS_OUT)
			return;
		if (std::strcmp(name, "btnMute") == 0)
		{
			if (bar == nullptr)
				return;
			(sounds->*bar->set)(0.0f);
		}
		else if (std::strcmp(name, "btnLeft") == 0 || std::strcmp(name, "btnRight") == 0)
		{
			manager.playUISound(kSoundRollOver);
			// The fourth letter tells the arrows apart: "btnLeft" reports 1, "btnRight" reports 2.
			report(name[3] == 'L' ? 1 : 2);
		}
		else
			return;
		event.handled = true;
		break;
	}
	default: return;
	}
	volumesbar::savePreferences();
	refresh();
}

void WidgetVolumes::refresh()
{
	if (clip == nullptr)
		return;
	MenuManager& manager = MenuManager::getInstance();
	SoundManager* sounds = SoundManager::getInstance();
	char path[64];
	for (const SBar* bar = barOfPath(nullptr); bar->name != nullptr; ++bar)
	{
		const float volume = (sounds->*bar->get)();
		manager.setFieldText(bar->titleField, manager.getString(bar->titleId), true, false);
		std::snprintf(path, sizeof(path), "widgetVolumes.%s.btnVolume", bar->name);
		// Volume 0.553 gives frame 10, as 10.5 is cut to an int, and the number below reads 55.
		movie->GotoFrame(path, static_cast<int>(volume * volumesbar::kBarSteps), false);
		std::snprintf(path, sizeof(path), "widgetVolumes.%s.btnMute", bar->name);
		movie->GotoFrame(path, volume != 0.0f ? "on" : "off", false);
		std::snprintf(path, sizeof(path), "widgetVolumes.%s.txtVolume", bar->name);
		char number[16];
		std::snprintf(number, sizeof(number), "%d", static_cast<int>(volume * 100.0f));
		manager.setFieldText(path, number, true, false);
	}
	manager.setFieldText("widgetVolumes.playlist.txtTitle", manager.getString(volumesbar::kPlaylistTitle), true, false);
	std::string value;
	// A selection above kAllSongs is a playlist number; one below it shows the text for none.
	if (volumesbar::gSelectedPlaylist == kAllSongs)
		value = manager.getString(volumesbar::kAllSongsText);
	else if (volumesbar::gSelectedPlaylist < kAllSongs)
		value = manager.getString(volumesbar::kNoneText);
	else
	{
		// Zeroed here and ended again after the call, so the name is terminated even if the call
		// fills the buffer or leaves it untouched.
		char name[SoundManager::kPlaylistNameSize] = {};
		sounds->getPlaylistName(volumesbar::gSelectedPlaylist, name);
		name[sizeof(name) - 1] = '\0';
		value = displayName(name);
	}
	const std::string html = "<font face=\"fontall\">" + value + "</font>";
	manager.setFieldText("widgetVolumes.playlist.txtValue", html.c_str(), true, false);
}
