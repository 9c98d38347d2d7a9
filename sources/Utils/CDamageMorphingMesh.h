#ifndef UTILS_CDAMAGEMORPHINGMESH_H
#define UTILS_CDAMAGEMORPHINGMESH_H

#include "lumora/collada/CMorphingMesh.h"

//! The morphing mesh of a vehicle's damage: the weights of the first two morph targets, which
//! vehicles raise as they are hit. Weights are clamped to at most 1 (no lower clamp); a change
//! marks every buffer for re-morphing and raises `changed`, which only the vehicles lower.
class CDamageMorphingMesh : public lumora::collada::CMorphingMesh
{
public:
	CDamageMorphingMesh(const lumora::collada::CColladaDatabase& database, lumora::video::IVideoDriver* driver,
						lumora::collada::SController& controller, lumora::collada::CRootSceneNode* root);

	//! Weight of the first target; of the second, 0 when the mesh has no second target.
	float getDamageMorphWeight1() const { return weightOf(1); }
	float getDamageMorphWeight2() const { return weightOf(2); }
	void setDamageMorphWeight1(float weight) { setWeight(1, weight); }
	void setDamageMorphWeight2(float weight) { setWeight(2, weight); }
	void addDamageMorphWeight1(float amount) { setWeight(1, weightOf(1) + amount); }
	void addDamageMorphWeight2(float amount) { setWeight(2, weightOf(2) + amount); }

	bool changed = true;

private:
	float weightOf(std::size_t entry) const;
	//! Nothing for an entry the mesh lacks or a weight it already has.
	void setWeight(std::size_t entry, float weight);
};

#endif
