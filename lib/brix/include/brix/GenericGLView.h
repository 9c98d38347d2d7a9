#ifndef BRIX_GENERICGLVIEW_H
#define BRIX_GENERICGLVIEW_H

#include "brix/CreationSettings.h"
#include "host/HostSurface.h"
#include "host/IHostView.h"

namespace brix
{

//! A view that draws with OpenGL ES: it makes the context (ES 2.0 first when allowed, else ES 1.1)
//! with the host's drawing surface as its layer, and drives drawView by a repeating frame timer
//! (or the display link, a frame timer in frames of 1/60 s). The frame timer only starts once the
//! context has been set up, so no frame ever runs without a current context.
class GenericGLView : public host::IHostView
{
public:
	GenericGLView();
	//! Stops the animation, destroys the framebuffer and releases the context.
	~GenericGLView() override;

	GenericGLView(const GenericGLView&) = delete;
	GenericGLView& operator=(const GenericGLView&) = delete;

	//! The last view made.
	static GenericGLView* GenericViewInstance();

	//! Takes the frame (points) and the screen's content scale; not animating, 1/60 s interval,
	//! display link when the system is 3.1 or later and the delegate asked for it.
	virtual bool InitWithFrame(float x, float y, float width, float height);

	//! Makes the context allowed by the settings' driverType and the framebuffer; false when no
	//! context could be made (with the console line) or driverType allows none.
	bool InitGl();
	//! The layer's colour buffer and a 16-bit depth buffer; false when incomplete (with a line).
	bool CreateFrameBuffer();
	void DestroyFrameBuffer();
	bool SetCurrentContext();

	//! Nothing when already animating, or before InitGl has run.
	void StartAnimation();
	void StopAnimation();
	//! Values below 1 are ignored; a running animation restarts with the new interval.
	void SetAnimationFrameInterval(int interval);

	//! Starts the animation (once the context exists).
	void LayoutSubviews() override;
	//! The frame callback; the base prints that it should be reimplemented.
	virtual void DrawView();
	//! Presents the colour buffer.
	void Flush();

	void TouchesBegan(const host::SHostTouch*, int) override {}
	void TouchesMoved(const host::SHostTouch*, int) override {}
	void TouchesEnded(const host::SHostTouch*, int) override {}
	void TouchesCancelled(const host::SHostTouch*, int) override {}

	void SetCreationSettings(CreationSettings* settings) { creationSettings = settings; }
	CreationSettings* GetCreationSettings() const { return creationSettings; }
	host::HostSurface* GetContext() const { return context; }
	bool IsAnimating() const { return animating; }
	bool IsDisplayLinkSupported() const { return displayLinkSupported; }
	int GetAnimationFrameInterval() const { return animationFrameInterval; }
	double GetAnimationInterval() const { return animationInterval; }
	int GetBackingWidth() const { return backingWidth; }
	int GetBackingHeight() const { return backingHeight; }
	float GetContentScaleFactor() const { return contentScaleFactor; }
	bool IsGlInitialised() const { return glInitialised; }

protected:
	int animationFrameInterval = 1;
	CreationSettings* creationSettings = nullptr;
	int animationTimer = -1;              // host timer id, -1 when none
	host::HostSurface* context = nullptr; // the host's surface and context; the host owns it
	bool animating = false;
	bool displayLinkSupported = false;
	int displayLink = -1;                 // host timer id of the display link, -1 when none
	double animationInterval = 1.0 / 60.0;
	unsigned viewFramebuffer = 0;
	unsigned viewRenderbuffer = 0;
	unsigned depthRenderbuffer = 0;
	int backingWidth = 0;
	int backingHeight = 0;
	float frameWidth = 0.0f;              // points
	float frameHeight = 0.0f;
	float contentScaleFactor = 1.0f;
	bool glInitialised = false;
	bool framebufferMade = false;

private:
	static void OnFrameTimer(void* self);
};

} // namespace brix

#endif
