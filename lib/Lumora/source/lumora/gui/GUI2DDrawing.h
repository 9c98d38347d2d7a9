#ifndef LUMORA_GUI_GUI2DDRAWING_H
#define LUMORA_GUI_GUI2DDRAWING_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"
#include "lumora/core/position2d.h"
#include "lumora/core/rect.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
class ITexture;
}

namespace gui
{

//! Every 2D drawing call of the toolkit, in the five forms of the 2D driver that take the video
//! driver first: one- and four-colour rectangles, a texture area unscaled at a position or scaled
//! into a rectangle, and a whole texture at a position.
//! Stands in for those forms of video::C2DDriver until the 2D driver has them: rectangles go to
//! the driver's corner-colour rectangle in the current material, images are not drawn yet.
//! A recorder, when installed, sees every call as well (tests and benchmarks).
class GUI2DDrawing
{
public:
	enum E_FORM
	{
		EF_RECTANGLE,    // one colour
		EF_GRADIENT,     // four corner colours
		EF_IMAGE,        // texture area unscaled at a position
		EF_SCALED_IMAGE, // texture area into a rectangle
		EF_WHOLE_IMAGE   // whole texture at a position, white, unclipped
	};

	//! One call as the toolkit made it.
	struct SCall
	{
		E_FORM Form;
		video::IVideoDriver* Driver;
		video::ITexture* Texture;               // images only
		core::rect<std::int32_t> Destination;   // images at a position: the position plus the area's size
		core::rect<std::int32_t> Source;        // images only
		const core::rect<std::int32_t>* Clip;   // as passed; valid during the call
		video::SColor Colors[4];                // upper-left, lower-left, upper-right, lower-right
		bool HasColors;                         // false for a scaled image given no colours
		bool UseAlphaChannel;
	};

	//! Sees each call; installed for the length of a test.
	class IRecorder
	{
	public:
		virtual ~IRecorder() = default;
		virtual void onDraw(const SCall& call) = 0;
	};

	//! Installs the recorder (null removes it).
	static void setRecorder(IRecorder* recorder);

	//! Fills the rectangle with one colour, clipped when clip is given.
	static void draw2DRectangle(video::IVideoDriver* driver, video::SColor color,
								const core::rect<std::int32_t>& rectangle, const core::rect<std::int32_t>* clip);
	//! Fills the rectangle with corner colours blended across it (c1 upper-left, c2 lower-left,
	//! c3 upper-right, c4 lower-right), clipped when clip is given.
	static void draw2DRectangle(video::IVideoDriver* driver, const core::rect<std::int32_t>& rectangle, video::SColor c1,
								video::SColor c2, video::SColor c3, video::SColor c4,
								const core::rect<std::int32_t>* clip);
	//! The texture's source area unscaled with its upper-left corner at the position, modulated by
	//! the colour, blended by the texture's alpha when asked.
	static void draw2DImage(video::IVideoDriver* driver, const boost::intrusive_ptr<video::ITexture>& texture,
							const core::position2d<std::int32_t>& destination, const core::rect<std::int32_t>& source,
							const core::rect<std::int32_t>* clip, video::SColor color, bool useAlphaChannel);
	//! The source area scaled into the destination, tinted by four corner colours (white when null).
	static void draw2DImage(video::IVideoDriver* driver, const boost::intrusive_ptr<video::ITexture>& texture,
							const core::rect<std::int32_t>& destination, const core::rect<std::int32_t>& source,
							const core::rect<std::int32_t>* clip, const video::SColor* colors, bool useAlphaChannel);
	//! The whole texture at the position, white, unclipped.
	static void draw2DImage(video::IVideoDriver* driver, const boost::intrusive_ptr<video::ITexture>& texture,
							const core::position2d<std::int32_t>& destination);
};

} // namespace gui
} // namespace lumora

#endif
