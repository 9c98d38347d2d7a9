// Writes the seeds of fuzz_particle_attributes: classic particle nodes saved by the scene manager
// (one node for each emitter kind that saves itself, with every affector kind, and one without an
// emitter), and each node's own attribute block as the attribute writer writes it.
//   particle_attributes_seeds DIRECTORY
#include <functional>
#include <string>
#include <vector>

#include "ParticleAttributesFuzz.h"
#include "SceneFileFuzz.h"
#include "SeedFiles.h"
#include "lumora/scene/IParticleAttractionAffector.h"
#include "lumora/scene/IParticleBoxEmitter.h"
#include "lumora/scene/IParticleCylinderEmitter.h"
#include "lumora/scene/IParticleFadeOutAffector.h"
#include "lumora/scene/IParticleGravityAffector.h"
#include "lumora/scene/IParticleRingEmitter.h"
#include "lumora/scene/IParticleRotationAffector.h"
#include "lumora/scene/IParticleSizeAffector.h"
#include "lumora/scene/IParticleSphereEmitter.h"
#include "lumora/scene/IParticleSpinAffector.h"

using namespace lumora;
using scene::CParticleSystemSceneNode;
using Vec = core::vector3d<float>;

namespace
{
const video::SColor kBlack(0, 0, 0, 255);
const video::SColor kWhite(255, 255, 255, 255);

using MakeEmitter = std::function<scene::IParticleEmitter*(CParticleSystemSceneNode*)>;

struct SSeedNode
{
	// Used three times: as the node's name, inside the seed's file name ("bag-point.xml") and to
	// pick out the box node in main.
	const char* Name;
	// May return null, in which case main sets no emitter. Otherwise the caller gets a reference
	// that it must drop.
	MakeEmitter Emitter;
};

// Gives the node one affector of each kind listed, in this order, which is also the order they are
// added in. The create calls must succeed, since the loop uses each pointer without a null test.
void addAffectors(CParticleSystemSceneNode* node)
{
	scene::IParticleAffector* affectors[] = {
		node->createFadeOutParticleAffector(video::SColor(0, 0, 0, 0), 800),
		node->createGravityAffector(Vec(0, -0.03f, 0), 1000),
		node->createRotationAffector(Vec(0, 90, 0), Vec(0, 0, 0)),
		node->createSizeAffector(4.0f, 10.0f, 300, 200),
		node->createAttractionAffector(Vec(0, 20, 0), 2.0f, true, true, false, true),
		node->createSpinAffector(1000, 20.0f),
	};
	for (scene::IParticleAffector* affector : affectors)
	{
		node->addAffector(affector);
		// Releases the reference from the create call. This has to come after addAffector, when
		// the node has taken the affector over.
		affector->drop();
	}
}
} // namespace

int main(int argc, char** argv)
{
	const SSeedNode kinds[] = {
		{"none", [](CParticleSystemSceneNode*) -> scene::IParticleEmitter* { return nullptr; }},
		{"point",
		 [](CParticleSystemSceneNode* n) -> scene::IParticleEmitter* {
			 return n->createPointEmitter(Vec(0, 0.03f, 0), 5, 10, kBlack, kWhite, 2000, 4000, 0);
		 }},
		{"box",
		 [](CParticleSystemSceneNode* n) -> scene::IParticleEmitter* {
			 return n->createBoxEmitter(core::aabbox3df(2, 2, 2, 4, 6, 8), Vec(0, 0.1f, 0), 100, 200, kBlack, kWhite,
										500, 1500, 20);
		 }},
		{"cylinder",
		 [](CParticleSystemSceneNode* n) -> scene::IParticleEmitter* {
			 return n->createCylinderEmitter(Vec(0, 0, 0), 2.0f, Vec(0, 1, 0), 5.0f, true, Vec(0, 0.05f, 0), 50, 150,
											 kBlack, kWhite, 300, 900, 10);
		 }},
		{"ring",
		 [](CParticleSystemSceneNode* n) -> scene::IParticleEmitter* {
			 return n->createRingEmitter(Vec(1, 0, 1), 3.0f, 0.5f, Vec(0, 0.05f, 0), 50, 150, kBlack, kWhite, 300, 900, 5);
		 }},
		{"sphere",
		 [](CParticleSystemSceneNode* n) -> scene::IParticleEmitter* {
			 // The paired numbers are equal here (200 with 200, 100 with 100) and the radius is
			 // zero, so this seed covers ranges without width, where the other kinds have a lower
			 // and a higher value.
			 return n->createSphereEmitter(Vec(0, 0, 0), 0.0f, Vec(0, 0.05f, 0), 200, 200, kBlack, kWhite, 100, 100, 0);
		 }},
	};

	SeedFileList seeds;
	SSceneFileRig rig;
	scene::CSceneManager* manager = rig.newManager();
	for (const SSeedNode& kind : kinds)
	{
		// The same manager receives all the nodes, so the scene saved after the loop holds one
		// node for each entry of the table.
		scene::ISceneNode* made = manager->addSceneNode("particleSystem", nullptr);
		// The type has to be checked before the static_cast below, which does no check of its own.
		// Returning here writes no seeds at all, because files are written only at the very end.
		if (made == nullptr || made->getType() != scene::ESNT_PARTICLE_SYSTEM)
			return 1;
		CParticleSystemSceneNode* node = static_cast<CParticleSystemSceneNode*>(made);
		node->setName(kind.Name);
		if (scene::IParticleEmitter* emitter = kind.Emitter(node))
		{
			node->setEmitter(emitter);
			emitter->drop();
		}
		// Runs for the node without an emitter too, so its bag still carries affectors.
		addAffectors(node);
		// The name is wrapped in a string to compare its text instead of its address. Only the box
		// node gets false, so both values of the setting occur among the seeds.
		node->setParticlesAreGlobal(std::string(kind.Name) != "box");

		// A new bag for each node keeps the attributes of one node out of the next one's seed.
		io::CAttributes bag;
		node->serializeAttributes(&bag, nullptr);
		seeds.emplace_back(std::string("bag-") + kind.Name + ".xml", writtenBag(&bag));
	}
	// Must follow the loop, to include all the nodes, and precede the drop of the manager.
	seeds.emplace_back("scene-every-kind.xml", SSceneFileRig::save(manager));
	manager->drop();
	return writeSeedFiles(argc, argv, "particle_attributes_seeds", seeds);
}
