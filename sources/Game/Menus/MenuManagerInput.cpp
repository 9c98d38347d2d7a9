/*
 * Turns the touches of a frame into cursors for the menu movie, then advances and draws that
 * movie. The steps of update depend on their order: cursors are marked released, touches pass the
 * cheat sequence, live ones are bound, a swipe is decided, the movie gets the cursors and released
 * ones are dropped. Cursor and swipe fields carry their state from one update to the next. Once no
 * widget is shown or playing, idle is set, and without HUD texts or an intro chapter both update
 * and render skip the movie.
 */
#include "Game/Menus/MenuManager.h"

#include <cstdlib>

#include "Core/Application.h"
#include "Core/ScreenSize.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/Elements/Map.h"
#include "Game/Menus/MenuState.h"
#include "Game/Menus/MenuWidget.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetTutorial.h"
#include "StateMachine/StateMachine.h"
#include "lumora/core/rect.h"
#include "lumora/video/IVideoDriver.h"
#include "vecta/character.h"

namespace
{
constexpr int kMaxActiveTouches = 64;
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 320.0f;
// A swipe: the finger lifted after 2 to 30 frames, more than 40 pixels sideways and at most 59 up
// or down (the tracker starts at -1, so these are its raw values).
constexpr int kSwipeMinFrames = 1;
constexpr int kSwipeMaxFrames = 29;
constexpr int kSwipeMinDx = 40;
constexpr int kSwipeMaxDy = 59;
constexpr int kMovieOrientation = 3;
constexpr const char* kGameSettingsState = "OptionGameSettings";
} // namespace

void MenuManager::resetSwipe()
{
	swipeDx = swipeDy = swipeFrames = swipeLastX = swipeLastY = -1;
}

bool MenuManager::drawsNothing() const
{
	return idle && shownHudTexts == 0 && introChapter == 0;
}

void MenuManager::update(StateMachine& machine)
{
	int w = 0, h = 0;
	screenSize(w, h);
	// The size is stored only when the application and its string manager exist, so until then
	// each update tries again to place the map view.
	if ((w != lastScreenWidth || h != lastScreenHeight) && Application::GetInstance() != nullptr
		&& Application::GetInstance()->GetStringManager() != nullptr)
	{
		initMapView();
		lastScreenWidth = w;
		lastScreenHeight = h;
	}
	handledEvents = 0;
	if (getMenuDepth() > 0)
	{
		// Every cursor counts as released until bindCursors finds its touch again. A lifted finger
		// therefore still has its cursor, with state 0, when passCursors runs, and loses it right
		// after.
		for (int i = 0; i < cursorCount; ++i)
			cursors[i].state = 0;
		int active[kMaxActiveTouches];
		int count = 0;
		MultiTouchHandler* touches = MultiTouchHandler::GetInstance();
		if (touches != nullptr)
		{
			count = touches->GetActiveTouches(active, kMaxActiveTouches);
			runCheatSequence(*touches, active, count);
			bindCursors(*touches, active, count);
		}
		// Decided before passCursors, so swipeInProgress is already set when the movie gets the
		// release of the same finger.
		decideSwipe(count);
		passCursors();
		removeReleasedCursors();
		// A finger dragging the tutorial box keeps its touch from the controls under it.
		auto* tutorial = dynamic_cast<WidgetTutorial*>(getWidget(kTutorialWidget));
		if (handledEvents == 0 && tutorial != nullptr && tutorial->isShown() && tutorial->isDragging())
			countHandledEvent();
	}
	if (!idle)
		runIdleTest();
	if (drawsNothing() || menu == nullptr)
		return;
	menu->Update(static_cast<int>(machine.GetDeltaTime()), false);
}

void MenuManager::runCheatSequence(MultiTouchHandler& touches, int* active, int& count)
{
	if (!cheatSequence.isArmed() || cheatsUnlocked || count == 0)
		return;
	int w = 0, h = 0;
	screenSizeOrDesign(w, h);
	// The zones are laid out for 480 by 320: on a 960 by 640 screen both factors are 2, so an edge
	// at 100 is tested at 200.
	const float sx = static_cast<float>(w) / kDesignWidth;
	const float sy = static_cast<float>(h) / kDesignHeight;
	const menucheat::SZone& zone = cheatSequence.expectedZone();
	const bool hit = touches.IsTouchInRect(
		lumora::core::rect<float>(zone.left * sx, zone.top * sy, zone.right * sx, zone.bottom * sy));
	if (cheatSequence.onTouchFrame(hit) == menucheat::CheatSequence::MISSED)
		return;
	// A taken tap presses nothing in the movie.
	touches.ResetAllTouches();
	// The list was read before the reset; without reading it again, bindCursors would still bind
	// the taken touch.
	count = touches.GetActiveTouches(active, kMaxActiveTouches);
	// After an accepted tap, step 0 means that the sequence has come round past its last zone; any
	// other step waits for the next tap.
	if (cheatSequence.getStep() != 0)
		return;
	cheatsUnlocked = true;
	if (isCurrentState(kGameSettingsState))
		refreshTop();
	playUISound(kSoundUnlock);
}

