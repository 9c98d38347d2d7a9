#ifndef LUMORA_VIDEO_C2DDRIVER_H
#define LUMORA_VIDEO_C2DDRIVER_H

#include "lumora/core/IObject.h"
#include "lumora/core/SColor.h"
#include "lumora/core/rect.h"

namespace lumora
{
namespace video
{
class IVideoDriver;

//! 2D drawing over a video driver. Holds one reference to the driver.
class C2DDriver : public IObject
{
public:
	explicit C2DDriver(IVideoDriver* driver);
	~C2DDriver() override;

	//! Fills a screen rectangle with an ARGB colour, alpha blended; clip limits it when not null.
	virtual void draw2DRectangle(SColor color, const core::rect<std::int32_t>& rectangle,
								 const core::rect<std::int32_t>* clip = nullptr);

	//! Flushes pending batched drawing so that no batch still uses the 2D textures.
	void freeTextures();

	IVideoDriver* getVideoDriver() const { return Driver; }

protected:
	IVideoDriver* Driver;
};

} // namespace video
} // namespace lumora

#endif
