/*
 * Shows a title and a body text and lets a finger scroll the body in steps. Refresh writes the
 * texts and measures the body, and that height decides whether later drag events scroll. A press
 * sets dragging, the first move sets the anchor, further moves derive step from the distance to
 * it, and a release ends the drag. Show sets step back to 0.
 */
#include "Game/Menus/WidgetTutorial.h"

#include <cmath>
#include <cstring>

#include "Game/Menus/MenuManager.h"
#include "vecta/as_value.h"
#include "vecta/character.h"
#include "vecta/log.h"
#include "vecta/matrix.h"
#include "vecta/point.h"
#include "vecta/qs_string.h"

namespace
{
constexpr float kTutorialTwipsPerPixel = 20.0f;
//! Pixels of finger travel per scroll step.
constexpr int kTutorialPixelsPerStep = 3;
//! Farther than any touch on a phone screen: keeps the int arithmetic of a drag in range.
constexpr float kTutorialMaxPixels = 100000.0f;

float tutorialMovieY(const RenderFX::Event& event)
{
	// The event's point is in the target's own space and in twips; the world matrix brings it into
	// the movie's space.
	vecta::point world(event.x, event.y);
	if (event.target != nullptr)
		event.target->get_world_matrix().transform(&world, vecta::point(event.x, event.y));
	return world.m_y / kTutorialTwipsPerPixel;
}

bool isTarget(const RenderFX::Event& event, const char* name)
{
	return event.targetName != nullptr && std::strcmp(event.targetName, name) == 0;
}
} // namespace

WidgetTutorial::WidgetTutorial(RenderFX* movie_, const char* clipName_, int boxHeight_)
	: MenuWidget(movie_, clipName_), clipName(clipName_), boxHeight(boxHeight_)
{
}

std::string WidgetTutorial::fieldPath(const char* suffix) const
{
	// Built from the constructor's clip name, so the same code serves "widgetTutorial" and
	// "widgetTutoBlock".
	return clipName + suffix;
}

void WidgetTutorial::show()
{
	MenuWidget::show();
	if (clip != nullptr)
		movie->PlayAnim(clip, "show", 0);
	endDrag();
	step = 0;
	dragStart = 0;
}

void WidgetTutorial::endDrag()
{
	anchor = -1;
	dragging = false;
}

void WidgetTutorial::onEvent(RenderFX::Event& event)
{
	MenuManager& manager = MenuManager::getInstance();
	switch (event.type)
	{
	case RenderFX::EVENT_FOCUS_OUT:
		if (anchor != -1 && event.targetName != nullptr && std::strncmp(event.targetName, "btn", 3) == 0)
			endDrag();
		manager.countHandledEvent();
		event.handled = true;
		break;
	case RenderFX::EVENT_PRESS:
		dragging = true;
		manager.countHandledEvent();
		event.handled = true;
		break;
	case RenderFX::EVENT_DRAG:
		if (boxHeight < bodyHeight && dragging && isTarget(event, "btnScroll") && movie != nullptr)
		{
			const float y = tutorialMovieY(event);
			if (!std::isfinite(y) || std::fabs(y) > kTutorialMaxPixels)
			{
				vecta::log_error("WidgetTutorial: a move at y %g is ignored\n", static_cast<double>(y));
				event.handled = true;
				break;
			}
			if (anchor == -1)
			{
				anchor = static_cast<int>(y);
				dragStart = step;
			}
			// From step 0 with the anchor at 200, y 170 gives 30 / 3 = step 10, and y 110 gives
			// 30, cut to 24.
			const int next = dragStart + static_cast<int>(static_cast<float>(anchor) - y) / kTutorialPixelsPerStep;
			step = next < 0 ? 0 : (next > kLastStep ? kLastStep : next);
			movie->GotoFrame(fieldPath(".group.btnScroll").c_str(), step, false);
			movie->SetVisible(fieldPath(".group.arrowUp").c_str(), step > 0);
			movie->SetVisible(fieldPath(".group.arrowDown").c_str(), step < kLastStep);
			manager.countHandledEvent();
		}
		// A drag counts as handled even when the body fits the box and nothing moves.
		event.handled = true;
		break;
	case RenderFX::EVENT_RELEASE:
		if (isTarget(event, "btnClose"))
		{
			report(1);
			event.handled = true;
			break;
		}
		// The event stays unhandled here, so that a derived box can still answer its own buttons.
		endDrag();
		manager.countHandledEvent();
		break;
	default:
		break;
	}
}

void WidgetTutorial::refresh()
{
	if (movie == nullptr || clip == nullptr)
		return;
	MenuManager& manager = MenuManager::getInstance();
	int titleId = -1, bodyId = -1;
	manager.getTutorialTexts(titleId, bodyId);
	if (titleId != -1)
		manager.setFieldText(fieldPath(".group.txtTitle").c_str(), manager.getString(titleId), true, false);
	const std::string body = fieldPath(".group.btnScroll.txtContent");
	if (bodyId != -1)
		manager.setFieldText(body.c_str(), manager.getString(bodyId), true, false);
	// Stays 0 when the field or its textHeight is missing, and the box then does not scroll. The
	// text has to be set first, since the height read here is that of the text in the field.
	bodyHeight = 0;
	if (vecta::character* field = movie->Find(body.c_str()))
	{
		vecta::as_value height;
		if (field->get_member(vecta::qs_stringi("textHeight"), &height))
			bodyHeight = static_cast<int>(height.to_number());
	}
	movie->GotoFrame(fieldPath(".group.btnScroll").c_str(), 0, false);
	movie->SetVisible(fieldPath(".group.arrowUp").c_str(), false);
	movie->SetVisible(fieldPath(".group.arrowDown").c_str(), boxHeight < bodyHeight);
}
