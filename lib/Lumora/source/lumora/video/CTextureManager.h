#ifndef LUMORA_VIDEO_CTEXTUREMANAGER_H
#define LUMORA_VIDEO_CTEXTUREMANAGER_H

#include <cstdint>

namespace lumora
{
namespace video
{
class IVideoDriver;

//! The driver's texture registry. For now it registers no textures: only the operations the
//! driver calls exist (names, loaders and placeholders come with texture loading).
class CTextureManager
{
public:
	explicit CTextureManager(IVideoDriver* driver);
	~CTextureManager();

	//! Forgets the placeholder textures.
	void clearPlaceHolders() {}
	//! Removes textures that only the registry still holds (all with force); answers how many.
	std::uint16_t removeAll(bool force) { return 0; }
	//! Drops the driver copies of every texture (context loss); the client copies stay.
	void clearDriverSpecificResources() {}

	IVideoDriver* getDriver() const { return Driver; }

private:
	IVideoDriver* Driver;
};

} // namespace video
} // namespace lumora

#endif
