#ifndef LUMORA_VIDEO_C2DDRIVER_H
#define LUMORA_VIDEO_C2DDRIVER_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/core/SColor.h"
#include "lumora/core/rect.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
class CMaterial;

//! Stands in for the 2D driver until it is built: coloured rectangles in the untextured built-in
//! 2D material. Holds one reference to the driver.
class C2DDriver : public IObject
{
public:
	explicit C2DDriver(IVideoDriver* driver);
	//! Releases the material, then the driver.
	~C2DDriver() override;

	//! Fills a screen rectangle with a colour, alpha blended, in the untextured material (built-in
	//! type 4, made on first use); clip limits it when not null.
	virtual void draw2DRectangle(SColor color, const core::rect<std::int32_t>& rectangle,
								 const core::rect<std::int32_t>* clip = nullptr);

	//! Flushes pending batched drawing so that no batch still uses the 2D textures.
	void freeTextures();

	IVideoDriver* getVideoDriver() const { return Driver; }

protected:
	IVideoDriver* Driver;
	boost::intrusive_ptr<CMaterial> UntexturedMaterial;
};

} // namespace video
} // namespace lumora

#endif
