// IImageLoader::loadData: streams the pixel data of a texture file into a texture, by one of
// three strategies (whole data, face by face, level by level).
#include <algorithm>
#include <new>

#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/PixelConversion.h"
#include "lumora/video/image/IImageLoader.h"

namespace lumora
{
namespace video
{
namespace
{

// Extent of a mip level, halved per level and held at 1: side(5, 1) is 2 and side(4, 3) is 1. The
// level must stay below 32 for the shift to be defined.
std::uint32_t side(std::uint32_t size, std::uint32_t level) { return std::max(size >> level, 1u); }

// Index of the highest set bit, rounding down: 1 gives 0, 300 gives 8, and 0 gives -1.
int chainFloorLog2(std::uint32_t v)
{
	int bits = -1;
	for (; v != 0; v >>= 1)
		++bits;
	return bits;
}

//! One texture mapping for one loadData call; unmaps and frees its scratch when it goes.
struct SDataMapping
{
	boost::intrusive_ptr<ITexture> Texture;
	void* Pointer = nullptr;
	std::uint8_t* Scratch = nullptr;
	bool Convert = false;
	bool SwapBytes = false;
	E_BUFFER_MAP_ACCESS Access = EBMA_CPU_WRITE;

	// Moves the mapping to another face and level. Addresses taken from the old Pointer must not
	// be used afterwards, so callers set Target again from the new one.
	bool remap(std::uint32_t face, std::uint8_t level)
	{
		Texture->unmap();
		Pointer = Texture->map(Access, static_cast<E_TEXTURE_CUBE_MAP_FACE>(face), level);
		return Pointer != nullptr;
	}
	~SDataMapping()
	{
		delete[] Scratch;
		if (Texture)
			Texture->unmap();
	}
};

//! The common half of the strategies: where the current level was read and where it goes.
class ITextureDataLoading
{
public:
	ITextureDataLoading(io::IReadFile* file, const IImageLoader::IDataInfo& info, const STextureDesc& desc,
						SDataMapping& mapping)
		: File(file), Info(&info), Desc(&desc), Mapping(&mapping)
	{
	}
	virtual ~ITextureDataLoading() = default;

	//! Reads and checks the data; true when the per-level pass follows.
	virtual bool start() = 0;
	//! Positions Source and Target on (face, level); true when the level awaits conversion.
	virtual bool loadLevel(std::uint32_t face, std::uint8_t level);

	//! Sets the file-side fields; false when the data cannot hold what the description names.
	bool prepare();
	// Needs a successful prepare() first, because the file offsets depend on FileFaceSize and the
	// loop on FileLevelCount.
	bool run();

protected:
	ITexture& texture() const { return *Mapping->Texture; }
	E_PIXEL_FORMAT fileFormat() const { return Desc->Format; }
	bool uniformPitch() const { return Desc->Layout == ETL_LINEAR_UNIFORM_PITCH; }
	//! Row pitch of a file level: as reported, or derived from the format.
	std::uint32_t filePitch(std::uint8_t level) const;
	//! Bytes of a file level (all slices).
	std::uint32_t fileLevelSize(std::uint8_t level) const;
	//! Offset of (face, level) in the file data.
	std::uint32_t fileOffset(std::uint32_t face, std::uint8_t level) const;
	//! Address of (face, level) in the texture's client data by its layout rule.
	std::uint8_t* levelAddress(std::uint32_t face, std::uint8_t level) const;
	// Taken as the distance to the next level's offset, so for the last level getLevelOffset must
	// also accept the level count and return the end of the chain.
	std::uint32_t textureLevelSize(std::uint8_t level) const
	{
		return texture().getLevelOffset(level + 1u) - texture().getLevelOffset(level);
	}
	std::uint32_t texturePitch(std::uint8_t level) const
	{
		const ITexture& t = texture();
		return pixel_format::computePitch(t.getPixelFormat(), t.getLayout() == ETL_LINEAR_UNIFORM_PITCH ? t.getWidth() : side(t.getWidth(), level));
	}
	bool read(void* destination, std::uint32_t size);

