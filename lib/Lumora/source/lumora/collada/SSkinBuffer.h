#ifndef LUMORA_COLLADA_SSKINBUFFER_H
#define LUMORA_COLLADA_SSKINBUFFER_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialVertexAttributeMap.h"

namespace lumora
{
namespace collada
{
namespace detail
{
class IColladaSkinTechnique;
}

//! The state of one buffer of a skinned mesh.
struct SSkinBuffer
{
	//! What getMeshBuffer hands out: the source's streams plus the skin streams, made by the first
	//! technique init.
	boost::intrusive_ptr<scene::CMeshBuffer> Proxy;
	boost::intrusive_ptr<video::CMaterial> Material;
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> Map;
	detail::IColladaSkinTechnique* Technique = nullptr; // not owned
	std::uint8_t ChosenTechnique = 255;      // the material technique the technique was chosen for
	std::uint8_t InitialisedTechnique = 255; // the material technique the technique last ran init for
	std::uint8_t SkinIndicesStream = 255;    // position of the SkinIndices stream in the proxy
	//! False when the influence data does not cover the source's vertices or names a joint the
	//! skin lacks: the buffer is then drawn undeformed.
	bool InfluencesValid = false;
	//! The source's vertices never change (a geometry's, not a morph's output), so the processor
	//! technique may write its last result again when the joints did not move.
	bool StaticSource = false;

	//! The processor technique's last result: the joint matrices it was skinned with (16 floats a
	//! joint), and per vertex of [ReplayFirst, ReplayEnd) the position, then the normal with
	//! ReplayNormals. Empty until a buffer is skinned.
	std::vector<float> ReplayJoints;
	std::vector<float> ReplayVertices;
	std::uint32_t ReplayFirst = 0;
	std::uint32_t ReplayEnd = 0;
	bool ReplayNormals = false;
	bool ReplayValid = false;
};

} // namespace collada
} // namespace lumora

#endif
