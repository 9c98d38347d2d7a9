/*
 * Shows a cycling window of twelve text lines over a range of string ids. refresh fills the lines
 * from the scroll position and records which of them hold a web address, and onTap uses that
 * record to turn a touch into a selected link and report code 1. Changing the range or showing the
 * widget puts the scroll back at the first line.
 */
#include "Game/Menus/WidgetAbout.h"

#include <cstdio>
#include <cstring>

#include "Data/Text/StringManager.h"
#include "Game/Menus/MenuManager.h"
#include "vecta/character.h"
#include "vecta/log.h"

namespace
{
constexpr const char* kAboutScroll = "widgetAbout.anim";
constexpr const char* kAboutVersionMark = "%v";
//! The tap's height in the touched field maps onto this many lines.
constexpr float kAboutTapLines = 11.0f;
// Leaves space for the colour markup around a text of full length.
constexpr int kAboutLinkBytes = StringManager::kMaxTextBytes + 64;
} // namespace

WidgetAbout::WidgetAbout(RenderFX* movie_) : WidgetScrollList(movie_, "widgetAbout", "btnTexts", kRowHeight)
{
	if (clip == nullptr)
		return;
	char name[24]; // "txtAbout" and any int
	for (int i = 0; i < kLines; ++i)
	{
		std::snprintf(name, sizeof name, "txtAbout%d", i);
		// The pattern also finds "txtAbout10" for "txtAbout1": only the exact name counts.
		vecta::array<vecta::character*>& found = movie->FindCharacters(clip, name, 0);
		for (int k = 0; k < found.size() && lines[i] == nullptr; ++k)
			if (std::strcmp(found[k]->get_name().c_str(), name) == 0)
				lines[i] = found[k];
		if (lines[i] == nullptr)
			vecta::log_error("WidgetAbout: the about clip has no line %s\n", name);
	}
}

void WidgetAbout::show()
{
	MenuWidget::show();
	first = 0;
	if (scrollClip == nullptr && clip != nullptr)
		scrollClip = movie->Find(kAboutScroll);
	restartScroll();
	firstId = 0;
	endId = kDefaultEnd;
	dragged = false;
}

void WidgetAbout::setTextRange(int firstId_, int endId_)
{
	// Equal ids pass as an empty range, which refresh shows as blank lines. A bad range leaves the
	// old one and the scroll position untouched.
	if (firstId_ < 0 || endId_ < firstId_)
	{
		vecta::log_error("WidgetAbout: text range %d to %d is not a range, kept %d to %d\n", firstId_, endId_, firstId,
			endId);
		return;
	}
	firstId = firstId_;
	endId = endId_;
	first = 0;
	restartScroll();
}

void WidgetAbout::enableButtons()
{
	MenuWidget::enableButtons();
	first = 0;
	restartScroll();
}

void WidgetAbout::onEvent(RenderFX::Event& event)
{
	dragEvent(event);
}

void WidgetAbout::refresh()
{
	MenuManager& manager = MenuManager::getInstance();
	char link[kAboutLinkBytes];
	for (int i = 0; i < kLines; ++i)
	{
		const int k = reduce(first + i);
		const char* text = hasEntries() ? manager.getString(firstId + k) : "";
		std::string shown;
		isLink[i] = StringManager::hasUrl(text);
		if (isLink[i])
		{
			// The line shows a general link text, so the real address is kept here for onTap.
			links[i] = text;
			const int id = std::strstr(text, "itunes") != nullptr ? kAppStoreLinkText : kWebLinkText;
			StringManager::wrapInLinkColor(manager.getString(id), link, sizeof link);
			shown = link;
		}
		else
		{
			// Lines are reused while scrolling, so the address of an earlier link must not stay
			// behind.
			links[i].clear();
			shown = text;
		}
		const std::size_t mark = shown.find(kAboutVersionMark);
		if (mark != std::string::npos)
		{
			char version[16];
			std::snprintf(version, sizeof version, "%i.%i.%i", kVersion[0], kVersion[1], kVersion[2]);
			// Everything from the mark on is cut before the version is added, so "Version %v"
			// becomes "Version 1.1.5".
			shown.resize(mark);
			shown += version;
		}
		manager.setWidgetFieldText(lines[i], shown.c_str(), true, false);
	}
}

void WidgetAbout::onTap(RenderFX::Event& event)
{
	if (event.target == nullptr)
		return;
	const float height = event.target->get_height();
	// Written as a negation so that a NaN height is refused as well as zero, which would break the
	// division below.
	if (!(height > 0.0f))
		return;
	const int line = static_cast<int>(event.y / height * kAboutTapLines);
	if (line < 0 || line >= kLines || !isLink[line])
		return;
	// A copy, so the selection survives the next refresh, which rewrites links.
	selectedLink = links[line];
	hasSelection = true;
	report(1);
}
