/*
 * Loads a sprite sheet into memory and paints from its records without unpacking them.
 * Construction reads the file, works out where each table lies and then looks for the sheet's
 * image. Animation frames name frames, frames name frame-modules, and a frame-module names either
 * a module, which is a piece of the image, or another frame. Painting follows these links down to
 * paintModuleRecord, which adds a quad to the shared batch or draws through the driver. Bad data
 * is met by range checks that log once per sheet and paint nothing.
 */
#include "Data/ASprite/ASprite.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Core/Application.h"
#include "Core/SpriteTransform.h"
#include "Data/ASprite/ASpriteBatch.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/IDevice.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/rect.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"
#include "memory/TrackedAllocator.h"

// Shared by all sheets. Null is allowed: the batch path then uses opaque white.
const lumora::video::SColor* ASprite::s_colors = nullptr;
float ASprite::s_scale = 1.0f;
ASpriteBatch* ASprite::s_batch = nullptr;
lumora::IDevice* ASprite::explicitDevice = nullptr;

namespace asprite
{
constexpr const char* kAllocTag = "sources/Data/ASprite/ASprite";
constexpr const char* kSheetExtension = ".bsprite";
constexpr const char* kHighVariant = "_hi.bsprite";
constexpr const char* kImageExtensions[] = {"bmp", "png", "tga", "psd"};
//! Where the header keeps the offsets of the five tables.
constexpr int kTableOffsetPlaces[] = {32, 40, 44, 48, 52};
// Indexed by table number, like kTableOffsetPlaces and kTableNames, so the three lists must keep
// the same order.
constexpr int kRecordSizes[] = {ASprite::kModuleSize, ASprite::kFrameSize, ASprite::kFrameModuleSize,
								ASprite::kAnimationSize, ASprite::kAnimationFrameSize};
constexpr const char* kTableNames[] = {"module", "frame", "frame-module", "animation", "animation frame"};

std::uint16_t u16(const std::uint8_t* p)
{
	// Puts the low byte first whatever the machine's byte order, and needs no alignment: the bytes
	// 34 12 give 0x1234.
	return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int16_t s16(const std::uint8_t* p)
{
	return static_cast<std::int16_t>(u16(p));
}

std::int32_t s32(const std::uint8_t* p)
{
	// Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more would
	// not fit a signed int.
	return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
									 (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

//! A record's flags byte as draw flags: shifted left by four and cut to eight bits.
int recordFlags(std::uint8_t flags)
{
	// The upper four bits of the record fall away: 0x13 becomes 0x30.
	return (flags << 4) & 0xFF;
}
} // namespace asprite

ASprite::ASprite(const char* fileName) : name(fileName != nullptr ? fileName : "")
{
	using namespace asprite;
	// If "hud.bsprite" cannot be loaded, "hud_hi.bsprite" is tried. A name without the extension
	// gets no second try. After a failure image stays null, and record then answers null for every
	// index.
	if (!load(name.c_str()))
	{
		const std::size_t at = name.find(kSheetExtension);
		if (at == std::string::npos || !load((name.substr(0, at) + kHighVariant).c_str()))
		{
			fault("the sheet cannot be read", 0);
			return;
		}
	}
	findTables();
	findSheetImage();
}

// The texture is removed from the manager only if the manager holds this very texture under its
// name, not merely one of the same name. The sheet's own reference must go first, or it would
// still count when the manager checks.
ASprite::~ASprite()
{
	lumora::IDevice* d = device();
	lumora::video::IVideoDriver* driver = d != nullptr ? d->getVideoDriver() : nullptr;
	lumora::video::CTextureManager* textures = driver != nullptr ? driver->getTextureManager() : nullptr;
	lumora::video::ITexture* sheet = texture.get();
	// The manager lets go of a texture only when its own reference is the last one, and its
	// reference keeps the texture alive while it is asked.
	const bool registered = sheet != nullptr && textures != nullptr &&
							textures->getId(sheet->getName().c_str()) != lumora::video::INVALID_ID &&
							textures->getTexture(textures->getId(sheet->getName().c_str())).get() == sheet;
	texture = nullptr;
	if (registered)
		textures->removeTexture(sheet);
	if (ownsImage)
		MemFree(image, 0);
	image = nullptr;
}

void ASprite::setDevice(lumora::IDevice* value)
{
	explicitDevice = value;
}

// A device set by hand wins over the application's. The answer can be null, so callers test each
// step down to the driver or file system.
lumora::IDevice* ASprite::device()
{
	if (explicitDevice != nullptr)
		return explicitDevice;
	const Application* app = Application::GetInstance();
	return app != nullptr ? app->GetDevice() : nullptr;
}

bool ASprite::load(const char* fileName)
{
	lumora::IDevice* d = device();
	lumora::io::IFileSystem* files = d != nullptr ? d->getFileSystem() : nullptr;
	lumora::io::IReadFile* file = files != nullptr ? files->createAndOpenFile(fileName) : nullptr;
	if (file == nullptr)
		return false;
	const int size = file->getSize();
	bool read = false;
	if (size > 0)
	{
		image = static_cast<std::uint8_t*>(MemAlloc(static_cast<std::uint32_t>(size), asprite::kAllocTag, __LINE__, 0));
		// A short read counts as a failure: the buffer is freed and image set back to null, so no
		// half-filled sheet is ever parsed and the destructor has nothing to free twice.
		read = image != nullptr && file->read(image, static_cast<unsigned int>(size)) == size;
		if (!read)
		{
			MemFree(image, 0);
			image = nullptr;
			fault("the file could not be read whole", size);
		}
	}
	// Reached after success and failure alike, so the opened file is released on both ways.
	file->drop();
	imageSize = read ? size : 0;
	return read;
}

void ASprite::findTables()
{
	using namespace asprite;
	if (imageSize < kHeaderSize)
	{
		fault("the file is shorter than its header", imageSize);
		return;
	}
	std::int32_t offsets[ET_COUNT];
	for (int t = 0; t < ET_COUNT; ++t)
		offsets[t] = s32(image + kTableOffsetPlaces[t]);
	for (int t = 0; t < ET_COUNT; ++t)
	{
		if (offsets[t] < 0 || offsets[t] > imageSize)
		{
			fault("a table offset lies outside the file", offsets[t]);
			// Only this table is skipped; the others still get their ranges.
			continue;
		}
		// A table ends where the next one starts; of tables that share an offset, all but the last
		// in the header's order are empty.
		std::int32_t end = imageSize;
		// With offsets 100, 200, 200, 300, 400 and a file of 500 bytes, the second table ends at
		// 200 and is empty, while the third runs from 200 to 300. Offsets outside the file never
		// end another table.
		for (int o = 0; o < ET_COUNT; ++o)
			if ((offsets[o] > offsets[t] || (offsets[o] == offsets[t] && o > t)) && offsets[o] <= imageSize &&
				offsets[o] < end)
				end = offsets[o];
		tables[t].Offset = offsets[t];
		// The division drops an incomplete record at the end, so every counted record lies wholly
		// inside the file.
		tables[t].Count = (end - offsets[t]) / kRecordSizes[t];
	}
}

void ASprite::findSheetImage()
{
	lumora::IDevice* d = device();
	lumora::video::IVideoDriver* driver = d != nullptr ? d->getVideoDriver() : nullptr;
	lumora::io::IFileSystem* files = d != nullptr ? d->getFileSystem() : nullptr;
	// Without a driver or file system the texture stays null and nothing is logged; modules are
	// then not drawn.
	if (driver == nullptr || driver->getTextureManager() == nullptr || files == nullptr)
		return;
	// The stem runs up to and including the first "." after the name's first character.
	const std::size_t dot = name.size() > 1 ? name.find('.', 1) : std::string::npos;
	// "./hud.bsprite" gives the stem "./hud." because the leading dot is skipped. The stem comes
	// from the requested name even when the "_hi" file was loaded. The extensions are tried in
	// list order, and an image that exists but does not load lets the next one have its turn.
	const std::string stem = dot != std::string::npos ? name.substr(0, dot + 1) : name + ".";
	for (const char* extension : asprite::kImageExtensions)
	{
		const std::string candidate = stem + extension;
		if (!files->existFile(candidate.c_str()))
			continue;
		texture = driver->getTextureManager()->getTexture(candidate.c_str());
		if (texture)
			return;
	}
	fault("no sheet image (bmp, png, tga or psd) for its stem", 0);
}

void ASprite::fault(const char* what, int value) const
{
	// Only the first fault of a sheet reaches the log, so later and different faults of the same
	// sheet stay silent.
	if (faultLogged)
		return;
	faultLogged = true;
	lumora::os::Printer::logf(lumora::ELL_ERROR, "Sprite %s: %s (%d); what it names draws nothing", name.c_str(), what, value);
}

// All record reads pass through here. The index is checked against the count from findTables,
// which keeps the returned pointer inside the loaded file. The pointer is valid only as long as
// the sheet lives.
const std::uint8_t* ASprite::record(E_TABLE table, int index) const
{
	if (image == nullptr)
		return nullptr;
	if (index < 0 || index >= tables[table].Count)
	{
		char what[64];
		std::snprintf(what, sizeof(what), "a %s index lies outside its table", asprite::kTableNames[table]);
		fault(what, index);
		return nullptr;
	}
	return image + tables[table].Offset + static_cast<std::int64_t>(index) * asprite::kRecordSizes[table];
}

bool ASprite::getModule(int id, SModule& out) const
{
	const std::uint8_t* r = record(ET_MODULES, id);
	// On failure out is left as it was, so callers must test the answer before they use it.
	if (r == nullptr)
		return false;
	out.Kind = r[0];
	out.X = asprite::s16(r + 2);
	out.Y = asprite::s16(r + 4);
	out.Width = asprite::s16(r + 6);
	out.Height = asprite::s16(r + 8);
	return true;
}

bool ASprite::getFModule(int index, SFrameModule& out) const
{
	const std::uint8_t* r = record(ET_FRAME_MODULES, index);
	if (r == nullptr)
		return false;
	out.Id = asprite::u16(r);
	out.OffsetX = asprite::s16(r + 2);
	out.OffsetY = asprite::s16(r + 4);
	out.Flags = r[7];
	return true;
}

bool ASprite::getFrameModuleOf(int frame, int i, SFrameModule& out) const
{
	int first, count;
	// The index i counts within the frame and is turned into a table index by adding the frame's
	// first entry.
	return frameModuleRange(frame, first, count) && i >= 0 && i < count && getFModule(first + i, out);
}

ASprite::SFrameRect ASprite::getFrameRect(int frame) const
{
	SFrameRect rect;
	if (const std::uint8_t* r = record(ET_FRAMES, frame))
	{
		rect.Left = asprite::s32(r + 4);
		rect.Right = asprite::s32(r + 8);
		rect.Top = asprite::s32(r + 12);
		rect.Bottom = asprite::s32(r + 16);
	}
	return rect;
}

bool ASprite::frameModuleRange(int frame, int& first, int& count) const
{
	first = count = 0;
	const std::uint8_t* r = record(ET_FRAMES, frame);
	if (r == nullptr)
		return false;
	const int n = asprite::s16(r);
	const int start = asprite::s16(r + 20);
	// With 10 frame-modules in the table, a start of 8 and a count of 3 reach 11 and are refused.
	// Both values come from signed 16-bit fields, so negatives are tested too and the sum cannot
	// overflow.
	if (n < 0 || start < 0 || start + n > tables[ET_FRAME_MODULES].Count)
	{
		fault("a frame's frame-modules run past their table", frame);
		return false;
	}
	first = start;
	count = n;
	return true;
}

// Once this succeeds, each index from first to first + count - 1 is a valid animation frame. The
// callers rely on that when they read through record without testing for null.
bool ASprite::animationRange(int animation, int& first, int& count) const
{
	first = count = 0;
	const std::uint8_t* r = record(ET_ANIMATIONS, animation);
	if (r == nullptr)
		return false;
	const int n = asprite::s16(r);
	const int start = asprite::s16(r + 2);
	if (n < 0 || start < 0 || start + n > tables[ET_ANIMATION_FRAMES].Count)
	{
		fault("an animation's frames run past their table", animation);
		return false;
	}
	first = start;
	count = n;
	return true;
}

int ASprite::getFrameModuleCount(int frame) const
{
	int first, count;
	// A refused frame and an empty one both count 0.
	return frameModuleRange(frame, first, count) ? count : 0;
}

int ASprite::getAFrameCount(int animation) const
{
	int first, count;
	return animationRange(animation, first, count) ? count : 0;
}

int ASprite::getAFrameFrame(int animation, int i) const
{
	int first, count;
	if (!animationRange(animation, first, count) || i < 0 || i >= count)
		return -1;
	return asprite::u16(record(ET_ANIMATION_FRAMES, first + i));
}

ASprite::SFrameRect ASprite::getAFrameRect(int animation, int i) const
{
	const int frame = getAFrameFrame(animation, i);
	return frame >= 0 ? getFrameRect(frame) : SFrameRect();
}

int ASprite::getAnimDuration(int animation) const
{
	int first, count;
	if (!animationRange(animation, first, count))
		return 0;
	int total = 0;
	for (int i = 0; i < count; ++i)
		total += asprite::u16(record(ET_ANIMATION_FRAMES, first + i) + 2);
	return total;
}

// Finds the entry that is showing at time t by adding up durations. With durations 3, 2 and 4, t =
// 2 gives entry 0, t = 3 gives entry 1 and t = 5 gives entry 2. From t = 9 on the last entry
// stays; the time does not wrap round. An entry of duration 0 is passed over for t of 0 or more.
int ASprite::getAFrameAt(int animation, int t) const
{
	int first, count;
	if (!animationRange(animation, first, count) || count == 0)
		return -1;
	int sum = 0;
	for (int i = 0; i < count; ++i)
	{
		sum += asprite::u16(record(ET_ANIMATION_FRAMES, first + i) + 2);
		if (sum > t)
			return i;
	}
	return count - 1;
}

// Walks the nested frames depth first before anything is drawn. The path array holds the frames
// from the top one down to the current one, and budget is shared by the whole walk, so wide
// nesting also comes to an end.
bool ASprite::nestsBadly(int frame, int depth, int (&path)[kMaxNesting + 1], int& budget) const
{
	path[depth] = frame;
	int first, count;
	if (!frameModuleRange(frame, first, count))
		return false;
	for (int i = 0; i < count; ++i)
	{
		SFrameModule fm;
		// A paint that runs out of visits stops by itself, with its own log line.
		if (--budget <= 0 || !getFModule(first + i, fm))
			return false;
		if (!(fm.Flags & kNestedFrameFlag))
			continue;
		// Compares with the ancestors only: frame 5 holding 7 which holds 5 is refused, but a
		// frame may use the same nested frame twice side by side.
		for (int d = 0; d <= depth; ++d)
			if (path[d] == fm.Id)
			{
				fault("a frame names itself through its nested frames", fm.Id);
				return true;
			}
		// Keeps the recursion within path, whose last index is kMaxNesting.
		if (depth + 1 > kMaxNesting)
		{
			fault("frames nest deeper than 8", fm.Id);
			return true;
		}
		if (nestsBadly(fm.Id, depth + 1, path, budget))
			return true;
	}
	return false;
}

// Checks first and paints second, so a badly nested frame draws nothing at all instead of some of
// its parts.
void ASprite::paintTopFrame(int frame, int x, int y, int flags)
{
	int path[kMaxNesting + 1];
	int budget = kMaxFrameModuleVisits;
	if (nestsBadly(frame, 0, path, budget))
		return;
	// The check has used up visits from the same variable, so the paint needs a full count again.
	budget = kMaxFrameModuleVisits;
	paintFrameAt(frame, x, y, flags, 0, budget);
}

void ASprite::paintFrame(int frame, int x, int y, int flags)
{
	paintTopFrame(frame, x, y, flags);
}

void ASprite::paintFrameModule(int frame, int i, int x, int y, int flags)
{
	int path[kMaxNesting + 1];
	int budget = kMaxFrameModuleVisits;
	// The whole frame is checked although one entry is painted, so bad nesting in a neighbouring
	// entry refuses this one as well.
	if (nestsBadly(frame, 0, path, budget))
		return;
	budget = kMaxFrameModuleVisits;
	paintFrameModuleAt(frame, i, x, y, flags, 0, budget);
}

void ASprite::paintAFrame(int animation, int i, int x, int y, int flags)
{
	int first, count;
	if (!animationRange(animation, first, count) || i < 0 || i >= count)
		return;
	const std::uint8_t* r = record(ET_ANIMATION_FRAMES, first + i);
	// Flags are combined by exclusive or: a mirrored entry painted with the same mirror flag comes
	// out unmirrored.
	paintTopFrame(asprite::u16(r), x, y, flags ^ asprite::recordFlags(r[8]));
}

void ASprite::paintFrameAt(int frame, int x, int y, int flags, int depth, int& budget)
{
	int first, count;
	if (!frameModuleRange(frame, first, count))
		return;
	for (int i = 0; i < count && budget > 0; ++i)
		paintFrameModuleAt(frame, i, x, y, flags, depth, budget);
}

void ASprite::paintFrameModuleAt(int frame, int i, int x, int y, int flags, int depth, int& budget)
{
	if (budget <= 0)
		return;
	// The visit that brings the budget to zero logs and paints nothing. The budget is passed by
	// reference, so the loops of the enclosing frames stop too.
	if (--budget == 0)
	{
		fault("a frame paints more than 4096 frame-modules", frame);
		return;
	}
	SFrameModule fm;
	if (!getFrameModuleOf(frame, i, fm))
		return;
	const int drawFlags = flags ^ asprite::recordFlags(fm.Flags);
	if (fm.Flags & kNestedFrameFlag)
	{
		if (depth >= kMaxNesting)
		{
			fault("frames nest deeper than 8", fm.Id);
			return;
		}
		paintFrameAt(fm.Id, x + fm.OffsetX, y + fm.OffsetY, drawFlags, depth + 1, budget);
		return;
	}
	SModule module;
	if (!getModule(fm.Id, module))
		return;
	// Placement follows the caller's flags, while the record's own flags turn only the picture.
	// With x = 100, an offset of 10 and a width of 20, the module covers 110 to 130, and mirrored
	// it covers 70 to 90.
	const int px = (flags & kFlipX) ? x - fm.OffsetX - module.Width : x + fm.OffsetX;
	const int py = (flags & kFlipY) ? y - fm.OffsetY - module.Height : y + fm.OffsetY;
	paintModuleRecord(module, px, py, drawFlags);
}

void ASprite::paintModule(int id, int x, int y, int flags)
{
	SModule module;
	if (getModule(id, module))
		paintModuleRecord(module, x, y, flags);
}

void ASprite::paintModuleRecord(const SModule& module, int x, int y, int flags)
{
	if (!texture || module.Kind == kHiddenModuleKind)
		return;
	if (horizontalOffset)
		x += kHorizontalOffset;
	lumora::core::rect<std::int32_t> source(module.X, module.Y, module.X + module.Width, module.Y + module.Height);
	// Swapped source corners mirror the picture; the place on screen does not change.
	if (flags & kFlipX)
		std::swap(source.UpperLeftCorner.X, source.LowerRightCorner.X);
	if (flags & kFlipY)
		std::swap(source.UpperLeftCorner.Y, source.LowerRightCorner.Y);
	// The clip values are relative to the module's corner, and a negative right or bottom means
	// the full size. With x = 50, clipLeft = 4, clipRight = -1 and a width of 20, the strip from
	// 54 to 70 remains.
	const lumora::core::rect<std::int32_t> clip(x + clipLeft, y + clipTop, x + (clipRight < 0 ? module.Width : clipRight),
												y + (clipBottom < 0 ? module.Height : clipBottom));
	// A quad joins the batch only if the batch holds this sheet's texture; another sheet is drawn
	// at once. The world transform below is not set on this path, and only the first colour is
	// used.
	if (gUseDraw2dOptim && s_batch != nullptr && s_batch->getTexture() == texture.get())
	{
		s_batch->addQuad(clip, source, s_colors != nullptr ? s_colors[0] : lumora::video::SColor(0xFFFFFFFFu));
		return;
	}
	lumora::IDevice* d = device();
	lumora::video::IVideoDriver* driver = d != nullptr ? d->getVideoDriver() : nullptr;
	if (driver == nullptr)
		return;
	const lumora::core::dimension2d<std::int32_t> target = driver->getCurrentRenderTargetSize();
	lumora::core::CMatrix4<float> scale;
	// Stretches design coordinates to the render target: a target twice the design width gives a
	// factor of 2 at s_scale 1.
	scale[0] = static_cast<float>(target.Width) / kDesignWidth * s_scale;
	scale[5] = static_cast<float>(target.Height) / kDesignHeight * s_scale;
	// The flag decides whether the shared transform takes part, so a changed matrix whose flag
	// still says identity would have no effect here.
	if (!gSpriteTransform.getIdentityFlag())
		scale = lumora::core::CMatrix4<float>::fullProduct(scale, gSpriteTransform);
	driver->setTransform(lumora::video::ETS_WORLD, scale);
	// Module sizes are signed, so the absolute value keeps the destination's corners in order: a
	// width of -16 still covers 16 pixels.
	const lumora::core::rect<std::int32_t> dest(x, y, x + std::abs(module.Width), y + std::abs(module.Height));
	lumora::video::C2DDriver::draw2DImage(driver, texture, dest, source, &clip, s_colors, false);
}

ASpriteBatch* ASprite::createBatch(const boost::intrusive_ptr<lumora::video::ITexture>& sheetTexture)
{
	lumora::IDevice* d = device();
	// The new batch is only handed back. It is not stored in s_batch, the one that painting,
	// clearBatch and flushBatch use.
	return ASpriteBatch::create(d != nullptr ? d->getVideoDriver() : nullptr, sheetTexture);
}

void ASprite::clearBatch()
{
	if (s_batch != nullptr)
		s_batch->clear();
}

void ASprite::flushBatch()
{
	if (s_batch != nullptr)
		s_batch->flush();
}
