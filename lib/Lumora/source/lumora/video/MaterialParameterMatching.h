#ifndef LUMORA_VIDEO_MATERIALPARAMETERMATCHING_H
#define LUMORA_VIDEO_MATERIALPARAMETERMATCHING_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CMaterial.h"

// Whether two materials' parameters hold the same values, and copying values across materials:
// what batching needs to merge draws and to give a batch a material of its own.
namespace lumora
{
namespace core
{

//! True when parameter idA of a and idB of b have the same value type, the same element count
//! and equal elements ("colorf" within 1e-6 per component, matrices both flagged identity or
//! equal floats, samplers and lights by object). False for an id a renderer lacks.
bool compareParameter(const boost::intrusive_ptr<const video::CMaterial>& a, unsigned short idA,
					  const boost::intrusive_ptr<const video::CMaterial>& b, unsigned short idB);

//! Copies the elements the two parameters have in common, read and written with the source's
//! value type; the destination's own type check may refuse an element. Always true.
bool copyParameter(const boost::intrusive_ptr<video::CMaterial>& dst, unsigned short idDst,
				   const boost::intrusive_ptr<const video::CMaterial>& src, unsigned short idSrc);

//! Copies, position by position, every parameter the first pass of dst's current technique
//! lists from the parameter at the same position of src's; positions whose id either renderer
//! lacks are skipped.
void copyMaterialParameters(const boost::intrusive_ptr<video::CMaterial>& dst,
							const boost::intrusive_ptr<const video::CMaterial>& src);

//! The parameter ids the first pass of the technique lists (vertex stage, then fragment stage),
//! or null with count 0 when the technique has no pass.
const std::uint16_t* getPassParameterIds(const video::CMaterial& material, std::uint8_t technique,
										 std::uint16_t& count);

//! Whether the renderer of the material defines the id.
inline bool hasParameter(const video::CMaterial& material, std::uint16_t id)
{
	return material.getMaterialRenderer() && id < material.getMaterialRenderer()->getParameterCount();
}

} // namespace core
} // namespace lumora

#endif
