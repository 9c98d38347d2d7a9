/*
 * Implements the driver-independent side of a texture: the packed description word, the table of
 * mip level offsets, the client copy of the pixels and its dirty bits, and nested mapping. Pixels
 * normally go in through map or setData, which mark what changed, and reach the driver when bind
 * calls bindImpl. The constructor's layout decides every later address, because the offset table
 * and the dirty words share one array sized from the level and face counts. Map state, dirty flags
 * and state flags are shared with the derived driver class, which does its own part of the
 * bookkeeping in the Impl methods.
 */
#include "lumora/video/ITexture.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{
namespace
{
void grabTexture(ITexture* texture) { texture->grab(); }
void dropTexture(ITexture* texture) { texture->drop(); }

// Texture references of the whole engine count through the attribute hooks (the engine core
// cannot see this class), so the hooks must be in place before the first reference is taken.
void installCounting()
{
	const io::SAttributeVideoHooks& installed = io::getAttributeVideoHooks();
	if (installed.grabTexture == &grabTexture && installed.dropTexture == &dropTexture)
		return;
	// Starting from a copy keeps the hooks that others installed, such as the driver pair set by
	// IVideoDriver.
	io::SAttributeVideoHooks hooks = installed;
	hooks.grabTexture = &grabTexture;
	hooks.dropTexture = &dropTexture;
	io::setAttributeVideoHooks(hooks);
}

// floor(log2 v), with 0 counting as -1.
int levelFloorLog2(std::int32_t v)
{
	if (v <= 0)
		return -1;
	int bits = -1;
	for (std::uint32_t u = static_cast<std::uint32_t>(v); u != 0; u >>= 1)
		++bits;
	return bits;
}

constexpr std::uint32_t roundUp128(std::uint32_t size) { return (size + 127u) & ~127u; }
} // namespace

ITexture::ITexture(const char* name, IVideoDriver* driver, const STextureDesc& desc)
	: Name(name != nullptr ? name : ""), Width(static_cast<std::uint32_t>(desc.Width)),
	  Height(static_cast<std::uint32_t>(desc.Height)),
	  Depth(desc.Type == ETT_3D ? static_cast<std::uint32_t>(desc.Depth) : 1u), Driver(driver)
{
	installCounting();
	ReferenceCounter = 0;

	int levels = 1;
	// The longest side decides the chain: 256 x 64 x 1 gives floor(log2 256) + 1 = 9 levels.
	if (desc.HasMipmaps)
		levels = std::max({levelFloorLog2(desc.Width), levelFloorLog2(desc.Height), levelFloorLog2(desc.Depth)}) + 1;
	LevelCount = static_cast<std::uint8_t>(std::clamp(levels, 1, 32));

	StateFlags = desc.IsRenderTarget ? ESF_RENDER_TARGET : 0;
	// The data bit and all sampling bits start set, so the driver's first look at the texture
	// finds everything still to be applied.
	DirtyFlags = EDF_INITIAL;
	MaxLevel = static_cast<float>(LevelCount - 1);

	const std::uint32_t minFilter = desc.HasMipmaps ? ETFT_LINEAR_MIPMAP_NEAREST : ETFT_LINEAR;
	// Bits 0-1 hold the type, 2-3 the layout, 4-9 the format, 10-11 the usage, 12-14 the min
	// filter and 15-17 the mag filter. The three wrap modes follow from bit 18, three bits each,
	// and start at 0. The getters in the header depend on these positions.
	DescWord = (static_cast<std::uint32_t>(desc.Type) & 0x3) | (static_cast<std::uint32_t>(desc.Layout) & 0x3) << 2 |
			   (static_cast<std::uint32_t>(desc.Format) & 0x3F) << 4 | (static_cast<std::uint32_t>(desc.Usage) & 0x3) << 10 |
			   minFilter << 12 | static_cast<std::uint32_t>(ETFT_LINEAR) << 15;

	// Both LevelCount and DescWord must be set by now, since the dirty word count comes from the
	// levels and the face count. A cube map of 9 levels needs 10 offsets plus 2 words for its 54
	// bits.
	LevelOffsets = new std::uint32_t[LevelCount + 1u + getDirtyWordCount()];
	const bool uniformPitch = desc.Layout == ETL_LINEAR_UNIFORM_PITCH;
	LevelOffsets[0] = 0;
	for (std::uint32_t i = 0; i < LevelCount; ++i)
		LevelOffsets[i + 1] = LevelOffsets[i] + pixel_format::computeMipmapSizeInBytes(
													getPixelFormat(), Width, Height, Depth, static_cast<std::uint8_t>(i),
													uniformPitch);
	std::fill_n(getDirtyWords(), getDirtyWordCount(), 0xFFFFFFFFu);
}

