#ifndef PLATFORM_MOVIE_HOSTMOVIESCREEN_H
#define PLATFORM_MOVIE_HOSTMOVIESCREEN_H

#include <cstdint>

#include "host/IHostScreenOverlay.h"

namespace host
{

//! Shows the playing movie full screen over the GL view: its current picture fitted to the
//! surface with black bars, or black for a movie without pictures. It draws with OpenGL ES 1.1
//! and leaves every piece of GL state it touches as it found it, since the engine's driver keeps
//! its own copy of that state. Main thread only.
class HostMovieScreen : public IHostScreenOverlay
{
public:
	static HostMovieScreen& Get();

	bool IsShowing() const override;
	void Draw(int width, int height) override;
	void Clear(int width, int height) override;

	//! The rectangle the picture of that size takes on a surface of that size.
	static void Fit(int pictureWidth, int pictureHeight, int width, int height, int& x, int& y, int& w, int& h);

private:
	HostMovieScreen() = default;
	unsigned mTexture = 0;
	unsigned mTextureWidth = 0;
	unsigned mTextureHeight = 0;
	std::uint32_t mUploadedSerial = 0;
	const void* mUploadedFor = nullptr;
};

} // namespace host

#endif
