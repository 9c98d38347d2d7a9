#ifndef LUMORA_VIDEO_IRENDERTARGET_H
#define LUMORA_VIDEO_IRENDERTARGET_H

#include <cstdint>

#include "lumora/core/IObject.h"
#include "lumora/core/dimension2d.h"
#include "lumora/core/rect.h"

namespace lumora
{
namespace video
{
class IVideoDriver;

//! A surface the driver draws into: its size and viewport. The driver keeps a stack of them;
//! element 0 is the screen. Counted from 0: hold it in a boost::intrusive_ptr.
class IRenderTarget : public IObject
{
public:
	//! What an attachment of an off-screen target holds.
	enum E_ATTACHMENT_TYPE : std::uint32_t
	{
		EAT_COLOR = 0,
		EAT_DEPTH = 1,
		EAT_STENCIL = 2,
		EAT_DEPTH_STENCIL = 3 // one packed depth-stencil target used as both
	};

	//! Viewport (0, 0, width, height).
	IRenderTarget(IVideoDriver* driver, const core::dimension2d<std::int32_t>& size);

	//! Stores the rectangle clamped to the target; applies it to the driver when this target is
	//! the top of the driver's stack (a lower one applies it when it is bound again).
	virtual void setViewport(const core::rect<std::int32_t>& viewport);
	//! Makes this the surface drawn into (and applies its viewport).
	virtual bool bind() = 0;
	virtual void unbind() = 0;
	//! This target as a screen target, or null for an offscreen one.
	virtual class IScreenRenderTarget* asScreenTarget() { return nullptr; }

	IVideoDriver* getDriver() const { return Driver; }
	const core::dimension2d<std::int32_t>& getSize() const { return Size; }
	const core::rect<std::int32_t>& getViewport() const { return Viewport; }

protected:
	friend class IVideoDriver;

	IVideoDriver* Driver;
	core::dimension2d<std::int32_t> Size; // the screen target: the active area, in screen orientation
	core::rect<std::int32_t> Viewport;
};

//! A screen target: adds the margins of the active area inside the window.
class IScreenRenderTarget : public IRenderTarget
{
public:
	using IRenderTarget::IRenderTarget;

	IScreenRenderTarget* asScreenTarget() override { return this; }

	std::int32_t LeftMargin = 0;
	std::int32_t TopMargin = 0;
	std::int32_t HorizontalMargin = 0; // left + right
	std::int32_t VerticalMargin = 0;   // top + bottom
};

} // namespace video
} // namespace lumora

#endif