ITexture::~ITexture()
{
	setData(nullptr, true, false);
	delete[] LevelOffsets;
}

// One bit per level of each face, rounded up to whole words: 6 x 9 = 54 bits give (54 + 31) / 32 =
// 2.
std::uint32_t ITexture::getDirtyWordCount() const { return (getFaceCount() * LevelCount + 31u) / 32u; }

std::uint32_t ITexture::getFaceSize() const
{
	return (StateFlags & ESF_LEVEL0_ONLY) ? LevelOffsets[1] - LevelOffsets[0] : LevelOffsets[LevelCount];
}

std::uint32_t ITexture::getClientDataSize() const
{
	// Only the gaps between faces are padded, not the end of the last one: six faces of 100 bytes
	// take 100 + 5 x 128 = 740 bytes.
	const std::uint32_t face = getFaceSize();
	return face + (getFaceCount() - 1) * roundUp128(face);
}

std::uint8_t* ITexture::getLevelAddress(std::uint32_t face, std::uint32_t level) const
{
	if (Data == nullptr)
		return nullptr;
	std::uint8_t* base = static_cast<std::uint8_t*>(Data);
	if (StateFlags & ESF_LEVEL0_ONLY)
		return base + face * getFaceSize();
	return base + LevelOffsets[level] + face * roundUp128(LevelOffsets[LevelCount]);
}

bool ITexture::isLevelDirty(std::uint32_t face, std::uint32_t level) const
{
	// Bits run level by level within a face: with 9 levels, face 2, level 3 is bit 21. The caller
	// must pass a face and level in range.
	const std::uint32_t bit = level + face * LevelCount;
	return (getDirtyWords()[bit / 32] >> (bit % 32)) & 1u;
}

void ITexture::setLevelDirty(std::uint32_t face, std::uint32_t level, bool dirty)
{
	if (face >= getFaceCount() || level >= LevelCount)
		return;
	const std::uint32_t bit = level + face * LevelCount;
	if (dirty)
		getDirtyWords()[bit / 32] |= 1u << (bit % 32);
	else
		getDirtyWords()[bit / 32] &= ~(1u << (bit % 32));
}

void ITexture::markAllLevelsDirty()
{
	if (Data == nullptr)
		return;
	DirtyFlags |= EDF_DATA;
	std::uint32_t* words = getDirtyWords();
	if (StateFlags & ESF_LEVEL0_ONLY)
	{
		for (std::uint32_t f = 0; f < getFaceCount(); ++f)
		{
			const std::uint32_t bit = f * LevelCount;
			words[bit / 32] |= 1u << (bit % 32);
		}
		return;
	}
	std::fill_n(words, getDirtyWordCount(), 0xFFFFFFFFu);
}

void* ITexture::map(E_BUFFER_MAP_ACCESS access, E_TEXTURE_CUBE_MAP_FACE face, std::uint8_t level)
{
	// Out-of-range faces and levels would address memory beyond the client buffer.
	if (static_cast<std::uint32_t>(face) >= getFaceCount() || level >= LevelCount)
		return nullptr;
	// The face takes the low three bits and the level the rest, so face 2, level 1 becomes 10.
	const std::uint8_t faceLevel = static_cast<std::uint8_t>(face | level << 3);
	if (getMapNesting() > 0)
	{
		// The nesting count has five bits; a 32nd nested map would carry into the access bits, so
		// it is refused.
		if (faceLevel != MappedFaceLevel || getMapNesting() == 0x1F)
			return nullptr;
		++MapState;
		return (StateFlags & ESF_DRIVER_MAPPED) ? getMappedPtr() : getLevelAddress(face, level);
	}
	// Without a client copy the driver serves accesses 4 and 5 too. The value handed on keeps the
	// lowest bit and sets the next one, so 0 becomes 2 and 5 becomes 3. This path returns before
	// the bookkeeping below, which is left to mapImpl.
	if ((StateFlags & ESF_IN_DRIVER) && (access < 4 || Data == nullptr))
		return mapImpl(static_cast<std::uint8_t>((access & 1) | 2), face, level);
	if (Data == nullptr)
	{
		std::uint8_t* buffer = new (std::nothrow) std::uint8_t[getClientDataSize()];
		if (buffer != nullptr)
			setData(buffer, true, (StateFlags & ESF_LEVEL0_ONLY) != 0);
		if (Data == nullptr)
			return nullptr;
	}
	// The access sits above the five nesting bits: access 5 at nesting 1 is stored as 0xA1.
	MapState = static_cast<std::uint8_t>(access << 5 | 1);
	MappedFaceLevel = faceLevel;
	if (face == 0 && level == 0)
		StateFlags |= ESF_MAPPED_ALL;
	// The level is marked when the pointer is handed out, whatever the access, so the next bind
	// uploads it even if nothing was written.
	DirtyFlags |= EDF_DATA;
	const std::uint32_t bit = level + face * LevelCount;
	getDirtyWords()[bit / 32] |= 1u << (bit % 32);
	return getLevelAddress(face, level);
}

