/*
 * Streams atlas pages in two stages. Construction reads a small stand-by texture from the day
 * file. Later startLoad queues a read of the day or night file into a buffer shared by all pages,
 * and commit, called repeatedly, waits out the read and a delay, checks the data, uploads it and
 * points the batch's material at it. Because the buffer is shared, one read runs at a time, and
 * whoever resizes or frees the buffer first waits for the read flag to clear. A failure leaves a
 * mark that takeFailure hands over once.
 */
#include "Game/LumoraExtensions/CStreamTexture.h"

#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GS3DStuff.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "resFile.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/io/CBrixReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CBatchMesh.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

using namespace lumora;

namespace stream_texture
{
//! The buffers every page shares: the read buffer the read thread fills and the buffer a
//! stand-by texture is read into. Freed with any page, grown again on the next use.
std::vector<std::uint8_t> readBuffer;
std::vector<std::uint8_t> uploadBuffer;

constexpr const char* kNightRenderer = "UNLIT_TEXTURED_ALPHATEST_BACKFACE_CULLING";
constexpr int kNightBlendType = 20;
constexpr float kNightAlphaRef = 0.5f;

// Assembles a little-endian word byte by byte, so neither alignment nor the host's byte order
// matters: 00 04 00 00 gives 1024.
std::uint32_t readWord(const std::uint8_t* bytes, std::uint32_t at)
{
	return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
		   static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool mipmapsOn() { return gPerformanceProfile.switches[4]; }

//! "atlas<number><suffix>": the number and everything after it, the suffix bounded; false when
//! the name has another form.
bool parsePageName(const char* name, std::int32_t& number, std::string& suffix)
{
	if (std::strncmp(name, "atlas", 5) != 0)
		return false;
	const char* p = name + 5;
	const bool negative = *p == '-';
	if (*p == '-' || *p == '+')
		++p;
	if (*p < '0' || *p > '9')
		return false;
	std::int64_t value = 0;
	for (; *p >= '0' && *p <= '9'; ++p)
	{
		value = value * 10 + (*p - '0');
		// Checked after every digit, so value is at most 0x7FFFFFFF before the next multiplication
		// and the 64-bit sum cannot overflow, however many digits follow.
		if (value > 0x7FFFFFFF)
			return false;
	}
	// For "atlas12_town.tga" p now stands at "_town.tga" and the number is 12, from which the
	// constructor forms "night12_town.tga".
	const std::size_t length = std::strlen(p);
	if (length > CStreamTexture::kLongestSuffix)
		return false;
	number = static_cast<std::int32_t>(negative ? -value : value);
	suffix.assign(p, length);
	return true;
}
} // namespace stream_texture

std::atomic<bool> CStreamTexture::ReadInProgress{false};
std::atomic<std::int32_t> CStreamTexture::BytesRead{0};

CStreamTexture::CStreamTexture(const char* folder, video::CTextureManager* textures, const collada::SImage* image,
							   const char* name)
	: Textures(textures)
{
	// A null name becomes an empty one, since building a std::string from a null pointer is
	// undefined.
	const char* safeName = name != nullptr ? name : "";
	// Without a folder the names stay relative to the data root instead of becoming absolute.
	const std::string folderText = folder != nullptr && folder[0] != '\0' ? std::string(folder) + "/" : std::string();
	DayPath = folderText + safeName;
	std::string suffix;
	if (stream_texture::parsePageName(safeName, PageNumber, suffix))
		NightPath = folderText + "night" + std::to_string(PageNumber) + suffix;
	else
	{
		// Without a page number there is no night variant: the day page serves both.
		PageNumber = -1;
		NightPath = DayPath;
		os::Printer::log("Stream texture: page name not of the form atlas<number><suffix>, no night page",
						 safeName, ELL_WARNING);
	}

	// Three places are tried in turn: the day path, the image's own name, and that name under the
	// raw folder. Only the stand-by texture uses the last two; startLoad opens DayPath or
	// NightPath alone.
	io::IReadFile* file = openFile(DayPath.c_str());
	const char* imageName = image != nullptr ? res::File::string(image->FileName) : nullptr;
	if (file == nullptr && imageName != nullptr && imageName[0] != '\0')
	{
		file = openFile(imageName);
		if (file == nullptr)
			file = openFile((std::string("../../raw/") + imageName).c_str());
	}
	if (file == nullptr)
		os::Printer::log("Stream texture: page file does not open, blank stand-by texture", DayPath.c_str(), ELL_WARNING);
	Usable = file != nullptr && readPlaceholder(*file, safeName);
	if (file != nullptr)
		file->drop();
	// Also reached when the file opened but was rejected, so materials have a stand-by texture
	// whenever there is a texture manager to make one.
	if (Placeholder == nullptr)
		registerBlankPlaceholder(safeName);
}

CStreamTexture::~CStreamTexture()
{
	// The read thread may still be filling the shared buffer (this page's read or another's).
	waitForRead();
	closeFile();
	DayMaterial = nullptr;
	NightMaterial = nullptr;
	// Swapping with an empty vector gives the memory back, which clear() would not do. Other pages
	// survive this because they resize the buffers before each use.
	std::vector<std::uint8_t>().swap(stream_texture::readBuffer);
	std::vector<std::uint8_t>().swap(stream_texture::uploadBuffer);
}

const boost::intrusive_ptr<video::CMaterial>& CStreamTexture::getDayMaterial() const { return DayMaterial; }
const boost::intrusive_ptr<video::CMaterial>& CStreamTexture::getNightMaterial() const { return NightMaterial; }

std::size_t CStreamTexture::getReadBufferSize()
{
	// Counts capacity rather than size, as that is the memory really held.
	return stream_texture::readBuffer.capacity() + stream_texture::uploadBuffer.capacity();
}

video::E_PIXEL_FORMAT CStreamTexture::formatFromFlags(std::uint32_t flags)
{
	// The low byte of the flags selects the format and bit 0x8000 marks alpha: 0x8019 is type 25
	// with alpha, hence RGBA at 4 bits per pixel.
	const bool alpha = (flags & 0x8000) != 0;
	switch (flags & 0xFF)
	{
	case 24:
		return alpha ? video::COMPRESSED_RGBA_PVRTC_2BPP : video::COMPRESSED_RGB_PVRTC_2BPP;
	case 25:
		return alpha ? video::COMPRESSED_RGBA_PVRTC_4BPP : video::COMPRESSED_RGB_PVRTC_4BPP;
	default:
		return static_cast<video::E_PIXEL_FORMAT>(video::UNKNOWN + 1);
	}
}

std::uint32_t CStreamTexture::pageLevelSize(video::E_PIXEL_FORMAT format, std::uint32_t level)
{
	return video::pixel_format::computeMipmapSizeInBytes(format, kPageSize, kPageSize, static_cast<std::uint8_t>(level), false);
}

io::IReadFile* CStreamTexture::openFile(const char* path)
{
	io::CBrixReadFile* file = new io::CBrixReadFile(path);
	if (file->isOpen())
		return file;
	// Dropping the sole reference frees the reader, so callers get either an open file or null.
	file->drop();
	return nullptr;
}

// Validates the header and the length of the whole mip chain before anything is uploaded.
// PixelFormat is set here and later decides how startLoad sizes a page and what finishLoad
// accepts. On any failure it returns false with Placeholder still null.
bool CStreamTexture::readPlaceholder(io::IReadFile& file, const char* name)
{
	std::uint8_t header[kHeaderSize];
	if (file.read(header, kHeaderSize) != static_cast<int>(kHeaderSize))
	{
		os::Printer::log("Stream texture: page file shorter than its header", file.getFileName(), ELL_WARNING);
		return false;
	}
	// Height is at byte 4 of the header, width at byte 8 and the format flags at byte 16;
	// finishLoad reads the same offsets.
	Height = stream_texture::readWord(header, 4);
	Width = stream_texture::readWord(header, 8);
	PixelFormat = formatFromFlags(stream_texture::readWord(header, 16));
	if (!video::pixel_format::isPVRTCFormat(PixelFormat))
	{
		os::Printer::log("Stream texture: page file is not PVRTC 2 or 4 bpp", file.getFileName(), ELL_WARNING);
		return false;
	}
	if (Width != kPageSize || Height != kPageSize)
	{
		os::Printer::log("Stream texture: page file is not 1024 x 1024", file.getFileName(), ELL_WARNING);
		return false;
	}
	// Adds up the header and all eleven levels in 64 bits, so a truncated file is turned down now
	// and not at its first full load.
	std::uint64_t chain = kHeaderSize;
	for (std::uint32_t level = 0; level < kPageLevels; ++level)
		chain += pageLevelSize(PixelFormat, level);
	if (chain > static_cast<std::uint64_t>(file.getSize()))
	{
		os::Printer::log("Stream texture: page file's mip chain runs past its end", file.getFileName(), ELL_WARNING);
		return false;
	}
	DataSize = static_cast<std::uint32_t>(chain);

	// Jumps over the 1024 and 512 levels to reach the 256 one. At 4 bits per pixel that is 52 +
	// 524288 + 131072 = 655412 bytes.
	const std::uint32_t skipped = kHeaderSize + pageLevelSize(PixelFormat, 0) + pageLevelSize(PixelFormat, 1);
	const bool mipmaps = stream_texture::mipmapsOn();
	std::uint32_t bytes = 0;
	// With mipmaps on this covers levels 2 to 10: the 256 base and the 8 smaller levels passed to
	// CImage below. With them off it is level 2 alone.
	for (std::uint32_t level = 2; level < (mipmaps ? kPageLevels : 3u); ++level)
		bytes += pageLevelSize(PixelFormat, level);
	if (stream_texture::uploadBuffer.size() < bytes)
		stream_texture::uploadBuffer.resize(bytes);
	if (!file.seek(static_cast<int>(skipped)) ||
		file.read(stream_texture::uploadBuffer.data(), bytes) != static_cast<int>(bytes))
	{
		os::Printer::log("Stream texture: page file's stand-by level does not read", file.getFileName(), ELL_WARNING);
		return false;
	}
	const boost::intrusive_ptr<video::CImage> standBy =
		new video::CImage(PixelFormat, core::dimension2d<int>(kPlaceholderSize, kPlaceholderSize),
						  stream_texture::uploadBuffer.data(), bytes, mipmaps ? 8u : 0u, false, false);
	const boost::intrusive_ptr<video::ITexture> texture = Textures != nullptr ? Textures->addTexture(name, standBy, true) : nullptr;
	if (!texture)
	{
		os::Printer::log("Stream texture: the texture manager refused the stand-by texture", name, ELL_WARNING);
		return false;
	}
	// A plain pointer is kept and the local reference ends with this method, so the texture lives
	// on through the texture manager.
	Placeholder = texture.get();
	applyLODBias(*Placeholder);
	return true;
}

void CStreamTexture::registerBlankPlaceholder(const char* name)
{
	if (Textures == nullptr)
		return;
	// A 4 x 4 texture is enough here: Usable stays false, so startLoad never replaces it with a
	// page.
	const boost::intrusive_ptr<video::ITexture> texture =
		Textures->addTexture(core::dimension2d<int>(4, 4), name, video::R8G8B8A8, true);
	Placeholder = texture.get();
}

void CStreamTexture::applyLODBias(video::ITexture& texture) const
{
	if (texture.getLODBias() != texLODBias)
		texture.setLODBias(texLODBias);
}

// Binds a texture to a material's first texture slot, skipping parameters the renderer lacks. A
// null material is accepted, so callers can pass DayMaterial and NightMaterial without checking
// them.
void CStreamTexture::setMaterialTexture(const boost::intrusive_ptr<video::CMaterial>& material, video::ITexture* texture,
										bool night) const
{
	if (!material)
		return;
	const video::CMaterialRenderer& renderer = *material->getMaterialRenderer();
	const std::uint16_t id = renderer.getParameterID(video::ESPT_TEXTURE, 0);
	if (id != video::INVALID_ID)
		material->setParameter(id, 0, boost::intrusive_ptr<video::ITexture>(texture));
	if (!night)
		return;
	// The night material gets plain white and the alpha threshold each time, so the page's own
	// colours are shown unchanged.
	const std::uint16_t colour = renderer.getParameterID(video::ESPT_DIFFUSE_COLOR, 0);
	if (colour != video::INVALID_ID)
		material->setParameter(colour, 0, video::SColor(255, 255, 255, 255));
	const std::uint16_t alphaRef = renderer.getParameterID(video::ESPT_ALPHA_REF, 0);
	if (alphaRef != video::INVALID_ID)
		material->setParameter(alphaRef, 0, stream_texture::kNightAlphaRef);
}

void CStreamTexture::setMaterial(const boost::intrusive_ptr<video::CMaterial>& material)
{
	// The old night material is dropped at once; if no new one can be made, finishLoad finds it
	// null and uses the day material.
	DayMaterial = material;
	NightMaterial = nullptr;
	const std::uint16_t id = GS3DStuff::GetMaterialRenderer(stream_texture::kNightRenderer, stream_texture::kNightBlendType);
	video::IVideoDriver* driver = Textures != nullptr ? Textures->getDriver() : nullptr;
	if (id != video::INVALID_ID && driver != nullptr && driver->getMaterialRendererManager() != nullptr)
	{
		const auto& renderer = driver->getMaterialRendererManager()->getMaterialRenderer(id);
		if (renderer)
			NightMaterial = video::CMaterial::allocate(renderer);
	}
	if (!NightMaterial)
	{
		os::Printer::log("Stream texture: no night material, the day material serves the night", DayPath.c_str(),
						 ELL_WARNING);
		return;
	}
	// No page is bound yet: this sets the colour and alpha threshold, and the texture follows from
	// finishLoad or unload.
	setMaterialTexture(NightMaterial, nullptr, true);
}

void CStreamTexture::onReadDone(int bytesRead, bool error, io::IReadFile*, void*)
{
	// The count is stored before the flag is released. A thread that sees the flag cleared with
	// acquire therefore also sees this count and the bytes in the buffer, which is why the count
	// itself can be relaxed.
	BytesRead.store(error ? -1 : bytesRead, std::memory_order_relaxed);
	ReadInProgress.store(false, std::memory_order_release);
}

void CStreamTexture::waitForRead()
{
	// Yields in a loop until the completion callback clears the flag, so a flag raised without a
	// running read would hang here.
	while (ReadInProgress.load(std::memory_order_acquire))
		std::this_thread::yield();
}

bool CStreamTexture::startLoad()
{
	if (!Usable)
	{
		os::Printer::log("Stream texture: page has no usable file, it keeps its stand-by texture", DayPath.c_str(),
						 ELL_WARNING);
		return false;
	}
	// The buffer may belong to another page's read. Resizing it below could move the memory being
	// written, so that read has to end first.
	waitForRead();
	closeFile();
	const std::string& path = Night ? NightPath : DayPath;
	File = openFile(path.c_str());
	if (File == nullptr)
	{
		os::Printer::log("Stream texture: page file does not open", path.c_str(), ELL_WARNING);
		return false;
	}
	const int size = File->getSize();
	if (size <= 0)
	{
		os::Printer::log("Stream texture: page file is empty", path.c_str(), ELL_WARNING);
		closeFile();
		return false;
	}
	if (stream_texture::readBuffer.size() < static_cast<std::size_t>(size))
		stream_texture::readBuffer.resize(static_cast<std::size_t>(size));
	// Computes the least the read must deliver, using the format found in the day file; it applies
	// to the night variant too.
	DataSize = kHeaderSize;
	for (std::uint32_t level = 0; level < kPageLevels; ++level)
		DataSize += pageLevelSize(PixelFormat, level);
	Failed = false;
	BytesRead.store(0, std::memory_order_relaxed);
	// Raised before readAsync because the completion may run before that call returns; raising it
	// afterwards could overwrite the callback's clear and leave it set for good.
	ReadInProgress.store(true, std::memory_order_release);
	CommitWait = 0;
	if (!File->readAsync(stream_texture::readBuffer.data(), static_cast<unsigned int>(size), 0, &CStreamTexture::onReadDone,
						 this))
	{
		// No callback will come, so the flag is lowered here; otherwise closeFile just below would
		// wait forever.
		ReadInProgress.store(false, std::memory_order_release);
		os::Printer::log("Stream texture: page read does not start", path.c_str(), ELL_WARNING);
		closeFile();
		return false;
	}
	return true;
}

// LoadState reads 0 while the page is still waiting, 1 once it is on the material and -1 after a
// failure. Failed is left set for takeFailure.
bool CStreamTexture::commit(std::int32_t& budget)
{
	LoadState = 0;
	const bool done = finishLoad(budget);
	if (done)
		LoadState = 1;
	else if (Failed)
		LoadState = -1;
	return done;
}

bool CStreamTexture::finishLoad(std::int32_t& budget)
{
	// Without an open file no read was started, so calling commit before a successful startLoad
	// counts as a failure.
	if (File == nullptr)
	{
		Failed = true;
		return false;
	}
	// The short-circuit matters: CommitWait advances only once the read has ended. With a delay of
	// 2, the first two calls after completion return false and the third uploads.
	if (ReadInProgress.load(std::memory_order_acquire) || CommitWait++ < gStreamedTextureCommitDelay)
	{
		budget = 0;
		return false;
	}
	const std::string& path = Night ? NightPath : DayPath;
	// Only the file handle goes; the data stays in the shared buffer, which must not be reused by
	// another startLoad before the upload below.
	closeFile();

	// Only what the read delivered is looked at, and only a whole 1024 x 1024 chain is uploaded.
	const std::int32_t got = BytesRead.load(std::memory_order_relaxed);
	const std::uint8_t* bytes = stream_texture::readBuffer.data();
	// The sign is tested first, since an error count of -1 would turn into a huge unsigned number
	// and pass the size test.
	const bool whole = got >= 0 && static_cast<std::uint32_t>(got) >= DataSize &&
					   static_cast<std::size_t>(got) <= stream_texture::readBuffer.size();
	// The header is examined only when whole is true, so stale bytes of an earlier page are never
	// taken for this one. A night file must have the day file's format, as DataSize was derived
	// from it.
	if (!whole || stream_texture::readWord(bytes, 8) != kPageSize || stream_texture::readWord(bytes, 4) != kPageSize ||
		formatFromFlags(stream_texture::readWord(bytes, 16)) != PixelFormat)
	{
		os::Printer::log(whole ? "Stream texture: page file's header changed, it keeps its stand-by texture"
							   : "Stream texture: page read failed or came short, it keeps its stand-by texture",
						 path.c_str(), ELL_WARNING);
		Failed = true;
		return false;
	}

	// The image starts behind the 52-byte header. The 10 is the number of levels below the base,
	// and 0 uploads the base alone.
	const boost::intrusive_ptr<video::CImage> image =
		new video::CImage(PixelFormat, core::dimension2d<int>(static_cast<int>(kPageSize), static_cast<int>(kPageSize)),
						  stream_texture::readBuffer.data() + kHeaderSize, DataSize - kHeaderSize,
						  stream_texture::mipmapsOn() ? kPageLevels - 1 : 0u, false, false);
	// After a variant switch the old page is still on the materials. They get the stand-by texture
	// first, so neither refers to the old page when the manager removes it.
	if (ReplacePending && PreviousTexture != nullptr)
	{
		setMaterialTexture(DayMaterial, Placeholder, false);
		setMaterialTexture(NightMaterial, Placeholder, false);
		if (Textures != nullptr)
			Textures->removeTexture(PreviousTexture);
	}
	PreviousTexture = nullptr;
	const boost::intrusive_ptr<video::ITexture> texture = Textures != nullptr ? Textures->addTexture(path.c_str(), image) : nullptr;
	if (!texture)
	{
		os::Printer::log("Stream texture: the texture manager refused the page", path.c_str(), ELL_WARNING);
		ReplacePending = false;
		Failed = true;
		return false;
	}
	Texture = texture.get();
	applyLODBias(*Texture);

	// Night falls back to the day material when no night one exists; the night page is then bound
	// without the white colour and alpha threshold.
	const bool night = Night && NightMaterial;
	const boost::intrusive_ptr<video::CMaterial>& material = night ? NightMaterial : DayMaterial;
	scene::CBatchMesh* mesh = GS3DStuff::GetLevelBatchMesh();
	// Hands the batch the material of the current variant, which is what makes a day or night
	// switch visible. A page with no batch index still gets its texture bound below.
	if (mesh != nullptr && BatchIndex >= 0 && material)
		mesh->setMaterial(static_cast<std::uint32_t>(BatchIndex), material, nullptr);
	setMaterialTexture(material, Texture, night);
	ReplacePending = false;
	return true;
}

bool CStreamTexture::takeFailure()
{
	// Reading clears the mark, so each failure is reported to one caller.
	const bool failed = Failed;
	Failed = false;
	return failed;
}

// With swapPlaceholder the page leaves the materials and the manager immediately. Without it the
// page stays on screen, remembered in PreviousTexture with ReplacePending set, until finishLoad
// has its successor. Either way LoadState becomes -1, so isLoaded is false.
void CStreamTexture::unload(bool swapPlaceholder)
{
	if (swapPlaceholder)
	{
		setMaterialTexture(DayMaterial, Placeholder, false);
		setMaterialTexture(NightMaterial, Placeholder, false);
		if (Texture != nullptr && Textures != nullptr)
			Textures->removeTexture(Texture);
		Texture = nullptr;
	}
	ReplacePending = !swapPlaceholder;
	PreviousTexture = Texture;
	Texture = nullptr;
	LoadState = -1;
}

void CStreamTexture::setNight(bool night)
{
	// Asking for the current variant changes nothing, so a loaded page is not sent through another
	// load.
	if (night == Night)
		return;
	Night = night;
	unload(false);
}

void CStreamTexture::closeFile()
{
	// Harmless to call twice, as File is nulled after the drop; startLoad, finishLoad and the
	// destructor rely on this.
	if (File == nullptr)
		return;
	// The file's own close waits for its queued reads; the shared flag tells about ours.
	waitForRead();
	File->drop();
	File = nullptr;
}
