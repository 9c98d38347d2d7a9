#ifndef LUMORA_COLLADA_CCOLLADABINARYFILELOADER_H
#define LUMORA_COLLADA_CCOLLADABINARYFILELOADER_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/io/IFileSystem.h"
#include "lumora/scene/IMeshLoader.h"

namespace lumora
{
namespace scene
{
class CSceneManager;
}
namespace collada
{

//! The scene manager's loader of binary collada containers: any file name containing ".bdae"
//! (case-sensitive; the manager passes it lower-cased). Loading hangs the container's scene,
//! with its animator when the factory makes one, under the manager's root and answers no mesh,
//! so nothing is cached and each load adds the scene again.
class CColladaBinaryFileLoader : public scene::IMeshLoader
{
public:
	//! The manager is not held; the file system is.
	CColladaBinaryFileLoader(scene::CSceneManager* manager, const boost::intrusive_ptr<io::IFileSystem>& fileSystem);

	bool isALoadableFileExtension(const char* fileName) const override;
	//! Loads the file through the resource-file manager (nothing is added when it cannot) and
	//! builds its scene with the default collada factory; always null.
	boost::intrusive_ptr<scene::IAnimatedMesh> createMesh(io::IReadFile* file) override;
	//! Null.
	scene::ISceneNode* createScene(io::IReadFile* file) override { return nullptr; }

	//! The scene manager's default-loader maker.
	static scene::IMeshLoader* create(scene::CSceneManager* manager,
									  const boost::intrusive_ptr<io::IFileSystem>& fileSystem);

private:
	scene::CSceneManager* Manager;
	boost::intrusive_ptr<io::IFileSystem> FileSystem;
};

} // namespace collada
} // namespace lumora

#endif
