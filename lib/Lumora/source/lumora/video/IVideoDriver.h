#ifndef LUMORA_VIDEO_IVIDEODRIVER_H
#define LUMORA_VIDEO_IVIDEODRIVER_H

#include <cstdint>

#include "lumora/core/IObject.h"
#include "lumora/core/SColor.h"
#include "lumora/core/dimension2d.h"
#include "lumora/video/EDriverTypes.h"

namespace lumora
{
namespace video
{
class CTextureManager;

//! Which buffers clearBuffers clears.
enum E_CLEAR_BUFFER : std::uint32_t
{
	ECB_COLOR = 1,
	ECB_DEPTH = 2,
	ECB_STENCIL = 4
};

//! Driver options switched by setOption.
enum E_DRIVER_OPTION : std::uint32_t
{
	EDO_MIPMAPS = 0x10,            // textures made from now on get mipmaps
	EDO_MATERIAL_BATCHING = 0x100  // material batching
};

//! The video driver: frames, options, screen size and statistics. An engine object.
class IVideoDriver : public IObject
{
public:
	virtual E_DRIVER_TYPE getDriverType() const = 0;

	//! The colour the next clearBuffers fills with (ARGB).
	virtual void setClearColor(SColor color) = 0;
	virtual void beginScene() = 0;
	//! Clears the buffers of the mask (E_CLEAR_BUFFER bits; 3 = colour and depth).
	virtual void clearBuffers(std::uint32_t mask) = 0;
	virtual void beginScene2D() = 0;
	virtual void endScene2D() = 0;
	virtual void endScene() = 0;
	virtual void swapBuffers(std::int32_t flags) = 0;

	//! Turns one option (E_DRIVER_OPTION) on or off.
	virtual void setOption(std::uint32_t option, bool on) = 0;
	virtual bool getOption(std::uint32_t option) const = 0;

	//! Changes the screen orientation and recomputes the render target's rectangles.
	virtual void setOrientation(std::int32_t orientation) = 0;
	virtual std::int32_t getOrientation() const = 0;

	//! Width and height in pixels of the render target on top of the stack (the screen when none).
	virtual core::dimension2d<std::int32_t> getCurrentRenderTargetSize() const = 0;

	//! The window has a new size; the driver adapts its screen size.
	virtual void onResize(const core::dimension2d<std::int32_t>& size) = 0;

	//! The texture manager, or null while the driver has none.
	virtual CTextureManager* getTextureManager() const = 0;

	// Frame statistics, plain counters.
	virtual std::int32_t getFPS() const = 0;
	virtual std::uint32_t getPrimitiveCountDrawn() const = 0;
	virtual std::uint32_t getDrawCallCount() const = 0;
	virtual std::uint32_t get2DDrawCallCount() const = 0;

	//! The largest index range that appendBatch still merges into the current batch.
	std::int32_t BatchIndexRangeLimit = 96;
	//! Driver flag word; bit 4 is cleared by the engine set-up.
	std::uint32_t Flags = 0;
};

} // namespace video
} // namespace lumora

#endif
