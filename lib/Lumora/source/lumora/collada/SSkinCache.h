#ifndef LUMORA_COLLADA_SSKINCACHE_H
#define LUMORA_COLLADA_SSKINCACHE_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/dual_quaternion.h"
#include "lumora/video/ITexture.h"

namespace lumora
{
namespace collada
{

//! Dirty bits of a skin cache: each form of the joint transforms is refreshed by the first
//! technique that needs it in a frame.
enum E_SKIN_CACHE_FLAG : std::uint32_t
{
	ESCF_MATRICES = 0x1,
	ESCF_QUATERNIONS = 0x2,
	ESCF_TEXTURE = 0x4,
	ESCF_BOUNDING_BOX = 0x8,
	ESCF_FRAME = 0xFFFF,            // what a new frame makes dirty
	ESCF_JOINT_POINTERS = 0x10000   // set by attach only
};

//! The joint transforms of one skinned mesh, shared by its four techniques.
struct SSkinCache
{
	std::uint32_t Flags = 0xFFFFFFFFu;
	//! Per joint: joint world matrix x inverse bind matrix x bind-shape matrix.
	std::vector<core::CMatrix4<float>> JointMatrices;
	//! Per joint: the absolute transformation of its node, null when no node has its scope id.
	std::vector<const core::CMatrix4<float>*> JointPointers;
	std::vector<core::dual_quaternion> DualQuaternions;
	//! The joint matrices as texels ("TextureSkin", four RGBA32F texels a joint).
	boost::intrusive_ptr<video::ITexture> BoneTexture;
};

} // namespace collada
} // namespace lumora

#endif
