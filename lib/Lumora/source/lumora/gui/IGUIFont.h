#ifndef LUMORA_GUI_IGUIFONT_H
#define LUMORA_GUI_IGUIFONT_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/core/SColor.h"
#include "lumora/core/dimension2d.h"
#include "lumora/core/rect.h"

namespace lumora
{
namespace video
{
class ITexture;
}

namespace gui
{

//! Kinds of font: the bitmap font answers EGFT_BITMAP, every other font EGFT_CUSTOM.
enum EGUI_FONT_TYPE : std::int32_t
{
	EGFT_BITMAP = 0,
	EGFT_VECTOR,
	EGFT_OS,
	EGFT_CUSTOM,
	EGFT_COUNT
};

inline constexpr const char* const GUIFontTypeNames[EGFT_COUNT + 1] = {"bitmap", "vector", "os", "custom", nullptr};

//! A font the widgets, the skin and the scene's text node draw and measure text with.
class IGUIFont : public IObject
{
public:
	//! Draws the text from the rectangle's upper-left corner, centred in it when asked, clipped
	//! when clip is given.
	virtual void draw(const wchar_t* text, const core::rect<std::int32_t>& position, video::SColor color,
					  bool hcenter = false, bool vcenter = false, const core::rect<std::int32_t>* clip = nullptr) = 0;
	//! The same for UTF-8 text.
	virtual void draw(const char* text, const core::rect<std::int32_t>& position, video::SColor color,
					  bool hcenter = false, bool vcenter = false, const core::rect<std::int32_t>* clip = nullptr) = 0;
	//! Draws the text into a texture.
	virtual void drawInTexture(const wchar_t* text, const boost::intrusive_ptr<video::ITexture>& target,
							   core::rect<std::int32_t> position, video::SColor color, bool hcenter = false,
							   bool vcenter = false) = 0;
	virtual void drawInTexture(const char* text, const boost::intrusive_ptr<video::ITexture>& target,
							   core::rect<std::int32_t> position, video::SColor color, bool hcenter = false,
							   bool vcenter = false) = 0;
	//! Width of the widest line and height of all lines of the text.
	virtual core::dimension2d<std::int32_t> getDimension(const wchar_t* text) const = 0;
	virtual core::dimension2d<std::int32_t> getDimension(const char* text) const = 0;
	//! Index of the character under the pixel offset from the text's start, or -1 past its end.
	virtual std::int32_t getCharacterFromPos(const wchar_t* text, std::int32_t pixelX) const = 0;
	virtual EGUI_FONT_TYPE getType() const { return EGFT_CUSTOM; }
	//! Pixels added after every character.
	virtual void setKerningWidth(std::int32_t kerning) = 0;
	virtual void setKerningHeight(std::int32_t kerning) = 0;
	virtual void setBorder(std::uint32_t border, video::SColor color) = 0;
	//! The space between the two letters (either may be null).
	virtual std::int32_t getKerningWidth(const wchar_t* thisLetter = nullptr,
										 const wchar_t* previousLetter = nullptr) const = 0;
	virtual std::int32_t getKerningHeight() const = 0;
	virtual void setTracking(std::int32_t tracking) = 0;
	virtual std::int32_t getTracking() const = 0;
};

} // namespace gui
} // namespace lumora

#endif
