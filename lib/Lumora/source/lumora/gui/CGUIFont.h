#ifndef LUMORA_GUI_CGUIFONT_H
#define LUMORA_GUI_CGUIFONT_H

#include <cstdint>
#include <map>
#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/core/lumoraString.h"
#include "lumora/gui/IGUIFont.h"

namespace lumora
{
namespace io
{
class IReadFile;
template <class char_type, class super_class>
class IZidXMLReader;
}
namespace video
{
class CImage;
class IVideoDriver;
}

namespace gui
{
class IGUIEnvironment;
class IGUISpriteBank;

//! The toolkit's bitmap font: every character is a rectangle of a texture, drawn as a sprite of
//! the font's sprite bank. Loads once, from a font image whose marker pixels frame the characters
//! (codes 32, 33, ... in the order of their lower-right markers) or from a font XML file naming
//! textures and character rectangles; then it only measures and draws. A character missing from
//! the map uses the space's area. Failures answer false with a log line (level error); what was
//! added to the sprite bank before stays there.
class CGUIFont : public IGUIFont
{
public:
	//! Where a character sits: space before and after the glyph, its width, its sprite.
	struct SFontArea
	{
		std::int32_t Underhang = 0;
		std::int32_t Overhang = 0;
		std::int32_t Width = 0;
		std::uint32_t SpriteNo = 0;
	};

	//! Takes the environment's video driver and a new sprite bank named after the file (a
	//! reference on each); without an environment the font has neither and loads nothing. The
	//! file's folder is where a font XML's relative texture names are found.
	CGUIFont(IGUIEnvironment* environment, const char* filename);
	~CGUIFont() override;

	//! Loads a font image file through the texture manager.
	bool load(const char* filename);
	//! Loads a font image from an open file.
	bool load(io::IReadFile* file);
	//! Loads the "Texture" and "c" elements of a font XML file from the reader's position on; a
	//! relative texture name is taken from the font file's folder.
	bool load(io::IZidXMLReader<wchar_t, IReferenceCounted>* reader);
	//! Scans the image's marker pixels (R5G6B5, A1R5G5B5 and R5G5B5A1 as R5G5B5A1, R8G8B8 as
	//! A8R8G8B8, A8R8G8B8, B8G8R8A8 and R8G8B8A8 as they are), makes marker and background pixels
	//! transparent and registers the result as texture name with nearest filtering.
	bool loadTexture(const boost::intrusive_ptr<video::CImage>& image, const char* name);
	//! The marker scan of an R5G5B5A1 image; count is the number of characters found (0 when a
	//! lower-right marker had no upper-left one, which stops the scan).
	void readPositions16bit(const boost::intrusive_ptr<video::CImage>& image, std::int32_t& count);
	//! The marker scan of a 32-bit image.
	void readPositions32bit(const boost::intrusive_ptr<video::CImage>& image, std::int32_t& count);

	void draw(const wchar_t* text, const core::rect<std::int32_t>& position, video::SColor color, bool hcenter = false,
			  bool vcenter = false, const core::rect<std::int32_t>* clip = nullptr) override;
	//! Does nothing: the bitmap font draws wide text only.
	void draw(const char* text, const core::rect<std::int32_t>& position, video::SColor color, bool hcenter = false,
			  bool vcenter = false, const core::rect<std::int32_t>* clip = nullptr) override;
	//! Both forms do nothing.
	void drawInTexture(const wchar_t* text, const boost::intrusive_ptr<video::ITexture>& target,
					   core::rect<std::int32_t> position, video::SColor color, bool hcenter = false,
					   bool vcenter = false) override;
	void drawInTexture(const char* text, const boost::intrusive_ptr<video::ITexture>& target,
					   core::rect<std::int32_t> position, video::SColor color, bool hcenter = false,
					   bool vcenter = false) override;
	//! Lines end at "\r\n", "\r" or "\n"; an empty text is one line of width 0.
	core::dimension2d<std::int32_t> getDimension(const wchar_t* text) const override;
	//! 0 x 0: UTF-8 text is not measured.
	core::dimension2d<std::int32_t> getDimension(const char* text) const override;
	//! Kerning is not counted.
	std::int32_t getCharacterFromPos(const wchar_t* text, std::int32_t pixelX) const override;
	EGUI_FONT_TYPE getType() const override { return EGFT_BITMAP; }
	void setKerningWidth(std::int32_t kerning) override { KerningWidth = kerning; }
	void setKerningHeight(std::int32_t kerning) override { KerningHeight = kerning; }
	//! Does nothing.
	void setBorder(std::uint32_t border, video::SColor color) override {}
	//! The kerning, plus this letter's overhang, plus (with both letters) the previous one's underhang.
	std::int32_t getKerningWidth(const wchar_t* thisLetter = nullptr,
								 const wchar_t* previousLetter = nullptr) const override;
	std::int32_t getKerningHeight() const override { return KerningHeight; }
	//! Does nothing.
	void setTracking(std::int32_t tracking) override {}
	std::int32_t getTracking() const override { return 0; }

	IGUISpriteBank* getSpriteBank() const { return SpriteBank; }
	std::uint32_t getSpriteNoFromChar(const wchar_t* c) const;
	//! The area a character draws with.
	const SFontArea& getAreaFromCharacter(wchar_t c) const;
	//! Height of one text line.
	std::int32_t getLineHeight() const { return MaxHeight; }

	//! Texture slots a font XML file may name.
	static constexpr std::int32_t MaxTextureSlots = 1024;

private:
	//! The "Texture" element at the reader; false when the load must stop.
	bool readTextureElement(io::IZidXMLReader<wchar_t, IReferenceCounted>* reader);
	//! The "c" element at the reader.
	void readCharacterElement(io::IZidXMLReader<wchar_t, IReferenceCounted>* reader);
	//! A new area and one-frame sprite for a rectangle of the bank's texture slot.
	void addCharacter(const core::rect<std::int32_t>& rectangle, std::uint32_t textureIndex, std::int32_t underhang,
					  std::int32_t overhang);
	//! The marker scan of either pixel width.
	template <class Pixel>
	void readPositions(const boost::intrusive_ptr<video::CImage>& image, std::int32_t& count, Pixel markBits);
	//! FallbackArea from the space, MaxHeight from the bank's rectangles.
	void finishLoading();

	using AreaArray = std::vector<SFontArea, core::SAllocator<SFontArea>>;
	using CharacterIndex = std::map<wchar_t, std::int32_t, std::less<wchar_t>,
									core::SAllocator<std::pair<const wchar_t, std::int32_t>>>;

	AreaArray FontAreas;
	CharacterIndex CharacterMap;
	video::IVideoDriver* VideoDriver = nullptr; // one reference
	IGUISpriteBank* SpriteBank = nullptr;       // one reference
	IGUIEnvironment* Environment;               // not counted
	core::stringc Folder;                       // of the font's file, with its final '/'; may be empty
	std::uint32_t FallbackArea = 0;
	std::int32_t MaxHeight = 0;
	std::int32_t KerningWidth = 0;
	std::int32_t KerningHeight = 0;
};

} // namespace gui
} // namespace lumora

#endif
