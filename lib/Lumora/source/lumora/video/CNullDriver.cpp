/*
 * Implements the parts of the do-nothing driver that still need state: buffers and textures held
 * in client memory, stored matrices and a screen target. Each constructor ends up in initDriver,
 * which pushes that target, and getScissor later reads the top one back. Only the public
 * stand-alone constructor also runs init.
 */
#include "lumora/video/CNullDriver.h"

#include <cstring>
#include <new>

#include "lumora/IDevice.h"
#include "lumora/video/CNullShaderManager.h"

namespace lumora
{
namespace video
{

CNullDriver::CBuffer::CBuffer(E_BUFFER_TYPE type, E_BUFFER_USAGE usage, std::uint32_t size, void* data,
							  bool takeOwnership)
	: IBuffer(type, usage, size, data, takeOwnership ? EBUF_OWNS_DATA : 0)
{
}

boost::intrusive_ptr<IBuffer> CNullDriver::CBuffer::cloneImpl() const
{
	// The clone gets its own copy, so neither buffer can outlive data the other frees.
	std::uint8_t* copy = nullptr;
	// A source without data, or a failed allocation, yields an empty clone of size 0 rather than a
	// null result.
	if (Data != nullptr && Size != 0)
	{
		copy = new (std::nothrow) std::uint8_t[Size];
		if (copy != nullptr)
			std::memcpy(copy, Data, Size);
	}
	return new CBuffer(Type, Usage, copy != nullptr ? Size : 0, copy, true);
}

bool CNullDriver::CTexture::bindImpl(bool releaseClientData)
{
	// Clears the two lowest flags and keeps the rest: 0x0007 becomes 0x0004.
	DirtyFlags &= static_cast<std::uint16_t>(~0x0003u);
	return false;
}

CNullDriver::CNullDriver(IDevice* device) : CNullDriver(device, SWithoutInit{})
{
	// Runs after the delegated constructor has finished, so the screen target is already pushed by
	// then.
	init(1, 1, 0);
}

CNullDriver::CNullDriver(IDevice* device, SWithoutInit)
	: IVideoDriver(device, new CNullShaderManager(), nullptr, nullptr, nullptr, nullptr)
{
	Name = "NullDriver";
	Information = "Not available on this driver.";
	initDriver();
}

// The other driver must not be null, as it is dereferenced at once; only the shader manager is
// new.
CNullDriver::CNullDriver(IVideoDriver* other)
	: IVideoDriver(other->getDevice(), new CNullShaderManager(), other->getMaterialRendererManager(),
				   other->getTextureManager(), other->getGlobalMaterialParameterManager(), other->getDefaultLight())
{
	initDriver();
}

CNullDriver::~CNullDriver() = default;

CNullDriver::CNullDriver(IDevice* device, CMaterialRendererManager* materialRenderers, CTextureManager* textures,
						 CGlobalMaterialParameterManager* globals)
	: IVideoDriver(device, new CNullShaderManager(), materialRenderers, textures, globals, nullptr)
{
	initDriver();
}

void CNullDriver::initDriver()
{
	// Without a device the screen target is still created, with size 0 by 0.
	core::dimension2d<std::int32_t> screen(0, 0);
	if (Device != nullptr)
		screen = core::dimension2d<std::int32_t>(Device->getCreationParameters().WindowWidth,
												 Device->getCreationParameters().WindowHeight);
	pushRenderTarget(new CFramebuffer(this, screen));
}

void CNullDriver::setTransform(E_TRANSFORMATION_STATE state, const core::CMatrix4<float>& matrix)
{
	// A state out of range is ignored here, whereas getTransform answers it with the view matrix.
	if (state < ETS_COUNT)
		Matrices[state] = matrix;
}

const core::CMatrix4<float>& CNullDriver::getTransform(E_TRANSFORMATION_STATE state) const
{
	return Matrices[state < ETS_COUNT ? state : ETS_VIEW];
}

boost::intrusive_ptr<IBuffer> CNullDriver::createBuffer(E_BUFFER_TYPE type, E_BUFFER_USAGE usage, unsigned int size,
														void* data, bool takeOwnership)
{
	return new CBuffer(type, usage, size, data, takeOwnership);
}

core::rect<int> CNullDriver::getScissor() const
{
	// With no render target current, the result is a default rectangle.
	const IRenderTarget* top = getCurrentRenderTarget();
	return top != nullptr ? top->getViewport() : core::rect<int>();
}

boost::intrusive_ptr<ITexture> CNullDriver::createTextureImpl(const char* name, const STextureDesc& desc)
{
	return new CTexture(name, this, desc);
}

} // namespace video
} // namespace lumora
