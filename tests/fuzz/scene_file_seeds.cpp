// Writes the seeds of fuzz_scene_file: scenes saved by the scene manager itself (an empty scene,
// a camera with children, a mesh, a light and every node kind and animator the default factories
// make, a debug object left out, user data), also as 8-bit text.
//   scene_file_seeds DIRECTORY
#include <string>
#include <vector>

#include "SceneFileFuzz.h"
#include "SeedFiles.h"
#include "lumora/io/CAttributes.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ISceneNodeAnimatorFactory.h"
#include "lumora/scene/ISceneNodeFactory.h"
#include "lumora/scene/ISceneUserDataSerializer.h"

using namespace lumora;

namespace
{
//! Gives every node a bag with its name and a group.
struct SNamedUserData : scene::ISceneUserDataSerializer
{
	void onNodeLoaded(scene::ISceneNode*) override {}
	void onUserDataLoaded(scene::ISceneNode*, io::IAttributes*) override {}
	io::IAttributes* getUserDataToSave(scene::ISceneNode* node) override
	{
		io::CAttributes* bag = new io::CAttributes();
		bag->addString("Owner", node->getName());
		bag->push("Extra");
		bag->addInt("Count", 3);
		bag->pop();
		return bag;
	}
};

scene::ISceneNode* add(scene::CSceneManager* manager, const char* type, const char* name, scene::ISceneNode* parent = nullptr)
{
	scene::ISceneNode* node = manager->addSceneNode(type, parent);
	if (node != nullptr)
		node->setName(name);
	return node;
}

SeedFileList seeds(SSceneFileRig& rig)
{
	SeedFileList out;
	scene::CSceneManager* manager = rig.newManager();
	out.emplace_back("empty.xml", SSceneFileRig::save(manager));

	scene::ISceneNode* camera = add(manager, "camera", "eye");
	camera->setPosition({1, 2, 3});
	add(manager, "empty", "child", camera);
	scene::ISceneNode* mesh = add(manager, "mesh", "box", camera);
	io::CAttributes meshName;
	meshName.addString("Mesh", "cube.bdae");
	mesh->deserializeAttributes(&meshName);
	add(manager, "light", "lamp")->setPosition({0, 10, 0});
	out.emplace_back("camera-mesh-light.xml", SSceneFileRig::save(manager));

	scene::ISceneNode* debug = add(manager, "empty", "helper");
	debug->setIsDebugObject(true);
	add(manager, "empty", "hidden", debug);
	SNamedUserData userData;
	out.emplace_back("user-data.xml", SSceneFileRig::save(manager, &userData));
	manager->drop();

	// Every kind the default factories make, each holding every animator kind.
	manager = rig.newManager();
	scene::ISceneNodeFactory* nodes = manager->getSceneNodeFactory(0);
	scene::ISceneNodeAnimatorFactory* animators = manager->getSceneNodeAnimatorFactory(0);
	scene::ISceneNode* holder = add(manager, "empty", "holder");
	for (std::uint32_t i = 0; i < animators->getCreatableSceneNodeAnimatorTypeCount(); ++i)
		if (scene::ISceneNodeAnimator* animator = animators->createSceneNodeAnimator(animators->getCreateableSceneNodeAnimatorType(i), holder))
			animator->drop();
	for (std::uint32_t i = 0; i < nodes->getCreatableSceneNodeTypeCount(); ++i)
		add(manager, nodes->getCreateableSceneNodeTypeName(i), nodes->getCreateableSceneNodeTypeName(i), holder);
	out.emplace_back("every-kind.xml", SSceneFileRig::save(manager));
	manager->drop();

	// The same texts one byte a character (the reader takes plain 8-bit text too), where most
	// mutations land on markup rather than on the zero bytes of wide characters.
	for (std::size_t i = 0, count = out.size(); i < count; ++i)
	{
		std::string narrow;
		for (std::size_t c = 4; c + 4 <= out[i].second.size(); c += 4)
			narrow += out[i].second[c];
		out.emplace_back("narrow-" + out[i].first, narrow);
	}
	return out;
}
} // namespace

int main(int argc, char** argv)
{
	SSceneFileRig rig;
	return writeSeedFiles(argc, argv, "scene_file_seeds", seeds(rig));
}
