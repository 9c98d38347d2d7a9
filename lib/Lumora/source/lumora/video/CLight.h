#ifndef LUMORA_VIDEO_CLIGHT_H
#define LUMORA_VIDEO_CLIGHT_H

#include <cstdint>
#include <limits>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/SColor.h"
#include "lumora/core/vector3d.h"
#include "lumora/io/AttributeVideoHooks.h"
#include "lumora/video/ELightType.h"

namespace lumora
{
namespace io
{
class IAttributes;
struct SAttributeReadWriteOptions;
} // namespace io

namespace video
{

//! Where a light's world transformation comes from: a matrix record of its own (from the
//! engine's matrix pool) or, when external, someone else's record (a scene node points it at its
//! own transformation), which the light never frees.
struct STransformationSource
{
	core::CMatrix4<float>* matrix = nullptr;
	bool external = false;
};

//! One light source: type, colours, attenuation, range, spot cone, shadows and the source of its
//! world transformation. A plain counted record (count first, no virtual functions) held by
//! boost::intrusive_ptr; its fields are public and changed in place by its owners. Not
//! thread-safe.
class CLight
{
public:
	//! A new light with the defaults. With a source slot the light's transformation is external:
	//! matrix null, and the slot receives the address of transformationSource for the caller to
	//! fill. Without one the light owns a pooled identity record. Null (logged) only when the
	//! matrix pool cannot grow.
	static boost::intrusive_ptr<CLight> allocate(STransformationSource** source = nullptr);

	//! A new light with this one's colours, attenuation, radius, cone, falloff, type and shadow
	//! flag; its transformation source is set up as by allocate, never shared.
	boost::intrusive_ptr<CLight> clone(STransformationSource** source = nullptr) const;

	//! Adds "Type", "AmbientColor", "DiffuseColor", "SpecularColor", "Attenuation", "Radius",
	//! "InnerConeAngle", "OuterConeAngle", "Falloff" and "CastShadows", in this order. The options
	//! are not read.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const;
	//! Reads the same ten attributes; the transformation source is left alone, and so is the type
	//! when the bag's literal is not a light type name.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr);

	std::int32_t refCount = 0;
	SColorf ambientColor = SColorf(0, 0, 0, 1);
	SColorf diffuseColor = SColorf(1, 1, 1, 1);
	SColorf specularColor = SColorf(1, 1, 1, 1);
	core::vector3d<float> attenuation = core::vector3d<float>(1, 0, 0); // constant, linear, quadratic
	float radius = std::numeric_limits<float>::max();                   // the largest float: unbounded
	float innerConeAngle = 0;
	float outerConeAngle = 45;
	float falloff = 2;
	STransformationSource transformationSource;
	std::uint16_t type = ELT_POINT; // E_LIGHT_TYPE
	bool castShadows = true;

private:
	CLight() = default;
	~CLight() = default;
	CLight(const CLight&) = delete;
	CLight& operator=(const CLight&) = delete;

	//! Gives an own matrix record back to the pool and frees the light.
	static void release(CLight* light);
	static void grabLight(CLight* light);
	static void dropLight(CLight* light);
	//! Routes the engine's light reference counting (io hooks) to grabLight and dropLight.
	static void installCounting();
	//! Sets up the transformation source of a new light; false when the pool is exhausted.
	bool initTransformationSource(STransformationSource** source);
};

// Counting of lights held through a const pointer; the non-const forms live with the attributes.
void intrusive_ptr_add_ref(const CLight* light);
void intrusive_ptr_release(const CLight* light);

} // namespace video
} // namespace lumora

#endif
