/*
 * Adds the scene of a binary collada container straight to the scene manager's root instead of
 * returning a mesh. The file goes through the resource-file manager, a database handle local to
 * the call builds the node tree and the optional animator, and the root node is attached last.
 */
#include "lumora/collada/CColladaBinaryFileLoader.h"

#include <cstring>

#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CResFile.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/IAnimatedMesh.h"
#include "lumora/scene/ISceneNodeAnimator.h"

namespace lumora
{
namespace collada
{

CColladaBinaryFileLoader::CColladaBinaryFileLoader(scene::CSceneManager* manager,
												   const boost::intrusive_ptr<io::IFileSystem>& fileSystem,
												   CColladaFactory* factory)
	: Manager(manager), FileSystem(fileSystem),
	  Factory(factory != nullptr ? factory : &CColladaDatabase::DefaultFactory)
{
}

scene::IMeshLoader* CColladaBinaryFileLoader::create(scene::CSceneManager* manager,
													 const boost::intrusive_ptr<io::IFileSystem>& fileSystem)
{
	return new CColladaBinaryFileLoader(manager, fileSystem);
}

bool CColladaBinaryFileLoader::isALoadableFileExtension(const char* fileName) const
{
	// Matches the text anywhere in the name, so "a.bdae.bak" is accepted too.
	return fileName != nullptr && std::strstr(fileName, ".bdae") != nullptr;
}

boost::intrusive_ptr<scene::IAnimatedMesh> CColladaBinaryFileLoader::createMesh(io::IReadFile* file)
{
	CResFileManager* files = CResFileManager::Inst;
	CResFile* resFile = files != nullptr && file != nullptr ? files->load(file, false, nullptr, false) : nullptr;
	// A null answer here looks the same to the caller as the one after a successful load.
	if (resFile == nullptr || Manager == nullptr)
		return nullptr;
	CColladaDatabase database(resFile, Factory);
	CRootSceneNode* root = database.constructScene(Manager->getVideoDriver());
	if (root == nullptr)
		return nullptr;
	if (scene::ISceneNodeAnimator* animator = database.constructAnimator())
	{
		// The animator arrives with a reference for this call, which is dropped once the root has
		// taken it over.
		root->addAnimator(animator);
		animator->drop();
	}
	Manager->getRootSceneNode()->addChild(root);
	// Gives up the construction reference, leaving the node to its new parent.
	root->drop();
	return nullptr;
}

} // namespace collada
} // namespace lumora
