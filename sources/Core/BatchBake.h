#ifndef CORE_BATCHBAKE_H
#define CORE_BATCHBAKE_H

#include <string>

#include <boost/smart_ptr/intrusive_ptr.hpp>

namespace lumora
{
class IDevice;
namespace scene
{
class CBatchMesh;
class CSceneManager;
class ISceneNode;
} // namespace scene
} // namespace lumora

//! The developer's bake mode: a collada scene compiled uncut into the game's batch mesh of 48-byte
//! segment records with the game's segment callback, its lamp posts linked to their lights,
//! quantised and saved as a batch-mesh container with each segment's game record and its
//! streaming offsets. The new
//! container is written beside the old one and replaces it only once written whole, so a bake
//! that fails leaves the old file as it was. Main thread, once, before the normal start-up.
class BatchBake
{
public:
	//! Bakes scenePath into batchPath through the device's engine; false, with a line naming the
	//! file concerned, when the scene cannot be read, gives no geometry or the container cannot be
	//! written.
	static bool Run(lumora::IDevice* device, const char* scenePath, const char* batchPath);

	//! Where the container is written before it replaces batchPath.
	static std::string PartialPath(const char* batchPath);

private:
	//! The driver options and managers the compile expects.
	static void Prepare(lumora::IDevice& device);
	//! The sun scene and a light under the scene root, and the dummy node on "sun_dummy-node" (of
	//! the sun, or of the city when the sun cannot be read).
	static void AddSun(lumora::IDevice& device, lumora::scene::CSceneManager& manager, lumora::scene::ISceneNode* city);
	//! The city compiled under the scene root, quantised; null when it gave no segment.
	static boost::intrusive_ptr<lumora::scene::CBatchMesh> Compile(lumora::IDevice& device, lumora::scene::CSceneManager& manager,
											  lumora::scene::ISceneNode* city, const char* scenePath);
	//! The container written whole to the partial file, then renamed over batchPath.
	static bool Save(lumora::IDevice& device, const lumora::scene::CBatchMesh& mesh, const char* batchPath);
	//! An error line, through the engine's logger or on the console when none is installed.
	static void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

#endif
