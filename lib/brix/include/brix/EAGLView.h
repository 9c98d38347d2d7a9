#ifndef BRIX_EAGLVIEW_H
#define BRIX_EAGLVIEW_H

#include "brix/Event.h"
#include "brix/GenericGLView.h"
#include "brix/Mutex.h"

namespace brix
{

class App;

//! The application's main view: one per process. Each frame tick calls the application's Update;
//! it queues platform notifications for the application (life-cycle events reach it at once once
//! the view has it) and stores touches in the framework's touch ring for the input manager.
class EAGLView : public GenericGLView
{
public:
	static constexpr unsigned kEventCapacity = 32;

	EAGLView();
	//! Stops being the main view and stops the animation.
	~EAGLView() override;

	//! The main view, or null.
	static EAGLView* GetMainView();

	//! Becomes the main view (a second live one is a programming error), takes the globals'
	//! application and schedules InitUserApp on a one-shot 1/60 s timer.
	bool InitWithFrame(float x, float y, float width, float height) override;
	//! Becomes first responder, makes the context, starts the animation.
	void InitUserApp();
	//! Calls the application's Update.
	void DrawView() override;

	//! A life-cycle event goes to the application at once when the view has one; any other is
	//! queued. A full queue drops its oldest event, with a console line naming it.
	void PushEvent(Event e);
	//! Oldest queued event, or 0 when empty (0 is also orientation "unknown": use the other form).
	Event PopEvent();
	//! False when empty; else moves the oldest event into out.
	bool PopEvent(Event& out);
	unsigned GetEventCount();

	void TouchesBegan(const host::SHostTouch* touches, int count) override;
	void TouchesMoved(const host::SHostTouch* touches, int count) override;
	void TouchesEnded(const host::SHostTouch* touches, int count) override;
	void TouchesCancelled(const host::SHostTouch* touches, int count) override;
	void KeyChanged(int key, bool down) override;
	//! The framework mouse follows a window's mouse, in the view's pixels.
	void MouseMoved(float x, float y) override;
	void MouseButtonChanged(int button, bool down) override;

	bool CanBecomeFirstResponder() const { return true; }
	bool IsFirstResponder() const { return firstResponder; }
	void MotionBegan() {}
	void MotionEnded() {}
	void MotionCancelled() { MotionEnded(); }

	App* GetUserApp() const { return mUserApp; }

protected:
	App* mUserApp = nullptr;
	Mutex mEventsMutex;
	unsigned mHead = 0;
	unsigned mSize = 0;
	Event mArray[kEventCapacity] = {};

private:
	static void OnInitTimer(void* self);
	void AddTouches(int type, const host::SHostTouch* touches, int count);

	int initTimer = -1;
	bool firstResponder = false;
};

//! Stores one touch (position in points, scaled to pixels by the application's screen scale) in
//! the framework's touch ring under the touch mutex. False without globals.
bool AddTouch(int type, unsigned id, int tapCount, float x, float y);

} // namespace brix

#endif