void ITexture::unmap() const
{
	const std::uint32_t nesting = getMapNesting();
	if (nesting == 0)
		return;
	if (nesting > 1)
	{
		--MapState;
		return;
	}
	// The driver unmaps before the fields are cleared, so it can still read which face and level
	// were open.
	if (StateFlags & ESF_DRIVER_MAPPED)
		unmapImpl();
	MappedFaceLevel = 0;
	MapState = 0;
	const_cast<ITexture*>(this)->StateFlags &= static_cast<std::uint8_t>(~ESF_MAPPED_ALL);
}

void ITexture::setData(void* data, bool takeOwnership, bool level0Only)
{
	bool changed = false;
	// Passing the current pointer again frees nothing and marks nothing dirty; it can only change
	// ownership and the level-0-only mode.
	if (data != Data)
	{
		if ((StateFlags & ESF_OWNS_DATA) && Data != nullptr)
			delete[] static_cast<std::uint8_t*>(Data);
		Data = data;
		changed = true;
	}
	const bool level0Mode = level0Only && LevelCount > 1;
	if (data != nullptr)
	{
		StateFlags = takeOwnership ? (StateFlags | ESF_OWNS_DATA) : (StateFlags & ~ESF_OWNS_DATA);
		if (level0Mode)
		{
			if (!(StateFlags & ESF_LEVEL0_ONLY))
				std::fill_n(getDirtyWords(), std::min<std::uint32_t>((LevelCount + 31u) / 32u, getDirtyWordCount()), 0u);
			StateFlags |= ESF_LEVEL0_ONLY;
		}
		else
			StateFlags &= static_cast<std::uint8_t>(~ESF_LEVEL0_ONLY);
		// This must follow the mode change above, because markAllLevelsDirty reads the mode to
		// choose which bits to set.
		if (changed)
			markAllLevelsDirty();
		return;
	}
	StateFlags |= ESF_OWNS_DATA;
	// With the driver's copy now the current one there is nothing left to upload, and bind returns
	// at once. Without such a copy the data bit stays as it was.
	if (StateFlags & ESF_IN_DRIVER)
		DirtyFlags &= static_cast<std::uint16_t>(~EDF_DATA);
	DirtyFlags &= static_cast<std::uint16_t>(~0x0002u);
	StateFlags = level0Mode ? (StateFlags | ESF_LEVEL0_ONLY) : (StateFlags & ~ESF_LEVEL0_ONLY);
}

void ITexture::bind(bool releaseClientData)
{
	if ((StateFlags & ESF_IN_DRIVER) && !(DirtyFlags & EDF_DATA))
		return;
	if (!bindImpl(releaseClientData))
		return;
	// The forced commit issues a draw of its own, so it is skipped while a draw or a render target
	// push is under way. The caller must already hold a reference, or the temporary pointer made
	// here would be the last one.
	if (Driver != nullptr && (Driver->getFeatureFlags() & EVDF_NEEDS_FORCE_COMMIT) &&
		!(Driver->getInternalFlags() & (IVideoDriver::EIF_IN_DRAW | IVideoDriver::EIF_IN_PUSH_RENDER_TARGET)))
		Driver->forceCommitTexture(boost::intrusive_ptr<ITexture>(this));
}

} // namespace video
} // namespace lumora