void MenuManager::bindCursors(MultiTouchHandler& touches, const int* active, int count)
{
	for (int t = 0; t < count; ++t)
	{
		const int touch = active[t];
		int cursor = -1;
		for (int i = 0; i < cursorCount && cursor < 0; ++i)
			if (cursorTouchIds[i] == touch)
				cursor = i;
		if (cursor < 0)
		{
			if (cursorCount >= kCursorCount)
				continue; // a fifth finger is not passed
			cursor = cursorCount++;
			cursorTouchIds[cursor] = touch;
		}
		const TouchPoint* at = touches.GetTouchPosition(touch);
		if (at == nullptr)
			continue;
		RenderFX::Cursor& c = cursors[cursor];
		c.state = 1;
		c.x = static_cast<float>(at->x);
		c.y = static_cast<float>(at->y);
		// Several fingers add to the same counters, but decideSwipe resets them in the same update
		// unless exactly one touch is down.
		++swipeFrames;
		// The first position only sets the start point, as there is nothing yet to measure from.
		if (swipeLastX != -1)
		{
			swipeDx += at->x - swipeLastX;
			swipeDy += at->y - swipeLastY;
		}
		swipeLastX = at->x;
		swipeLastY = at->y;
	}
}

void MenuManager::decideSwipe(int count)
{
	// One finger still down may yet become a swipe, so its sums go on growing. Two or more fingers
	// end the attempt, and tracking starts afresh.
	if (count == 1)
		return;
	swipeInProgress = false;
	if (count == 0)
	{
		auto* arrows = dynamic_cast<WidgetArrows*>(getWidget(kArrowsWidget));
		// A finger going from x 100 to 160 in 10 frames leaves swipeFrames at 9 and swipeDx at -1
		// + 60 = 59, which passes. With no touch before, swipeFrames is still -1 and fails.
		const bool swiped = swipeFrames >= kSwipeMinFrames && swipeFrames <= kSwipeMaxFrames
			&& std::abs(swipeDx) > kSwipeMinDx && swipeDy >= -kSwipeMaxDy && swipeDy <= kSwipeMaxDy;
		if (swiped && arrows != nullptr && arrows->getOwner() != nullptr)
		{
			swipeInProgress = true;
			// A finger moving right turns back.
			arrows->step(swipeDx >= 1);
			arrows->refresh();
			arrows->getOwner()->onWidgetEvent(arrows, 1);
		}
	}
	resetSwipe();
}

void MenuManager::passCursors()
{
	if (menu == nullptr)
		return;
	if (cursorCapture && capturedCursor >= 0)
	{
		if (capturedCursor < cursorCount)
			menu->UpdateCursor(cursors[capturedCursor], capturedCursor);
		// The release takes effect after the captured cursor has had its update for this frame;
		// from the next frame on all cursors are passed again.
		if (captureRelease)
		{
			cursorCapture = captureRelease = false;
			capturedCursor = -1;
		}
		return;
	}
	for (int i = 0; i < cursorCount; ++i)
	{
		menu->UpdateCursor(cursors[i], i);
		if (cursorCapture)
			capturedCursor = i;
	}
}

void MenuManager::removeReleasedCursors()
{
	for (int i = 0; i < cursorCount;)
	{
		if (cursors[i].state != 0)
		{
			++i;
			continue;
		}
		// The last cursor fills the gap, and i stays where it is because the one moved in must be
		// tested too.
		const int last = cursorCount - 1;
		cursors[i] = cursors[last];
		cursorTouchIds[i] = cursorTouchIds[last];
		cursorTouchIds[last] = -1;
		cursors[last] = RenderFX::Cursor();
		cursors[last].x = cursors[last].y = -1.0f;
		--cursorCount;
		if (capturedCursor > i)
			--capturedCursor;
	}
}

// Any shown widget keeps the menus awake. Otherwise clips still playing, such as a closing
// animation, are waited for, while visible clips that have stopped are hidden.
void MenuManager::runIdleTest()
{
	for (MenuWidget* widget : widgets)
		if (widget != nullptr && widget->isShown())
			return;
	bool playing = false;
	for (MenuWidget* widget : widgets)
	{
		vecta::character* clip = widget != nullptr ? widget->getClip() : nullptr;
		if (clip == nullptr || !clip->get_visible())
			continue;
		if (clip->get_play_state() == vecta::character::PLAY)
			playing = true;
		else
			clip->set_visible(false);
	}
	idle = !playing;
}

void MenuManager::render()
{
	if (drawsNothing() || menu == nullptr)
		return;
	menu->SetTextBufferingEnabled(true);
	Application* app = Application::GetInstance();
	lumora::video::IVideoDriver* driver = app != nullptr ? app->GetVideoDriver() : nullptr;
	if (mapMenuDepth != 0 && driver != nullptr)
	{
		driver->beginScene2D();
		// Map is a shared object, so its settings are made again right before it is drawn; the
		// movie follows and lies over it.
		placeMapView();
		Map::getInstance()->draw();
		if (isMapMenuOnTop())
			drawMapOverlay();
		driver->endScene2D();
	}
	int w = 0, h = 0;
	screenSize(w, h);
	menu->SetOrientation(kMovieOrientation);
	menu->SetViewport(0, 0, w, h);
	menu->Render();
}
