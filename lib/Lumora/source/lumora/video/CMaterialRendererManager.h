#ifndef LUMORA_VIDEO_CMATERIALRENDERERMANAGER_H
#define LUMORA_VIDEO_CMATERIALRENDERERMANAGER_H

#include <cstdint>

namespace lumora
{
namespace video
{
class IVideoDriver;

//! The driver's registry of material renderers. For now it holds no renderers: only the
//! operations the driver calls exist (the registry and builder come with the materials).
class CMaterialRendererManager
{
public:
	explicit CMaterialRendererManager(IVideoDriver* driver);
	~CMaterialRendererManager();

	//! Releases every batch baker of the shaders' registry (BakerMap) and empties it.
	void removeAllBatchBaker();
	//! Drops default material instances that only the manager still holds.
	void clearUnusedInstances() {}
	//! Removes renderers that only the manager still holds (all with force); answers how many.
	std::uint16_t removeAll(bool force) { return 0; }

	IVideoDriver* getDriver() const { return Driver; }

private:
	IVideoDriver* Driver;
};

} // namespace video
} // namespace lumora

#endif
