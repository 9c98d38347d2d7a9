#ifndef LUMORA_VIDEO_ITEXTURE_H
#define LUMORA_VIDEO_ITEXTURE_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/core/lumoraString.h"
#include "lumora/io/AttributeVideoHooks.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/STextureDesc.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace video
{
class IVideoDriver;

//! The driver-independent half of a texture: name, size, type, format, mip chain, sampling
//! settings, an optional client copy of the pixels with per-level dirty bits, and the mapping
//! protocol through which loaders write pixels. Each driver derives its own class and supplies
//! the six driver operations. Counted from 0: hold it in a boost::intrusive_ptr. Only drivers
//! construct textures (IVideoDriver::createTexture). Not thread-safe.
//!
//! Client data layout: level l of face f starts at Data + LevelOffsets[l] + f x stride, the
//! stride being the chain size rounded up to 128 bytes (6 faces for cube maps, else 1); in
//! level-0-only mode face f starts at Data + f x (level-0 size) whatever level is asked for.
class ITexture : public IObject
{
public:
	// StateFlags bits.
	static constexpr std::uint8_t ESF_OWNS_DATA = 0x01;
	static constexpr std::uint8_t ESF_LEVEL0_ONLY = 0x02;   // the driver generates levels 1 and up
	static constexpr std::uint8_t ESF_RENDER_TARGET = 0x04;
	static constexpr std::uint8_t ESF_IN_DRIVER = 0x08;     // the driver holds a copy
	static constexpr std::uint8_t ESF_DRIVER_BINDING = 0x10;
	static constexpr std::uint8_t ESF_DRIVER_MAPPED = 0x20; // the open map is the driver's
	static constexpr std::uint8_t ESF_MAPPED_ALL = 0x40;    // the open map began at face 0, level 0

	// DirtyFlags bits; bits 2-12 are the sampling settings (cleared together by the driver).
	static constexpr std::uint16_t EDF_DATA = 0x0001;
	static constexpr std::uint16_t EDF_MIN_FILTER = 0x0004;
	static constexpr std::uint16_t EDF_MAG_FILTER = 0x0008;
	static constexpr std::uint16_t EDF_WRAP_U = 0x0010;
	static constexpr std::uint16_t EDF_WRAP_V = 0x0020;
	static constexpr std::uint16_t EDF_WRAP_W = 0x0040;
	static constexpr std::uint16_t EDF_ANISOTROPY = 0x0080;
	static constexpr std::uint16_t EDF_LOD_BIAS = 0x0100;
	static constexpr std::uint16_t EDF_MAX_LEVEL = 0x0400;
	static constexpr std::uint16_t EDF_INITIAL = 0x1FFD;

	//! Builds the description word, the level offsets (all levels dirty) and the defaults; no data.
	ITexture(const char* name, IVideoDriver* driver, const STextureDesc& desc);
	//! Releases owned data, the level table and the name.
	~ITexture() override;

	//! Pointer to the pixels of (face, level); null while another (face, level) is mapped or when
	//! no client buffer can be made. Access 4 and 5 always work on the client copy.
	void* map(E_BUFFER_MAP_ACCESS access, E_TEXTURE_CUBE_MAP_FACE face = ETCMF_POSITIVE_X, std::uint8_t level = 0);
	//! Ends one level of mapping.
	void unmap() const;
	void unlock() const { unmap(); }
	//! Maps face 0, level 0 with access 5; the flag is not used.
	void* lock(bool readOnly = false) { return map(static_cast<E_BUFFER_MAP_ACCESS>(5), ETCMF_POSITIVE_X, 0); }

	//! Makes the driver take the texture now; with releaseClientData it may drop the client copy.
	void bind(bool releaseClientData = false);
	//! Replaces the client data (null keeps the driver copy as the current one).
	void setData(void* data, bool takeOwnership, bool level0Only);
	//! Sets the data-dirty bit and the level dirty bits (only level 0 of each face in
	//! level-0-only mode); nothing without data.
	void markAllLevelsDirty();

	const core::stringc& getName() const { return Name; }
	std::uint32_t getWidth() const { return Width; }
	std::uint32_t getHeight() const { return Height; }
	std::uint32_t getDepth() const { return Depth; }
	E_TEXTURE_TYPE getType() const { return static_cast<E_TEXTURE_TYPE>(DescWord & 0x3); }
	E_TEXTURE_LAYOUT getLayout() const { return static_cast<E_TEXTURE_LAYOUT>((DescWord >> 2) & 0x3); }
	E_PIXEL_FORMAT getPixelFormat() const { return static_cast<E_PIXEL_FORMAT>((DescWord >> 4) & 0x3F); }
	std::uint32_t getUsage() const { return (DescWord >> 10) & 0x3; }
	E_TEXTURE_FILTER_TYPE getMinFilter() const { return static_cast<E_TEXTURE_FILTER_TYPE>((DescWord >> 12) & 0x7); }
	E_TEXTURE_FILTER_TYPE getMagFilter() const { return static_cast<E_TEXTURE_FILTER_TYPE>((DescWord >> 15) & 0x7); }
	E_TEXTURE_WRAP getWrap(std::uint32_t axis) const
	{
		return static_cast<E_TEXTURE_WRAP>((DescWord >> (18 + 3 * axis)) & 0x7);
	}
	void setMinFilter(E_TEXTURE_FILTER_TYPE filter) { setDescBits(12, filter, EDF_MIN_FILTER); }
	void setMagFilter(E_TEXTURE_FILTER_TYPE filter) { setDescBits(15, filter, EDF_MAG_FILTER); }
	void setWrap(std::uint32_t axis, E_TEXTURE_WRAP wrap)
	{
		setDescBits(18 + 3 * axis, wrap, static_cast<std::uint16_t>(EDF_WRAP_U << axis));
	}
	float getMaxAnisotropy() const { return MaxAnisotropy; }
	void setMaxAnisotropy(float value) { MaxAnisotropy = value; DirtyFlags |= EDF_ANISOTROPY; }
	float getMaxLevel() const { return MaxLevel; }
	//! Level-of-detail bias the drivers add when sampling.
	float getLODBias() const { return LODBias; }
	void setLODBias(float value) { LODBias = value; DirtyFlags |= EDF_LOD_BIAS; }
	void setMaxLevel(float value) { MaxLevel = value; DirtyFlags |= EDF_MAX_LEVEL; }

	std::uint32_t getDescWord() const { return DescWord; }
	std::uint8_t getLevelCount() const { return LevelCount; }
	std::uint32_t getFaceCount() const { return getType() == ETT_CUBE_MAP ? 6 : 1; }
	//! Byte offset of a level inside one face (LevelOffsets[LevelCount] is the chain size).
	std::uint32_t getLevelOffset(std::uint32_t level) const { return LevelOffsets[level]; }
	//! Whether (face, level) must be taken again by the driver.
	bool isLevelDirty(std::uint32_t face, std::uint32_t level) const;
	//! Bytes the texture allocates for its own client buffer.
	std::uint32_t getClientDataSize() const;
	void* getData() const { return Data; }
	std::uint16_t getId() const { return Id; }
	void setId(std::uint16_t id) { Id = id; }
	std::uint8_t getStateFlags() const { return StateFlags; }
	std::uint16_t getDirtyFlags() const { return DirtyFlags; }
	std::uint8_t getMapState() const { return MapState; }
	std::uint32_t getMapNesting() const { return MapState & 0x1F; }
	std::uint8_t getMappedFaceLevel() const { return MappedFaceLevel; }
	IVideoDriver* getDriver() const { return Driver; }

protected:
	virtual bool bindImpl(bool releaseClientData) = 0;
	virtual void unbindImpl() = 0;
	virtual void* mapImpl(std::uint8_t access, E_TEXTURE_CUBE_MAP_FACE face, std::uint8_t level) = 0;
	virtual void unmapImpl() const = 0;
	virtual void* getMappedPtr() const = 0;
	virtual void generateMipmapsImpl() = 0;

	//! Address of (face, level) in the client data by the layout rule; null without data.
	std::uint8_t* getLevelAddress(std::uint32_t face, std::uint32_t level) const;
	//! Sets or clears the dirty bit of (face, level), whether data exist or not (the drivers' upload
	//! walks them).
	void setLevelDirty(std::uint32_t face, std::uint32_t level, bool dirty);

	core::stringc Name;
	std::uint32_t Width;
	std::uint32_t Height;
	std::uint32_t Depth;
	void* Data = nullptr;
	std::uint32_t* LevelOffsets = nullptr; // LevelCount + 1 offsets, then the level dirty words
	IVideoDriver* Driver;
	std::uint32_t DescWord;
	std::uint16_t Id = INVALID_ID;
	std::uint8_t LevelCount;
	std::uint8_t StateFlags;
	mutable std::uint16_t DirtyFlags;
	mutable std::uint8_t MapState = 0;
	mutable std::uint8_t MappedFaceLevel = 0;
	float MaxAnisotropy = 1.0f;
	float MaxLevel;
	float LODBias = 0.0f;

private:
	void setDescBits(std::uint32_t shift, std::uint32_t value, std::uint16_t dirtyBit)
	{
		DescWord = (DescWord & ~(0x7u << shift)) | ((value & 0x7u) << shift);
		DirtyFlags |= dirtyBit;
	}
	std::uint32_t getDirtyWordCount() const;
	std::uint32_t* getDirtyWords() const { return LevelOffsets + LevelCount + 1; }
	std::uint32_t getFaceSize() const;
};

} // namespace video
} // namespace lumora

#endif