	io::IReadFile* File;
	const IImageLoader::IDataInfo* Info;
	const STextureDesc* Desc;
	SDataMapping* Mapping;
	std::uint8_t* Source = nullptr;
	std::uint8_t* Target = nullptr;
	std::uint32_t SourcePitch = 0;
	bool Failed = false;
	std::uint8_t FileLevelCount = 1;
	bool PitchFromDesc = false;
	std::uint32_t FileFaceSize = 0;
};

// With uniform pitch each level keeps the row length of level 0: level 2 of a 256-wide image then
// has the pitch of 256 pixels instead of 64.
std::uint32_t ITextureDataLoading::filePitch(std::uint8_t level) const
{
	const std::uint32_t given = Info->getPitch(level);
	if (given != 0)
		return given;
	return pixel_format::computePitch(fileFormat(), uniformPitch() ? Desc->Width : side(Desc->Width, level));
}

std::uint32_t ITextureDataLoading::fileLevelSize(std::uint8_t level) const
{
	const std::uint32_t depth = side(Desc->Depth, level);
	if (Info->getPitch(level) == 0)
		return pixel_format::computeMipmapSizeInBytes(fileFormat(), Desc->Width, Desc->Height, Desc->Depth, level, uniformPitch());
	// The product is formed in 64 bits and capped at the 32-bit maximum. A wrapped, small result
	// would let prepare() accept a level far larger than the data.
	const std::uint64_t bytes = std::uint64_t(Info->getPitch(level)) *
								pixel_format::computeRowCount(fileFormat(), side(Desc->Height, level)) * depth;
	return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(bytes);
}

// Faces follow each other in the file without padding, each with its full chain. For 16x16 at 4
// bytes per pixel the levels take 1024, 256, 64, 16 and 4 bytes, 1364 per face, so face 1, level 2
// starts at 1364 + 1024 + 256 = 2644.
std::uint32_t ITextureDataLoading::fileOffset(std::uint32_t face, std::uint8_t level) const
{
	std::uint32_t offset = face * FileFaceSize;
	for (std::uint8_t l = 0; l < level; ++l)
		offset += fileLevelSize(l);
	return offset;
}

// Valid only while the mapping covers the whole texture. With ESF_LEVEL0_ONLY the faces are packed
// by the size of level 0 and the level is ignored. Otherwise each face starts at a multiple of 128
// bytes: a chain of 1364 bytes puts face 1 at 1408.
std::uint8_t* ITextureDataLoading::levelAddress(std::uint32_t face, std::uint8_t level) const
{
	std::uint8_t* base = static_cast<std::uint8_t*>(Mapping->Pointer);
	const ITexture& t = texture();
	if (t.getStateFlags() & ITexture::ESF_LEVEL0_ONLY)
		return base + face * textureLevelSize(0);
	const std::uint32_t chain = t.getLevelOffset(t.getLevelCount());
	return base + t.getLevelOffset(level) + face * ((chain + 127u) & ~127u);
}

bool ITextureDataLoading::read(void* destination, std::uint32_t size)
{
	if (File->read(destination, size) != static_cast<int>(size))
	{
		Failed = true;
		os::Printer::logf(ELL_ERROR, "loading %s: read error", File->getFileName());
		return false;
	}
	// Swapping happens in place, right after the read and before any conversion, since convert()
	// expects components in native order.
	if (Mapping->SwapBytes)
		pixel_format::swapBytes(fileFormat(), destination, size, Info->isNativeEndian(), destination);
	return true;
}

bool ITextureDataLoading::prepare()
{
	const ITexture& t = texture();
	if (Desc->HasMipmaps)
	{
		// A texture with a single level says nothing about the file's chain, so a full one is
		// assumed: 300x200 gives 8 + 1 = 9 levels. With two or more levels the texture's own count
		// is used.
		const int chain = std::max({chainFloorLog2(t.getWidth()), chainFloorLog2(t.getHeight()), chainFloorLog2(t.getDepth())}) + 1;
		FileLevelCount = static_cast<std::uint8_t>(t.getLevelCount() >= 2 ? t.getLevelCount() : chain);
	}
	// Every walk below stays inside faces x (the file's levels): the data must hold them all.
	std::uint64_t faceSize = 0;
	for (std::uint8_t l = 0; l < FileLevelCount; ++l)
	{
		// A reported pitch shorter than one row of pixels would make rows overlap and let the
		// conversion read past the end of the last one.
		if (Info->getPitch(l) != 0 && Info->getPitch(l) < pixel_format::computePitch(fileFormat(), side(Desc->Width, l)))
		{
			os::Printer::logf(ELL_ERROR, "loading %s: row pitch %u too small", File->getFileName(), Info->getPitch(l));
			return false;
		}
		faceSize += fileLevelSize(l);
	}
	// Summed and multiplied in 64 bits so that six large faces cannot wrap. Data longer than
	// needed are accepted; only a shortage is refused.
	const std::uint64_t needed = faceSize * t.getFaceCount();
	if (faceSize > 0xFFFFFFFFu || needed > Info->getDataSize())
	{
		os::Printer::logf(ELL_ERROR, "loading %s: texture data too short (%llu bytes needed, %u present)",
						  File->getFileName(), static_cast<unsigned long long>(needed), Info->getDataSize());
		return false;
	}
	FileFaceSize = static_cast<std::uint32_t>(faceSize);
	return true;
}

bool ITextureDataLoading::run()
{
	// Without a scratch buffer Source and Target are the same address, and a conversion rewrites
	// the pixels in place. This works because that route is taken only for equal bits per pixel.
	Source = Mapping->Scratch != nullptr ? Mapping->Scratch : static_cast<std::uint8_t*>(Mapping->Pointer);
	Target = static_cast<std::uint8_t*>(Mapping->Pointer);
	if (Mapping->Scratch != nullptr)
	{
		SourcePitch = filePitch(0);
		PitchFromDesc = Info->getPitch(0) == 0;
	}
	else
		SourcePitch = texturePitch(0);
	// False from start() means either that nothing is left to do or that a read failed; Failed
	// tells the two apart.
	if (!start())
		return !Failed;
	const ITexture& t = texture();
	const std::uint8_t levels = std::min(t.getLevelCount(), FileLevelCount);
	// Faces outside, levels inside: this is the order in the file, and the level-by-level strategy
	// reads sequentially from within this loop.
	for (std::uint32_t face = 0; face < t.getFaceCount() && !Failed; ++face)
		for (std::uint8_t l = 0; l < levels && !Failed; ++l)
		{
			if (!loadLevel(face, l) || !Mapping->Convert)
				continue;
			// The slices of a volume level are converted as one tall image: height 8 and depth 4
			// give 32 rows.
			const std::uint32_t rows = side(t.getHeight(), l) * side(t.getDepth(), l);
			if (!pixel_format::convert(fileFormat(), Source, SourcePitch, t.getPixelFormat(), Target, texturePitch(l),
						 side(t.getWidth(), l), rows, Info->isFlipped()))
				Failed = true;
		}
	return !Failed;
}

bool ITextureDataLoading::loadLevel(std::uint32_t face, std::uint8_t level)
{
	// run() has already set the pointers and pitch for the first level, and start() has read it.
	if (face == 0 && level == 0)
		return true;
	Target = levelAddress(face, level);
	if (Mapping->Scratch != nullptr)
	{
		Source = Mapping->Scratch + fileOffset(face, level);
		SourcePitch = filePitch(level);
		PitchFromDesc = Info->getPitch(level) == 0;
		return true;
	}
	Source = Target;
	SourcePitch = texturePitch(level);
	return true;
}

//! File and texture data have the same size: one read.
class CWholeDataLoading : public ITextureDataLoading
{
public:
	using ITextureDataLoading::ITextureDataLoading;
	bool start() override
	{
		// The mapping was requested for level 0 only, but this one read fills all levels, so they
		// are marked by hand.
		texture().markAllLevelsDirty();
		// Without scratch the two sizes are equal, because loadData() picks another strategy when
		// they differ.
		const std::uint32_t size = Mapping->Scratch != nullptr ? Info->getDataSize() : texture().getClientDataSize();
		return read(Source, size) && Mapping->Convert;
	}
};

//! File and texture data differ only by the texture's 128-byte face alignment: one read per face.
class CFaceChainLoading : public ITextureDataLoading
{
public:
	using ITextureDataLoading::ITextureDataLoading;
	bool start() override
	{
		texture().markAllLevelsDirty();
		const ITexture& t = texture();
		const bool level0Only = (t.getStateFlags() & ITexture::ESF_LEVEL0_ONLY) != 0;
		// The unpadded length is read, while levelAddress() supplies the padded start: with a
		// chain of 1364 bytes, face 1 comes from file offset 1364 but lands at 1408. This strategy
		// is not used with a scratch buffer.
		const std::uint32_t faceSize = level0Only ? textureLevelSize(0) : t.getLevelOffset(t.getLevelCount());
		for (std::uint32_t face = 0; face < t.getFaceCount(); ++face)
			if (!read(levelAddress(face, 0), faceSize))
				return false;
		return Mapping->Convert;
	}
};

//! The map covers one level, or the file has levels the texture does not want: level by level,
//! in file order, superfluous levels skipped.
class CLevelByLevelLoading : public ITextureDataLoading
{
public:
	CLevelByLevelLoading(io::IReadFile* file, const IImageLoader::IDataInfo& info, const STextureDesc& desc,
						 SDataMapping& mapping, bool superfluous)
		: ITextureDataLoading(file, info, desc, mapping), Superfluous(superfluous)
	{
	}
	// Returns true even when no conversion is needed, because the remaining levels are still to be
	// read or copied by loadLevel().
	bool start() override
	{
		const std::uint32_t size = Mapping->Scratch != nullptr ? Info->getDataSize() : textureLevelSize(0);
		return read(Source, size);
	}
	bool loadLevel(std::uint32_t face, std::uint8_t level) override
	{
		if (face == 0 && level == 0)
			return true;
		if (!Mapping->remap(face, level))
		{
			Failed = true;
			return false;
		}
		Target = static_cast<std::uint8_t*>(Mapping->Pointer);
		if (Mapping->Scratch != nullptr)
		{
			Source = Mapping->Scratch + fileOffset(face, level);
			SourcePitch = filePitch(level);
			PitchFromDesc = Info->getPitch(level) == 0;
			return true;
		}
		// The file position stands just behind level 0 of the previous face. With 1364 bytes per
		// face and 1024 in level 0, the remaining 340 are skipped. Scratch data need no seek, as
		// fileOffset() finds each face in memory.
		if (level == 0 && Superfluous)
		{
			// The previous face's smaller levels are not wanted.
			const std::uint32_t skip = FileFaceSize - fileLevelSize(0);
			if (skip > 0 && !File->seek(static_cast<int>(skip), true))
			{
				Failed = true;
				os::Printer::logf(ELL_ERROR, "loading %s: read error", File->getFileName());
				return false;
			}
		}
		if (!read(Target, textureLevelSize(level)))
			return false;
		SourcePitch = texturePitch(level);
		Source = Target;
		return true;
	}

private:
	bool Superfluous;
};
} // namespace

bool IImageLoader::loadData(io::IReadFile* file, const IDataInfo& info, const STextureDesc& fileDesc,
							const boost::intrusive_ptr<ITexture>& texture)
{
	if (file == nullptr || !texture)
		return false;
	const char* name = file->getFileName();
	const std::uint32_t faces = fileDesc.Type == ETT_CUBE_MAP ? 6u : 1u;
	// Depth counts only for 3D textures and is taken as 1 for the others. Later offsets rely on
	// both sides having the same dimensions and faces.
	if (texture->getWidth() != static_cast<std::uint32_t>(fileDesc.Width) ||
		texture->getHeight() != static_cast<std::uint32_t>(fileDesc.Height) ||
		texture->getDepth() != static_cast<std::uint32_t>(fileDesc.Type == ETT_3D ? fileDesc.Depth : 1) ||
		texture->getFaceCount() != faces)
	{
		os::Printer::logf(ELL_ERROR, "loading %s: texture does not have the file's size", name);
		return false;
	}
	SDataMapping mapping;
	mapping.Texture = texture;
	const E_PIXEL_FORMAT fileFormat = fileDesc.Format;
	const E_PIXEL_FORMAT textureFormat = texture->getPixelFormat();
	// Single-byte components have no byte order, and compressed blocks are left as they are.
	mapping.SwapBytes = !info.isNativeEndian() && !pixel_format::hasFlag(fileFormat, EPFF_COMPRESSED) &&
						pixel_format::getDesc(fileFormat).ComponentType != EPCT_U8;
	const std::uint32_t pitch0 = info.getPitch(0);
	// File bytes can go straight into the texture only if pixels have equal width and rows equal
	// pitch. A 24-bit file for a 32-bit texture fails this and goes through scratch memory.
	const bool direct = pixel_format::getDesc(fileFormat).BitsPerPixel == pixel_format::getDesc(textureFormat).BitsPerPixel &&
						(pitch0 == 0 || pitch0 == pixel_format::computePitch(textureFormat, texture->getWidth()));
	bool sizesDiffer = false;
	if (direct)
	{
		mapping.Convert = fileFormat != textureFormat;
		sizesDiffer = info.getDataSize() != texture->getClientDataSize();
	}
	else
	{
		mapping.Scratch = new (std::nothrow) std::uint8_t[info.getDataSize() > 0 ? info.getDataSize() : 1];
		if (mapping.Scratch == nullptr)
		{
			os::Printer::logf(ELL_ERROR, "loading %s: out of memory", name);
			return false;
		}
		mapping.Convert = true;
	}
	const bool superfluous = texture->getLevelCount() == 1 && fileDesc.HasMipmaps;
	// Converting or swapping in place reads the mapped memory back, so those cases ask for a
	// different access than plain writing.
	mapping.Access = ((mapping.Convert && mapping.Scratch == nullptr) || mapping.SwapBytes) ? EBMA_ACCESS_5 : EBMA_CPU_WRITE;
	mapping.Pointer = texture->map(mapping.Access, ETCMF_POSITIVE_X, 0);
	if (mapping.Pointer == nullptr)
	{
		os::Printer::logf(ELL_ERROR, "loading %s: map failed", name);
		return false;
	}
	const bool mapsAll = (texture->getStateFlags() & ITexture::ESF_MAPPED_ALL) != 0;
	if (superfluous)
		os::Printer::logf(ELL_WARNING,
						  "loading %s: superfluous texture data (texture file has mipmaps but texture requests none)", name);
	CWholeDataLoading whole(file, info, fileDesc, mapping);
	CFaceChainLoading faceChain(file, info, fileDesc, mapping);
	CLevelByLevelLoading levelByLevel(file, info, fileDesc, mapping, superfluous);
	ITextureDataLoading* strategy = &whole;
	// Level-by-level comes first: a partial mapping cannot take a whole face chain, and unwanted
	// levels must not be written into the texture. Only then does a size difference decide between
	// one read and one per face.
	if (!mapsAll || superfluous)
		strategy = &levelByLevel;
	else if (sizesDiffer)
		strategy = &faceChain;
	// The strategies are destroyed before the mapping, which was declared earlier, so the texture
	// is unmapped last on success and failure alike.
	return strategy->prepare() && strategy->run();
}

} // namespace video
} // namespace lumora
