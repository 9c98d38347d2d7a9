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
class CColladaFactory;

//! The scene manager's loader of binary collada containers: any file name containing ".bdae"
//! (case-sensitive; the manager passes it lower-cased). Loading hangs the container's scene,
//! with its animator when the factory makes one, under the manager's root and answers no mesh,
//! so nothing is cached and each load adds the scene again.
class CColladaBinaryFileLoader : public scene::IMeshLoader
{
public:
	//! The manager is not held; the file system is. The factory builds the scenes (the default
	//! collada factory unless a caller gives its own); it must outlive the loader.
	CColladaBinaryFileLoader(scene::CSceneManager* manager, const boost::intrusive_ptr<io::IFileSystem>& fileSystem,
							 CColladaFactory* factory = nullptr);

	bool isALoadableFileExtension(const char* fileName) const override;
	//! Loads the file through the resource-file manager (nothing is added when it cannot) and
	//! builds its scene with the loader's factory; always null.
	boost::intrusive_ptr<scene::IAnimatedMesh> createMesh(io::IReadFile* file) override;
	//! Null.
	scene::ISceneNode* createScene(io::IReadFile* file) override { return nullptr; }

	//! The scene manager's default-loader maker.
	static scene::IMeshLoader* create(scene::CSceneManager* manager,
									  const boost::intrusive_ptr<io::IFileSystem>& fileSystem);

private:
	scene::CSceneManager* Manager;
	boost::intrusive_ptr<io::IFileSystem> FileSystem;
	CColladaFactory* Factory;
};

} // namespace collada
} // namespace lumora

#endif
