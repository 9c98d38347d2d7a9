/*
 * Creates attribute bags through the manager's file system when there is one, otherwise directly,
 * handing over the manager's video driver either way.
 */
#include "lumora/scene/SceneFileFormat.h"

#include "lumora/io/CAttributes.h"
#include "lumora/scene/CSceneManager.h"

namespace lumora
{
namespace scene
{
namespace scenefile
{

io::IAttributes* createBag(const CSceneManager* manager)
{
	if (io::IFileSystem* files = manager->getFileSystem())
		return files->createEmptyAttributes(manager->getVideoDriver());
	return new io::CAttributes(manager->getVideoDriver());
}

} // namespace scenefile
} // namespace scene
} // namespace lumora
