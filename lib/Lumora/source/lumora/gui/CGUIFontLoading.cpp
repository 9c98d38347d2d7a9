// Loading of the bitmap font: the marker scan of font images and the font XML reader.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <limits>

#include "lumora/core/TextConversions.h"
#include "lumora/gui/CGUIFont.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/io/IReadFile.h"
#include "lumora/io/IZidXMLReader.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace gui
{
namespace
{
// Logged by loadTexture both when no character was found and when the scan gave up and reset its
// count to 0.
const char* const NoCornersMessage =
	"Either no upper or lower corner pixels in the font file. If this font was made using the newly font tool, please "
	"load the XML file instead. If not, the font may be corrupted.";

// Textures made for fonts get no mip maps: glyphs are drawn at their own size.
template <class Call>
void withoutMipMaps(video::IVideoDriver* driver, Call call)
{
	// The option belongs to the driver and affects other textures too, so its earlier state is
	// remembered and turned on again only if it was on.
	const bool mipMaps = driver->getOption(video::EVDO_CREATE_MIP_MAPS);
	driver->setOption(video::EVDO_CREATE_MIP_MAPS, false);
	call();
	if (mipMaps)
		driver->setOption(video::EVDO_CREATE_MIP_MAPS, true);
}

void useNearestFilters(video::ITexture& texture)
{
	// Nearest filtering takes single texels, so neighbouring glyphs and cleared marker pixels do
	// not blend into a character's edge.
	texture.setMinFilter(video::ETFT_NEAREST);
	texture.setMagFilter(video::ETFT_NEAREST);
}

// Pixels are read and written through memcpy: rows of 16-bit images need not be 4-byte aligned.
template <class Pixel>
Pixel readPixel(const std::uint8_t* row, std::int32_t x)
{
	Pixel value;
	// The offset is counted in pixels, not bytes: x = 3 is byte 6 in a 16-bit row and byte 12 in a
	// 32-bit row.
	std::memcpy(&value, row + std::size_t(x) * sizeof(Pixel), sizeof(Pixel));
	return value;
}

template <class Pixel>
void writePixel(std::uint8_t* row, std::int32_t x, Pixel value)
{
	std::memcpy(row + std::size_t(x) * sizeof(Pixel), &value, sizeof(Pixel));
}

// "x1, y1, x2, y2": digits, the first number at the start, the others after runs of spaces and
// commas; a missing number is 0. False when anything else is in the text.
bool parseRectangle(const wchar_t* text, core::rect<std::int32_t>& out)
{
	// "10, 20, 18, 32" fills all four values and "5,6" gives 5, 6, 0, 0; both are accepted. A
	// minus sign or a fifth number stops the digits early and fails the final test.
	std::int32_t values[4] = {0, 0, 0, 0};
	const wchar_t* p = text;
	const auto skipSeparators = [&p] {
		while (*p == L' ' || *p == L',')
			++p;
	};
	for (int n = 0; n < 4; ++n)
	{
		if (n > 0)
			skipSeparators();
		std::int64_t value = 0;
		// Capping after each digit keeps the next multiplication far inside 64 bits, so an endless
		// run of digits ends at the largest 32-bit value.
		for (; *p >= L'0' && *p <= L'9'; ++p)
			value = std::min<std::int64_t>(value * 10 + (*p - L'0'), std::numeric_limits<std::int32_t>::max());
		values[n] = static_cast<std::int32_t>(value);
	}
	skipSeparators();
	// Written on failure too, with whatever was read so far, so the caller must not use it when
	// the answer is false.
	out = core::rect<std::int32_t>(values[0], values[1], values[2], values[3]);
	return *p == 0;
}
} // namespace

bool CGUIFont::load(const char* filename)
{
	if (VideoDriver == nullptr || VideoDriver->getTextureManager() == nullptr)
		return false;
	boost::intrusive_ptr<video::CImage> image = VideoDriver->getTextureManager()->createImageFromFile(filename);
	if (!image)
	{
		os::Printer::log("Could not load the font image", filename != nullptr ? filename : "", ELL_ERROR);
		return false;
	}
	return loadTexture(image, filename);
}

bool CGUIFont::load(io::IReadFile* file)
{
	if (VideoDriver == nullptr || VideoDriver->getTextureManager() == nullptr || file == nullptr)
		return false;
	// The file's name serves both the log line and the name under which the texture is registered.
	const char* name = file->getFileName() != nullptr ? file->getFileName() : "";
	boost::intrusive_ptr<video::CImage> image = VideoDriver->getTextureManager()->createImageFromFile(file);
	if (!image)
	{
		os::Printer::log("Could not load the font image", name, ELL_ERROR);
		return false;
	}
	return loadTexture(image, name);
}

bool CGUIFont::loadTexture(const boost::intrusive_ptr<video::CImage>& image, const char* name)
{
	if (!image)
		return false;
	// A bank of that name may be left over from an earlier, failed load of the same file.
	if (SpriteBank == nullptr || VideoDriver == nullptr || VideoDriver->getTextureManager() == nullptr)
	{
		os::Printer::log("Font has no sprite bank or video driver to load into", name != nullptr ? name : "", ELL_ERROR);
		return false;
	}

	// This shares the caller's image. The formats converted below get an image of their own, while
	// for the others the scan clears pixels in the image passed in.
	boost::intrusive_ptr<video::CImage> scanned = image;
	std::int32_t count = 0;
	switch (image->getFormat())
	{
	case video::R5G6B5:
	case video::A1R5G5B5:
		scanned = new video::CImage(video::R5G5B5A1, image);
		readPositions16bit(scanned, count);
		break;
	case video::R5G5B5A1:
		readPositions16bit(scanned, count);
		break;
	case video::R8G8B8:
		scanned = new video::CImage(video::A8R8G8B8, image);
		readPositions32bit(scanned, count);
		break;
	case video::A8R8G8B8:
	case video::B8G8R8A8:
	case video::R8G8B8A8:
		readPositions32bit(scanned, count);
		break;
	default:
		os::Printer::log("CGUIFont::loadTexture : unsupported image type", ELL_ERROR);
		return false;
	}

	const std::size_t rectangles = SpriteBank->getPositions().size();
	// A scan that hit an unmatched lower-right marker reports 0, so it fails here even if sprites
	// were already added.
	const bool found = count != 0 && !SpriteBank->getSprites().empty();
	// A mismatch is logged but does not stop the load: with 96 upper-left and 95 lower-right
	// markers, 95 characters are still usable.
	if (found && std::size_t(count) != rectangles)
		os::Printer::log("The amount of upper corner pixels and the lower corner pixels is not equal, font file may be "
						 "corrupted.",
						 ELL_ERROR);
	else if (!found)
		os::Printer::log(NoCornersMessage, ELL_ERROR);

	bool result = false;
	if (found)
	{
		boost::intrusive_ptr<video::ITexture> texture;
		withoutMipMaps(VideoDriver, [&] {
			// The texture is made only after the scan, so it already has the markers and
			// background cleared.
			texture = VideoDriver->getTextureManager()->addTexture(name != nullptr ? name : "", scanned);
		});
		if (texture)
		{
			useNearestFilters(*texture);
			// The frames made by the scan all name texture 0, so this has to be the bank's first
			// texture.
			SpriteBank->addTexture(texture);
			result = true;
		}
	}
	// Also done after a failed load, so that the fallback and line height match the areas and
	// rectangles now present.
	finishLoading();
	return result;
}

// The first three pixels of the top row are the upper-left marker, the lower-right marker and the
// background; markBits are set in the first pixel before it is taken. Marker and background pixels
// become 0; nothing outside the image's rows is read.
template <class Pixel>
void CGUIFont::readPositions(const boost::intrusive_ptr<video::CImage>& image, std::int32_t& count, Pixel markBits)
{
	count = 0;
	std::uint8_t* data = image ? static_cast<std::uint8_t*>(image->getData()) : nullptr;
	if (data == nullptr)
	{
		os::Printer::log("Could not lock texture while preparing texture for a font.", ELL_ERROR);
		return;
	}
	const std::int32_t width = image->getWidth();
	const std::int32_t height = image->getHeight();
	const std::size_t pitch = image->getPitch();
	// The three marker pixels must fit in the top row, and a row must hold all its pixels.
	// Otherwise count stays 0, which loadTexture treats as a failure.
	if (width < 3 || height < 1 || pitch < std::size_t(width) * sizeof(Pixel))
		return;

	const Pixel upperLeft = static_cast<Pixel>(readPixel<Pixel>(data, 0) | markBits);
	// Written back so that the scan meets the marker at (0, 0) as well: the first pixel is itself
	// the upper-left corner of the first character.
	writePixel(data, 0, upperLeft);
	const Pixel lowerRight = readPixel<Pixel>(data, 1);
	const Pixel background = readPixel<Pixel>(data, 2);
	// The second pixel only defines the marker's colour. Left as it was, the scan would take it
	// for a real corner and close the first character at x = 1.
	writePixel(data, 1, background);

	IGUISpriteBank::RectArray& rectangles = SpriteBank->getPositions();
	IGUISpriteBank::SpriteArray& sprites = SpriteBank->getSprites();
	for (std::int32_t y = 0; y < height; ++y)
	{
		std::uint8_t* row = data + std::size_t(y) * pitch;
		for (std::int32_t x = 0; x < width; ++x)
		{
			const Pixel pixel = readPixel<Pixel>(row, x);
			if (pixel == upperLeft)
			{
				writePixel<Pixel>(row, x, 0);
				// The rectangle starts with both corners on the marker; the lower-right one is
				// filled in when its marker turns up. Rectangles are numbered in reading order,
				// row by row.
				rectangles.push_back(core::rect<std::int32_t>(x, y, x, y));
			}
			else if (pixel == lowerRight)
			{
				// A lower-right corner without its upper-left one: the image is not a font.
				if (std::size_t(count) >= rectangles.size())
				{
					// Resetting the count reports the failure, yet the areas, sprites and map
					// entries of earlier characters remain.
					count = 0;
					return;
				}
				writePixel<Pixel>(row, x, 0);
				core::rect<std::int32_t>& glyph = rectangles[std::size_t(count)];
				glyph.LowerRightCorner = core::position2d<std::int32_t>(x, y);
				SGUISprite sprite;
				sprite.Frames.push_back(SGUISpriteFrame{0, static_cast<std::uint32_t>(count)});
				sprites.push_back(sprite);
				SFontArea area;
				// An upper-left marker at x 20 and a lower-right one at x 28 give a width of 8.
				// Underhang and overhang stay 0 for image fonts.
				area.Width = x - glyph.UpperLeftCorner.X;
				area.SpriteNo = static_cast<std::uint32_t>(count);
				FontAreas.push_back(area);
				// Count 0 becomes the space and count 33 becomes code 65, 'A'. Area, sprite and
				// rectangle share the same number.
				CharacterMap[static_cast<wchar_t>(count + 32)] = count;
				++count;
			}
			else if (pixel == background)
				writePixel<Pixel>(row, x, 0);
		}
	}
}

void CGUIFont::readPositions16bit(const boost::intrusive_ptr<video::CImage>& image, std::int32_t& count)
{
	// Bit 0 is R5G5B5A1's alpha bit.
	readPositions<std::uint16_t>(image, count, 1);
}

void CGUIFont::readPositions32bit(const boost::intrusive_ptr<video::CImage>& image, std::int32_t& count)
{
	// No bits are added here, so a pixel has to match the marker exactly, alpha included.
	readPositions<std::uint32_t>(image, count, 0);
}

void CGUIFont::addCharacter(const core::rect<std::int32_t>& rectangle, std::uint32_t textureIndex,
							std::int32_t underhang, std::int32_t overhang)
{
	IGUISpriteBank::RectArray& rectangles = SpriteBank->getPositions();
	IGUISpriteBank::SpriteArray& sprites = SpriteBank->getSprites();
	rectangles.push_back(rectangle);
	SGUISprite sprite;
	// Rectangle and sprite numbers come from the bank's current sizes, not from FontAreas, so they
	// stay right even if the bank already had content.
	sprite.Frames.push_back(SGUISpriteFrame{textureIndex, static_cast<std::uint32_t>(rectangles.size() - 1)});
	sprites.push_back(sprite);
	SFontArea area;
	area.Underhang = underhang;
	area.Overhang = overhang;
	area.Width = rectangle.LowerRightCorner.X - rectangle.UpperLeftCorner.X;
	area.SpriteNo = static_cast<std::uint32_t>(sprites.size() - 1);
	// The new area takes the index that FontAreas.size() had before the call, which is the number
	// readCharacterElement puts into the map.
	FontAreas.push_back(area);
}

bool CGUIFont::load(io::IZidXMLReader<wchar_t, IReferenceCounted>* reader)
{
	if (reader == nullptr)
		return false;
	if (SpriteBank == nullptr || VideoDriver == nullptr || VideoDriver->getTextureManager() == nullptr)
	{
		os::Printer::log("Font has no sprite bank or video driver to load into", ELL_ERROR);
		return false;
	}
	while (reader->read())
	{
		// Closing tags, text and comments are passed over; attributes are read only at an
		// element's start.
		if (reader->getNodeType() != io::EXNT_ELEMENT)
			continue;
		const wchar_t* name = reader->getNodeName();
		if (std::wcscmp(name, L"Texture") == 0)
		{
			// A texture that cannot be used ends the whole load, whereas a faulty character
			// element is only logged.
			if (!readTextureElement(reader))
				return false;
		}
		else if (std::wcscmp(name, L"c") == 0)
			readCharacterElement(reader);
	}
	finishLoading();
	return true;
}

bool CGUIFont::readTextureElement(io::IZidXMLReader<wchar_t, IReferenceCounted>* reader)
{
	const std::int32_t index = reader->getAttributeValueAsInt(L"index");
	// Checked before the cast to unsigned below: -1 would become 4294967295, and a large index
	// from the file could ask the bank for a huge slot.
	if (index < 0 || index >= MaxTextureSlots)
	{
		os::Printer::logf(ELL_ERROR, "Font texture index %d is out of range, aborting", index);
		return false;
	}
	core::stringc fileName = core::narrowString(reader->getAttributeValue(L"filename"));
	// The engine opens names as given, not against a working directory: a texture named
	// relative to the font file is looked for in the font file's folder.
	if (!fileName.empty() && fileName[0] != '/' && fileName[0] != '\\' && !Folder.empty())
		fileName = Folder + fileName;
	video::CTextureManager* textures = VideoDriver->getTextureManager();
	boost::intrusive_ptr<video::ITexture> texture;
	if (!fileName.empty())
		withoutMipMaps(VideoDriver, [&] { texture = textures->getTexture(fileName.c_str()); });
	if (texture)
		useNearestFilters(*texture);
	// A failed or empty file name stores a null texture, and reading the slot back catches both
	// cases in one test.
	SpriteBank->setTexture(static_cast<std::uint32_t>(index), texture);
	if (!SpriteBank->getTexture(static_cast<std::uint32_t>(index)))
	{
		os::Printer::log("Unable to load all textures in the font, aborting", fileName.c_str(), ELL_ERROR);
		return false;
	}
	const wchar_t* hasAlpha = reader->getAttributeValue(L"hasAlpha");
	// Only the exact text "false" asks for a colour key, with pixel (0, 0) as its position; a
	// missing attribute leaves the texture as loaded.
	if (hasAlpha != nullptr && std::wcscmp(hasAlpha, L"false") == 0)
		textures->makeColorKeyTexture(texture, core::position2d<int>(0, 0));
	return true;
}

void CGUIFont::readCharacterElement(io::IZidXMLReader<wchar_t, IReferenceCounted>* reader)
{
	const wchar_t* character = reader->getAttributeValue(L"c");
	// Only the first character of the attribute counts. A missing or empty one is filed under code
	// 0.
	const wchar_t c = character != nullptr ? character[0] : 0;
	core::rect<std::int32_t> rectangle;
	const wchar_t* r = reader->getAttributeValue(L"r");
	if (r == nullptr || !parseRectangle(r, rectangle))
	{
		os::Printer::log("Font character has no rectangle of four numbers; it stays empty",
						 core::narrowString(character).c_str(), ELL_ERROR);
		// Clears numbers left by a partly read text. The character still gets an area of width 0,
		// so it does not fall back to the space's area.
		rectangle = core::rect<std::int32_t>(0, 0, 0, 0);
	}
	const std::int32_t slot = reader->getAttributeValueAsInt(L"i");
	// The slot is looked up while the element is read, so a texture element has to come before the
	// characters that use it. The character is added even when the slot is missing.
	if (slot < 0 || !SpriteBank->getTexture(static_cast<std::uint32_t>(slot)))
		os::Printer::log("Font character uses a texture slot that does not exist; it draws nothing",
						 core::narrowString(character).c_str(), ELL_ERROR);
	// A character defined twice keeps its first area; the second still gets its own.
	CharacterMap.emplace(c, static_cast<std::int32_t>(FontAreas.size()));
	addCharacter(rectangle, static_cast<std::uint32_t>(slot), reader->getAttributeValueAsInt(L"u"),
				 reader->getAttributeValueAsInt(L"o"));
}

void CGUIFont::finishLoading()
{
	FallbackArea = 0;
	const CharacterIndex::const_iterator space = CharacterMap.find(L' ');
	if (space != CharacterMap.end())
		FallbackArea = static_cast<std::uint32_t>(space->second);
	std::int64_t height = 0;
	// The tallest rectangle sets the height of every line: heights of 9, 14 and 12 give 14.
	// Starting from 0 keeps upside-down rectangles from making it negative.
	for (const core::rect<std::int32_t>& r : SpriteBank->getPositions())
		height = std::max(height, detail::height64(r));
	MaxHeight = detail::clampToInt32(height);
}

} // namespace gui
} // namespace lumora
