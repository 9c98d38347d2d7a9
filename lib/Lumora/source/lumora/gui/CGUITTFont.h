#ifndef LUMORA_GUI_CGUITTFONT_H
#define LUMORA_GUI_CGUITTFONT_H

#include <cstdint>
#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/core/lumoraString.h"
#include "lumora/gui/CGUITTGlyph.h"
#include "lumora/gui/IGUIFont.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}
namespace gui
{
class CGUITTFace;

//! Text from a TrueType face at one pixel size, rasterized by FreeType. Each glyph is rendered
//! the first time it is measured or drawn, into a texture of its own named after this font (so
//! fonts never share or remove each other's glyphs); with a border, an emboldened copy of each
//! glyph is drawn under it. Lines are not broken: the text is one line as high as the pixel size.
//! Every operation but construction, the setters and attach needs an attached face.
class CGUITTFont : public IGUIFont
{
public:
	//! Holds the driver; no face yet.
	explicit CGUITTFont(video::IVideoDriver* driver);
	//! Gives the face back, frees the glyphs and drops the driver.
	~CGUITTFont() override;

	//! Uses the face at the pixel size: glyph arrays of the face's glyph count, the border glyphs
	//! emboldened by border (1/64 pixel). False without a driver or a face.
	bool attach(CGUITTFace* face, std::uint32_t size, std::uint32_t border = 0, video::SColor borderColor = {});

	void draw(const wchar_t* text, const core::rect<std::int32_t>& position, video::SColor color, bool hcenter = false,
			  bool vcenter = false, const core::rect<std::int32_t>* clip = nullptr) override;
	void draw(const char* text, const core::rect<std::int32_t>& position, video::SColor color, bool hcenter = false,
			  bool vcenter = false, const core::rect<std::int32_t>* clip = nullptr) override;
	//! Draws over what the texture holds, through a render target on it.
	void drawInTexture(const wchar_t* text, const boost::intrusive_ptr<video::ITexture>& target,
					   core::rect<std::int32_t> position, video::SColor color, bool hcenter = false,
					   bool vcenter = false) override;
	void drawInTexture(const char* text, const boost::intrusive_ptr<video::ITexture>& target,
					   core::rect<std::int32_t> position, video::SColor color, bool hcenter = false,
					   bool vcenter = false) override;
	//! The sum of the advances by the pixel size; line breaks are not interpreted.
	core::dimension2d<std::int32_t> getDimension(const wchar_t* text) const override;
	core::dimension2d<std::int32_t> getDimension(const char* text) const override;
	//! The first character at which the advances reach pixelX, or -1.
	std::int32_t getCharacterFromPos(const wchar_t* text, std::int32_t pixelX) const override;
	std::int32_t getCharacterFromPos(const char* text, std::int32_t pixelX) const;

	void setKerningWidth(std::int32_t) override {}
	void setKerningHeight(std::int32_t) override {}
	//! Every border glyph is emboldened by border x the pixel size; glyphs drawn already keep
	//! their rendering.
	void setBorder(std::uint32_t border, video::SColor color) override;
	std::int32_t getKerningWidth(const wchar_t* = nullptr, const wchar_t* = nullptr) const override { return 0; }
	std::int32_t getKerningHeight() const override { return 0; }
	//! A negative tracking is stored as 0.
	void setTracking(std::int32_t tracking) override { Tracking = tracking < 0 ? 0 : tracking; }
	std::int32_t getTracking() const override { return Tracking; }

	//! The tallest glyph bitmap of the text (the pixel size for characters without a glyph from
	//! 32 up); 0 for an empty text.
	std::int32_t getHeight(const char* text) const;
	std::int32_t getHeight(const wchar_t* text) const;
	void setTransparency(bool transparency) { Transparency = transparency; }
	bool getTransparency() const { return Transparency; }
	void setAntiAlias(bool antiAlias) { AntiAlias = antiAlias; }
	bool getAntiAlias() const { return AntiAlias; }
	//! Frees every glyph and removes its textures from the texture manager.
	void clearGlyphs();
	//! The advance of spaces and of characters without a glyph below 0x2000; 0: automatic.
	void setSpaceWidth(std::int32_t width) { SpaceWidth = width; }
	std::int32_t getSpaceWidth() const { return SpaceWidth; }

	//! The glyph index of the character (0: none), rendering it (and its border glyph) on first use.
	std::uint32_t getGlyphByValue(std::uint32_t c) const;
	std::uint32_t getGlyphByChar(wchar_t c) const { return getGlyphByValue(static_cast<std::uint32_t>(c)); }
	//! How far the pen moves for the character.
	std::int32_t getAdvance(std::uint32_t c) const;
	//! The glyph (or border glyph) of a glyph index from getGlyphByValue, or null.
	const CGUITTGlyph* getGlyph(std::uint32_t index) const;
	const CGUITTGlyph* getBorderGlyph(std::uint32_t index) const;
	//! The pixel size attach gave.
	std::uint32_t getPixelSize() const;
	CGUITTFace* getFace() const { return Face; }

	//! Draws the glyph's texture at the pen; nothing for a glyph without one.
	void drawGlyph(const CGUITTGlyph* glyph, core::position2d<std::int32_t> pos, const core::rect<std::int32_t>* clip,
				   video::SColor color) const;
	//! drawGlyph through a render target on the texture.
	void drawGlyphInTexture(const CGUITTGlyph* glyph, const boost::intrusive_ptr<video::ITexture>& target,
							core::position2d<std::int32_t> pos, const core::rect<std::int32_t>* clip,
							video::SColor color) const;

private:
	//! The border pass (when there is a border) and the fill pass over the characters.
	template <class Text>
	void drawPasses(const Text& text, core::position2d<std::int32_t> start, const core::rect<std::int32_t>* clip,
					video::SColor color);
	template <class Text>
	core::position2d<std::int32_t> startOf(const Text& text, const core::rect<std::int32_t>& position, bool hcenter,
										  bool vcenter) const;
	template <class Text>
	void drawIntoTexture(const Text& text, const boost::intrusive_ptr<video::ITexture>& target,
						 const core::rect<std::int32_t>& position, video::SColor color, bool hcenter, bool vcenter);
	bool hasBorder() const { return !BorderGlyphs.empty() && BorderGlyphs[0].Border != 0; }
	//! Binds a render target on the texture for 2D drawing, keeping its content; false when the
	//! driver makes none.
	bool beginTexture(const boost::intrusive_ptr<video::ITexture>& target) const;
	void endTexture() const;

	video::IVideoDriver* Driver; // counted
	mutable std::vector<CGUITTGlyph, core::SAllocator<CGUITTGlyph>> Glyphs;       // glyph index i at i - 1
	mutable std::vector<CGUITTGlyph, core::SAllocator<CGUITTGlyph>> BorderGlyphs; // the same for the border
	CGUITTFace* Face = nullptr; // counted
	bool AntiAlias = false;
	bool Transparency = false;
	std::int32_t Tracking = 0;
	std::int32_t SpaceWidth = 0;
	core::stringc GlyphName;       // "TTFont<n>Glyph": this font's glyph textures
	core::stringc BorderGlyphName; // "TTFont<n>BorderGlyph"
};

} // namespace gui
} // namespace lumora

#endif
