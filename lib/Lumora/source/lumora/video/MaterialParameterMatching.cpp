/*
 * Compares and copies shader parameter values between two materials, which may use different
 * renderers and therefore different ids for matching parameters. The public functions check the
 * ids against each renderer, read the parameter definitions, and hand one array element at a time
 * to a switch on the value type, which picks the C++ type for getParameter and setParameter.
 * Copying a whole material pairs the id lists of both first passes by position. Nothing is kept
 * between calls.
 */
#include "lumora/video/MaterialParameterMatching.h"

#include <cmath>

#include "lumora/core/SColor.h"
#include "lumora/video/CLight.h"
#include "lumora/video/ITexture.h"

namespace lumora
{
namespace core
{
namespace
{
using video::CMaterial;

//! Element i of both parameters fetched as T and compared with equal().
template <class T, class Equal>
bool parameterElementsEqual(const CMaterial& a, std::uint16_t idA, const CMaterial& b, std::uint16_t idB, std::uint32_t i,
				   Equal equal)
{
	T va{}, vb{};
	// An element that cannot be read from either material counts as different, so a failed read
	// never makes two parameters match.
	if (!a.getParameter(idA, i, va) || !b.getParameter(idB, i, vb))
		return false;
	return equal(va, vb);
}

template <class T>
bool parameterElementsIdentical(const CMaterial& a, std::uint16_t idA, const CMaterial& b, std::uint16_t idB, std::uint32_t i)
{
	// For plain floats this is exact: 0.0 equals -0.0, but a NaN differs even from itself.
	return parameterElementsEqual<T>(a, idA, b, idB, i, [](const T& x, const T& y) { return x == y; });
}

// The tolerance is absolute, not scaled to the values: 0.5 and 0.5000005 match, 0.5 and 0.50001 do
// not. A NaN component never matches.
bool withinColorfTolerance(float x, float y) { return std::fabs(x - y) <= 1e-6f; }

bool parameterElementEqual(std::uint8_t type, const CMaterial& a, std::uint16_t idA, const CMaterial& b, std::uint16_t idB,
				  std::uint32_t i)
{
	using namespace video;
	switch (type)
	{
	case ESPVT_INT: return parameterElementsIdentical<int>(a, idA, b, idB, i);
	case ESPVT_INT2: return parameterElementsIdentical<vector2d<int>>(a, idA, b, idB, i);
	case ESPVT_INT3: return parameterElementsIdentical<vector3d<int>>(a, idA, b, idB, i);
	case ESPVT_INT4: return parameterElementsIdentical<vector4d<int>>(a, idA, b, idB, i);
	case ESPVT_FLOAT: return parameterElementsIdentical<float>(a, idA, b, idB, i);
	case ESPVT_FLOAT2: return parameterElementsIdentical<vector2d<float>>(a, idA, b, idB, i);
	case ESPVT_FLOAT3: return parameterElementsIdentical<vector3d<float>>(a, idA, b, idB, i);
	case ESPVT_FLOAT4: return parameterElementsIdentical<vector4d<float>>(a, idA, b, idB, i);
	case ESPVT_FLOAT4X4:
		// Two identity flags settle the result without reading any floats. If only one is set, all
		// 16 elements are compared exactly, so an unflagged identity matrix can still match a
		// flagged one.
		return parameterElementsEqual<CMatrix4<float>>(a, idA, b, idB, i, [](const CMatrix4<float>& x, const CMatrix4<float>& y) {
			if (x.getIdentityFlag() && y.getIdentityFlag())
				return true;
			for (unsigned int k = 0; k < 16; ++k)
				if (x[k] != y[k])
					return false;
			return true;
		});
	case ESPVT_SAMPLER2D:
	case ESPVT_SAMPLER3D:
	case ESPVT_SAMPLERCUBE:
	case ESPVT_SAMPLERRECT: return parameterElementsIdentical<boost::intrusive_ptr<ITexture>>(a, idA, b, idB, i);
	case ESPVT_COLOR:
		return parameterElementsEqual<SColor>(a, idA, b, idB, i,
									 [](const SColor& x, const SColor& y) { return x.color == y.color; });
	case ESPVT_COLORF:
		return parameterElementsEqual<SColorf>(a, idA, b, idB, i, [](const SColorf& x, const SColorf& y) {
			return withinColorfTolerance(x.r, y.r) && withinColorfTolerance(x.g, y.g) && withinColorfTolerance(x.b, y.b) && withinColorfTolerance(x.a, y.a);
		});
	case ESPVT_LIGHT: return parameterElementsIdentical<boost::intrusive_ptr<CLight>>(a, idA, b, idB, i);
	default: return true; // ubyte, float2x2, float3x3: not compared
	}
}

template <class T>
void copyParameterElement(CMaterial& dst, std::uint16_t idDst, const CMaterial& src, std::uint16_t idSrc, std::uint32_t i)
{
	T value{};
	// When the source element cannot be read, the destination keeps its old value instead of
	// receiving the empty default.
	if (src.getParameter(idSrc, i, value))
		dst.setParameter(idDst, i, value);
}

// Picks T from the value type; the explicit template argument in each call selects the template
// above, not this function again.
void copyParameterElement(std::uint8_t type, CMaterial& dst, std::uint16_t idDst, const CMaterial& src, std::uint16_t idSrc,
				 std::uint32_t i)
{
	using namespace video;
	switch (type)
	{
	case ESPVT_INT: return copyParameterElement<int>(dst, idDst, src, idSrc, i);
	case ESPVT_INT2: return copyParameterElement<vector2d<int>>(dst, idDst, src, idSrc, i);
	case ESPVT_INT3: return copyParameterElement<vector3d<int>>(dst, idDst, src, idSrc, i);
	case ESPVT_INT4: return copyParameterElement<vector4d<int>>(dst, idDst, src, idSrc, i);
	case ESPVT_FLOAT: return copyParameterElement<float>(dst, idDst, src, idSrc, i);
	case ESPVT_FLOAT2: return copyParameterElement<vector2d<float>>(dst, idDst, src, idSrc, i);
	case ESPVT_FLOAT3: return copyParameterElement<vector3d<float>>(dst, idDst, src, idSrc, i);
	case ESPVT_FLOAT4: return copyParameterElement<vector4d<float>>(dst, idDst, src, idSrc, i);
	case ESPVT_FLOAT4X4: return copyParameterElement<CMatrix4<float>>(dst, idDst, src, idSrc, i);
	case ESPVT_SAMPLER2D:
	case ESPVT_SAMPLER3D:
	case ESPVT_SAMPLERCUBE:
	case ESPVT_SAMPLERRECT: return copyParameterElement<boost::intrusive_ptr<ITexture>>(dst, idDst, src, idSrc, i);
	case ESPVT_COLOR: return copyParameterElement<SColor>(dst, idDst, src, idSrc, i);
	case ESPVT_COLORF: return copyParameterElement<SColorf>(dst, idDst, src, idSrc, i);
	case ESPVT_LIGHT: return copyParameterElement<boost::intrusive_ptr<CLight>>(dst, idDst, src, idSrc, i);
	// Types without a case keep the destination's value. They are the same ones
	// parameterElementEqual does not compare, so a type added to one switch belongs in the other
	// too.
	default: return;
	}
}
} // namespace

bool compareParameter(const boost::intrusive_ptr<const video::CMaterial>& a, unsigned short idA,
					  const boost::intrusive_ptr<const video::CMaterial>& b, unsigned short idB)
{
	if (!a || !b || !hasParameter(*a, idA) || !hasParameter(*b, idB))
		return false;
	const video::SShaderParameterDef& da = a->getMaterialRenderer()->getParameterDef(idA);
	const video::SShaderParameterDef& db = b->getMaterialRenderer()->getParameterDef(idB);
	// Checked before any element is read, as the loop uses a's count and type for both sides. A
	// color and a colorf therefore never match, even when they show the same colour.
	if (da.ArraySize != db.ArraySize || da.ValueType != db.ValueType)
		return false;
	for (std::uint32_t i = 0; i < da.ArraySize; ++i)
		if (!parameterElementEqual(da.ValueType, *a, idA, *b, idB, i))
			return false;
	return true;
}

bool copyParameter(const boost::intrusive_ptr<video::CMaterial>& dst, unsigned short idDst,
				   const boost::intrusive_ptr<const video::CMaterial>& src, unsigned short idSrc)
{
	// True here as well, so the result does not tell whether anything was copied.
	if (!dst || !src || !hasParameter(*dst, idDst) || !hasParameter(*src, idSrc))
		return true;
	const video::SShaderParameterDef& dd = dst->getMaterialRenderer()->getParameterDef(idDst);
	const video::SShaderParameterDef& ds = src->getMaterialRenderer()->getParameterDef(idSrc);
	// The shorter array sets the limit: with 4 elements in the destination and 2 in the source,
	// elements 0 and 1 are overwritten and 2 and 3 stay.
	const std::uint32_t count = dd.ArraySize < ds.ArraySize ? dd.ArraySize : ds.ArraySize;
	for (std::uint32_t i = 0; i < count; ++i)
		copyParameterElement(ds.ValueType, *dst, idDst, *src, idSrc, i);
	return true;
}

const std::uint16_t* getPassParameterIds(const video::CMaterial& material, std::uint8_t technique,
										 std::uint16_t& count)
{
	// Cleared first so that each early null return goes with a count of 0, which lets
	// copyMaterialParameters loop without testing the pointers. The list returned is the
	// technique's own, not a copy.
	count = 0;
	const video::CMaterialRenderer* renderer = material.getMaterialRenderer().get();
	if (renderer == nullptr || technique >= renderer->getTechniqueCount())
		return nullptr;
	const video::STechnique& t = renderer->getTechnique(technique);
	if (t.passCount == 0)
		return nullptr;
	count = t.passes[0].parameterCount;
	return t.passes[0].parameterIds;
}

// Each material uses its own current technique, and ids are matched by position, not by value or
// name. With destination ids 4, 7, 2 and source ids 1, 5, parameter 1 is copied to 4 and 5 to 7,
// while 2 is left alone.
void copyMaterialParameters(const boost::intrusive_ptr<video::CMaterial>& dst,
							const boost::intrusive_ptr<const video::CMaterial>& src)
{
	if (!dst || !src)
		return;
	std::uint16_t dstCount = 0, srcCount = 0;
	const std::uint16_t* ld = getPassParameterIds(*dst, dst->getTechnique(), dstCount);
	const std::uint16_t* ls = getPassParameterIds(*src, src->getTechnique(), srcCount);
	// The lists of one shader have the same length; a shorter source list ends the pairing.
	for (std::uint16_t k = 0; k < dstCount && k < srcCount; ++k)
		if (hasParameter(*dst, ld[k]) && hasParameter(*src, ls[k]))
			copyParameter(dst, ld[k], src, ls[k]);
}

} // namespace core
} // namespace lumora
