#ifndef PLATFORM_HOST_IHOSTSCREENOVERLAY_H
#define PLATFORM_HOST_IHOSTSCREENOVERLAY_H

namespace host
{

//! Something the phone shows over the GL view (a full-screen movie): drawn into the frame just
//! before it is shown, and shown by the host itself on a tick the game presents nothing.
class IHostScreenOverlay
{
public:
	virtual ~IHostScreenOverlay() = default;
	virtual bool IsShowing() const = 0;
	//! Draws over the whole surface of that size, with the surface's context current.
	virtual void Draw(int width, int height) = 0;
	//! Clears the whole surface to black, with the surface's context current. The host shows this
	//! on the tick the overlay goes while the game presents nothing: the overlay was drawn into the
	//! game's frame, and once it is taken away the view under it has drawn nothing of its own.
	virtual void Clear(int width, int height) = 0;
};

} // namespace host

#endif
