/*
 * Paints an animated mesh into a framed rectangle of the user interface. draw takes the visible
 * inner area from viewport, paints the frame through the skin, then points the render target at
 * that area and sends the mesh's buffers to the driver. The animation frame follows from the timer
 * alone, so no playing position is kept between draws. The render target's viewport is shared with
 * other drawing and is put back before the child elements are drawn.
 */
#include "lumora/gui/CGUIMeshViewer.h"

#include <algorithm>

#include "lumora/core/CMatrix4.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/IRenderTarget.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace gui
{
namespace
{
constexpr std::uint32_t kMillisecondsPerFrame = 20;
} // namespace

CGUIMeshViewer::CGUIMeshViewer(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
							   const core::rect<std::int32_t>& rectangle)
	: IGUIMeshViewer(environment, parent, id, rectangle)
{
}

CGUIMeshViewer::~CGUIMeshViewer()
{
	// Resetting both here fixes the release order without relying on the order in which the
	// members are declared.
	Mesh = nullptr;
	Material = nullptr;
}

bool CGUIMeshViewer::onEvent(const SEvent& event) { return Parent != nullptr ? Parent->onEvent(event) : false; }

core::rect<std::int32_t> CGUIMeshViewer::viewport() const
{
	const core::rect<std::int32_t>& clip = AbsoluteClippingRect;
	// A rectangle from 10 to 110 gives 11 to 109, which leaves the frame's pixels free; a clip
	// ending at 60 cuts that to 11 to 60.
	std::int32_t left = detail::addClamped(AbsoluteRect.UpperLeftCorner.X, 1);
	std::int32_t top = detail::addClamped(AbsoluteRect.UpperLeftCorner.Y, 1);
	std::int32_t right = detail::addClamped(AbsoluteRect.LowerRightCorner.X, -1);
	std::int32_t bottom = detail::addClamped(AbsoluteRect.LowerRightCorner.Y, -1);
	left = std::max(left, clip.UpperLeftCorner.X);
	top = std::max(top, clip.UpperLeftCorner.Y);
	right = std::min(right, clip.LowerRightCorner.X);
	bottom = std::min(bottom, clip.LowerRightCorner.Y);
	// An edge cut past its opposite lies on it: the viewport is empty, not reversed.
	if (left > right)
		left = right;
	if (top > bottom)
		top = bottom;
	return core::rect<std::int32_t>(left, top, right, bottom);
}

void CGUIMeshViewer::draw()
{
	if (!IsVisible)
		return;
	const core::rect<std::int32_t> view = viewport();
	if (IGUISkin* skin = detail::skinOf(Environment))
	{
		const core::rect<std::int32_t>& r = AbsoluteRect;
		const video::SColor shadow = skin->getColor(EGDC_3D_SHADOW);
		const video::SColor highlight = skin->getColor(EGDC_3D_HIGH_LIGHT);
		const std::int32_t l = r.UpperLeftCorner.X, t = r.UpperLeftCorner.Y;
		const std::int32_t rr = r.LowerRightCorner.X, b = r.LowerRightCorner.Y;
		skin->draw2DRectangle(this, shadow, core::rect<std::int32_t>(l, t, rr, detail::addClamped(t, 1)), &AbsoluteClippingRect);
		skin->draw2DRectangle(this, shadow, core::rect<std::int32_t>(l, t, detail::addClamped(l, 1), b), &AbsoluteClippingRect);
		// The highlight edges come after the shadow ones and are painted over them in the top
		// right and bottom left corners.
		skin->draw2DRectangle(this, highlight, core::rect<std::int32_t>(detail::addClamped(rr, -1), t, rr, b), &AbsoluteClippingRect);
		skin->draw2DRectangle(this, highlight, core::rect<std::int32_t>(l, detail::addClamped(b, -1), rr, b), &AbsoluteClippingRect);
	}

	video::IVideoDriver* driver = Environment != nullptr ? Environment->getVideoDriver() : nullptr;
	if (Mesh && driver != nullptr)
	{
		video::IRenderTarget* target = driver->getCurrentRenderTarget();
		core::rect<std::int32_t> saved;
		if (target != nullptr)
		{
			// The viewport outlives this call: left in place, it would also confine what is drawn
			// next, the children included.
			saved = target->getViewport();
			target->setViewport(view);
		}
		driver->setTransform(video::ETS_WORLD, core::CMatrix4<float>());
		driver->setMaterial(Material, Material ? Material->getTechnique() : 255, nullptr);

		const std::uint32_t frames = Mesh->getFrameCount();
		// At 1050 ms the division gives 52, so a mesh of 30 frames shows frame 22. A mesh without
		// frames asks for frame 0, as a remainder by zero is undefined.
		const std::uint32_t frame = frames != 0 ? (os::Timer::getTime() / kMillisecondsPerFrame) % frames : 0;
		boost::intrusive_ptr<scene::IMesh> mesh = Mesh->getMesh(static_cast<std::int32_t>(frame), 255, -1, -1);
		// A null mesh or buffer is passed over without returning, so the viewport below is still
		// restored.
		if (mesh)
			for (std::uint32_t i = 0; i < mesh->getMeshBufferCount(); ++i)
				if (boost::intrusive_ptr<scene::CMeshBuffer> buffer = mesh->getMeshBuffer(i))
					driver->draw(buffer->getVertexStreams(), buffer->getPrimitiveStream(),
								 buffer->getDriverBindingSlot(), buffer);
		if (target != nullptr)
			target->setViewport(saved);
	}
	IGUIElement::draw();
}

} // namespace gui
} // namespace lumora
