#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_CSTREAMTEXTURE_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_CSTREAMTEXTURE_H

#include <atomic>
#include <cstdint>
#include <string>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "Game/LumoraExtensions/IAtlasPage.h"
#include "lumora/video/EPixelFormat.h"

namespace lumora
{
namespace collada
{
struct SImage;
}
namespace io
{
class IReadFile;
}
namespace video
{
class CMaterial;
class CTextureManager;
class ITexture;
} // namespace video
} // namespace lumora

//! One streamed atlas page of the world mesh: a 256 x 256 stand-by texture made from the page
//! file's third level at construction, and the full 1024 x 1024 page (day or night variant) read
//! on the framework's read thread and uploaded a few updates later. Page files are PVR files with
//! the legacy 52-byte header whatever their extension. Main thread, except the read's completion,
//! which only clears the shared read flag.
class CStreamTexture : public IAtlasPage
{
public:
	static constexpr std::uint32_t kPageSize = 1024;
	static constexpr std::uint32_t kPlaceholderSize = 256;
	static constexpr std::uint32_t kHeaderSize = 52;
	//! Levels 0 to 10 of a full page.
	static constexpr std::uint32_t kPageLevels = 11;
	//! Longest part of a page name after its number that is kept ("_town.tga").
	static constexpr std::size_t kLongestSuffix = 63;

	//! Reads the stand-by texture of name in folder (the image's own name, then the raw folder,
	//! when the folder's file does not open) and registers it under name; a page whose file is
	//! missing or malformed gets a blank stand-by texture and never loads.
	CStreamTexture(const char* folder, lumora::video::CTextureManager* textures, const lumora::collada::SImage* image,
				   const char* name);
	//! Waits for a read still filling the shared buffer before that buffer goes.
	~CStreamTexture() override;

	CStreamTexture(const CStreamTexture&) = delete;
	CStreamTexture& operator=(const CStreamTexture&) = delete;

	bool isLoaded() const override { return LoadState == 1; }
	std::int32_t getBatchIndex() const override { return BatchIndex; }
	void setBatchIndex(std::int32_t index) { BatchIndex = index; }
	lumora::video::ITexture* getPlaceholder() const { return Placeholder; }
	lumora::video::ITexture* getTexture() const { return Texture; }
	const boost::intrusive_ptr<lumora::video::CMaterial>& getDayMaterial() const;
	const boost::intrusive_ptr<lumora::video::CMaterial>& getNightMaterial() const;
	const std::string& getDayPath() const { return DayPath; }
	const std::string& getNightPath() const { return NightPath; }
	std::int32_t getPageNumber() const { return PageNumber; }
	std::int32_t getLoadState() const { return LoadState; }
	bool isNight() const { return Night; }
	lumora::video::E_PIXEL_FORMAT getPixelFormat() const { return PixelFormat; }
	//! Whether the file gave a usable stand-by texture (and can therefore be loaded in full).
	bool isUsable() const { return Usable; }

	//! Stores the batch's material and makes the unlit night material beside it.
	void setMaterial(const boost::intrusive_ptr<lumora::video::CMaterial>& material);
	//! Opens the current variant and starts reading it; false when it does not open.
	bool startLoad();
	//! LoadState 0, then finishLoad; LoadState 1 on success.
	bool commit(std::int32_t& budget);
	//! Uploads a finished read; false with the budget set to 0 while the read runs or the commit
	//! delay has not passed, false with failed() set when the read went wrong.
	bool finishLoad(std::int32_t& budget);
	//! Takes the failure mark a failed read left (the caller drops the request).
	bool takeFailure();
	void unload(bool swapPlaceholder) override;
	//! Switches variant; the texture on screen stays until the other variant commits.
	void setNight(bool night);

	//! Whether a page read is filling the shared buffer.
	static bool isReadInProgress() { return ReadInProgress.load(std::memory_order_acquire); }
	//! Bytes the four shared buffers hold, for the tests and the benchmark.
	static std::size_t getReadBufferSize();

	//! The pixel format of a PVR header's flag word: PVRTC 2 or 4 bpp with or without alpha, else
	//! the value one past the last format.
	static lumora::video::E_PIXEL_FORMAT formatFromFlags(std::uint32_t flags);
	//! Bytes of one level of a full page in format.
	static std::uint32_t pageLevelSize(lumora::video::E_PIXEL_FORMAT format, std::uint32_t level);

private:
	static void onReadDone(int bytesRead, bool error, lumora::io::IReadFile* file, void* user);
	static void waitForRead();
	//! Opens a page file on disk; null when it does not open.
	static lumora::io::IReadFile* openFile(const char* path);
	bool readPlaceholder(lumora::io::IReadFile& file, const char* name);
	void registerBlankPlaceholder(const char* name);
	void setMaterialTexture(const boost::intrusive_ptr<lumora::video::CMaterial>& material, lumora::video::ITexture* texture,
							bool night) const;
	void applyLODBias(lumora::video::ITexture& texture) const;
	void closeFile();

	lumora::io::IReadFile* File = nullptr;
	std::string DayPath;
	std::string NightPath;
	std::uint32_t DataSize = 0;
	std::int32_t LoadState = -1;
	lumora::video::ITexture* Placeholder = nullptr;
	lumora::video::ITexture* Texture = nullptr;
	lumora::video::ITexture* PreviousTexture = nullptr;
	boost::intrusive_ptr<lumora::video::CMaterial> DayMaterial;
	boost::intrusive_ptr<lumora::video::CMaterial> NightMaterial;
	std::int32_t BatchIndex = -1;
	std::int32_t PageNumber = -1;
	bool Night = false;
	bool ReplacePending = false;
	lumora::video::E_PIXEL_FORMAT PixelFormat = lumora::video::UNKNOWN;
	std::uint32_t Width = 0;
	std::uint32_t Height = 0;
	std::int32_t CommitWait = 0;

	lumora::video::CTextureManager* Textures;
	bool Usable = false;
	bool Failed = false;

	static std::atomic<bool> ReadInProgress;
	//! Bytes the last read delivered (-1 for an error); written before the flag is cleared.
	static std::atomic<std::int32_t> BytesRead;
};

#endif
