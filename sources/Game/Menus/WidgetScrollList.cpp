/*
 * Moves an endless list of rows, either by the scroll clip playing or by a finger. The clip shifts
 * the rows by less than one row height; whole rows move by changing first and calling refresh.
 * While the clip plays, advance steps first on after each refresh, so the row on top is first - 1.
 */
#include "Game/Menus/WidgetScrollList.h"

#include <cmath>
#include <cstring>

#include "Game/Menus/MenuManager.h"
#include "vecta/character.h"
#include "vecta/log.h"
#include "vecta/matrix.h"
#include "vecta/point.h"

namespace
{
constexpr float kListTwipsPerPixel = 20.0f;
//! Farther than any touch on a phone screen: keeps the int arithmetic of a drag in range.
constexpr float kListMaxPixels = 100000.0f;

// The button's name alone does not tell widgets apart, so the target's parents are searched for
// this widget's clip.
bool isUnderClip(vecta::character* ch, const vecta::character* ancestor)
{
	for (; ch != nullptr; ch = ch->get_parent())
		if (ch == ancestor)
			return true;
	return false;
}
} // namespace

WidgetScrollList::WidgetScrollList(RenderFX* movie_, const char* clipName, const char* scrollButton_, int rowHeight_)
	: MenuWidget(movie_, clipName), scrollButton(scrollButton_), rowHeight(rowHeight_)
{
}

int WidgetScrollList::reduce(int p) const
{
	const int n = getSequenceLength();
	if (!hasEntries() || n <= 0)
		return 0;
	// C++ gives the remainder the sign of p: -1 with a length of 14 stays -1 and becomes 13 below.
	const int r = p % n;
	return r < 0 ? r + n : r;
}

void WidgetScrollList::restartScroll()
{
	if (scrollClip != nullptr)
		movie->GotoFrame(scrollClip, 0, true);
}

void WidgetScrollList::advance(bool skip)
{
	if (scrollClip == nullptr || scrollClip->get_play_state() != vecta::character::PLAY)
		return;
	if (skip)
		first = reduce(first + 1);
	refresh();
	first = reduce(first + 1);
}

void WidgetScrollList::disableButtons()
{
	MenuWidget::disableButtons();
	if (scrollClip == nullptr)
		return;
	// Kept so that endDrag can play on from this frame.
	storedFrame = scrollClip->get_current_frame();
	movie->GotoFrame(scrollClip, storedFrame, false);
}

float WidgetScrollList::movieY(const RenderFX::Event& event)
{
	vecta::point world(event.x, event.y);
	if (event.target != nullptr)
		event.target->get_world_matrix().transform(&world, vecta::point(event.x, event.y));
	return world.m_y / kListTwipsPerPixel;
}

bool WidgetScrollList::dragEvent(RenderFX::Event& event)
{
	if (event.targetName == nullptr || std::strcmp(event.targetName, scrollButton) != 0 || clip == nullptr
		|| !isUnderClip(event.target, clip))
		return false;
	MenuManager& manager = MenuManager::getInstance();
	manager.setCursorCapture();
	event.handled = true;
	switch (event.type)
	{
	case RenderFX::EVENT_DRAG: {
		const float y = movieY(event);
		if (!std::isfinite(y) || std::fabs(y) > kListMaxPixels)
		{
			vecta::log_error("WidgetScrollList: a move at y %g is ignored\n", static_cast<double>(y));
			break;
		}
		if (anchor == -1)
		{
			// Adding the current frame keeps the rows still at the first move: at y 200 and frame
			// 10 the anchor is 210, so d is 10 and the frame stays 10.
			anchor = static_cast<int>(y) + (scrollClip != nullptr ? scrollClip->get_current_frame() : 0);
			dragStart = first - 1;
			dragged = true;
		}
		const int d = static_cast<int>(static_cast<float>(anchor) - y);
		// With rows of 36 pixels, d = 40 gives offset 1 and frame 4; d = -5 gives offset -1 and
		// frame 30.
		const int offset = d / rowHeight - (d < 0 ? 1 : 0);
		const int next = reduce(dragStart + offset);
		if (next != first)
		{
			first = next;
			refresh();
		}
		// Kept as the stored frame, so that scrolling resumes where the finger left the rows.
		const int rest = d % rowHeight;
		storedFrame = d >= 0 ? rest : rowHeight - 1 - (rest < 0 ? -rest : rest);
		if (scrollClip != nullptr)
			movie->GotoFrame(scrollClip, storedFrame, false);
		break;
	}
	case RenderFX::EVENT_RELEASE:
		manager.clearFocus();
		if (!dragged)
			onTap(event);
		dragged = false;
		endDrag(false);
		break;
	case RenderFX::EVENT_FOCUS_OUT:
		endDrag(true);
		break;
	default:
		break;
	}
	return true;
}

void WidgetScrollList::endDrag(bool focusOut)
{
	if (scrollClip != nullptr && scrollClip->get_play_state() == vecta::character::STOP)
		movie->GotoFrame(scrollClip, storedFrame, true);
	anchor = -1;
	// After a drag first is the row on top, so losing focus steps it on to the row below.
	first = reduce(focusOut ? first + 1 : first);
	MenuManager::getInstance().setCaptureRelease();
}
