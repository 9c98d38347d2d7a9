/*
 * Reads and writes single morph weights, so that only a real change marks the mesh for
 * re-morphing.
 */
#include "Utils/CDamageMorphingMesh.h"

CDamageMorphingMesh::CDamageMorphingMesh(const lumora::collada::CColladaDatabase& database,
										 lumora::video::IVideoDriver* driver, lumora::collada::SController& controller,
										 lumora::collada::CRootSceneNode* root)
	: CMorphingMesh(database, driver, controller, root)
{
}

float CDamageMorphingMesh::weightOf(std::size_t entry) const
{
	const auto& targets = const_cast<CDamageMorphingMesh*>(this)->getTargets();
	return entry < targets.size() ? targets[entry].Weight : 0.0f;
}

void CDamageMorphingMesh::setWeight(std::size_t entry, float weight)
{
	auto& targets = getTargets();
	if (entry >= targets.size())
		return;
	// Clamping comes before the comparison: adding 0.3 to a weight already at 1 gives 1 again and
	// marks nothing.
	if (weight > 1.0f)
		weight = 1.0f;
	if (targets[entry].Weight == weight)
		return;
	targets[entry].Weight = weight;
	setDirtyMask(0xFFFFFFFFu);
	changed = true;
}
