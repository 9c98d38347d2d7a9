#ifndef KESTRANE_APPS_SWFPLAY_FRAMESAVER_H
#define KESTRANE_APPS_SWFPLAY_FRAMESAVER_H

// Draws movie frames through the engine's render handler on the OpenGL ES 1.1 driver in an EGL
// pbuffer, and writes one of them as a PNG. The effect file of the handler's materials is read
// from the data folder given.

#include <memory>
#include <string>

namespace lumora
{
namespace video
{
class CTextureManager;
}
} // namespace lumora

namespace vecta
{
class root;
}

class FrameSaver
{
public:
	FrameSaver();
	~FrameSaver();
	FrameSaver(const FrameSaver&) = delete;
	FrameSaver& operator=(const FrameSaver&) = delete;

	//! A pbuffer of the size and the handler installed; false with a line on stderr when either
	//! cannot be had.
	bool open(int width, int height, const std::string& dataDir);
	//! The engine's texture manager (movies load images into clips through it).
	lumora::video::CTextureManager* textureManager() const;
	//! One frame of the root, on the root's background colour (opaque).
	void draw(vecta::root& root);
	//! The last frame drawn as PNG; false with a line on stderr when it cannot be written.
	bool save(const std::string& path) const;

private:
	struct SState;
	std::unique_ptr<SState> State;
};

#endif
