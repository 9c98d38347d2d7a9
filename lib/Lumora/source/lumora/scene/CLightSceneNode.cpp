/*
 * Ties a light to a node so that the node's absolute matrix places the light. Construction
 * allocates or clones the light, which hands back its transformation source, and then points that
 * source at AbsoluteTransformation. Registration puts the node in the light pass, and render gives
 * the light to the driver. As the light may outlive the node, the destructor swaps the pointer for
 * a pooled copy. Source->external tells the two apart: true for a node's matrix, false for a
 * pooled one.
 */
#include "lumora/scene/CLightSceneNode.h"

#include <algorithm>
#include <limits>

#include "lumora/core/Matrix4Pool.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
// Stands for no limit and is compared exactly. Such a light skips the box computation, where
// squaring this value would overflow, and goes without culling instead.
constexpr float kUnboundedRadius = std::numeric_limits<float>::max();

// The values a light reads from a bag, kept so that entries the bag lacks can be put back.
struct SLightValues
{
	explicit SLightValues(const video::CLight& light)
		: ambient(light.ambientColor), diffuse(light.diffuseColor), specular(light.specularColor),
		  attenuation(light.attenuation), radius(light.radius), innerCone(light.innerConeAngle),
		  outerCone(light.outerConeAngle), falloff(light.falloff), castShadows(light.castShadows)
	{
	}

	// Every value whose entry is missing or of another type goes back to what it was.
	void restoreMissing(io::IAttributes* in, video::CLight& light) const
	{
		auto missing = [in](const char* name, io::E_ATTRIBUTE_TYPE type) { return in->getAttributeType(name) != type; };
		if (missing("AmbientColor", io::EAT_COLORF))
			light.ambientColor = ambient;
		if (missing("DiffuseColor", io::EAT_COLORF))
			light.diffuseColor = diffuse;
		if (missing("SpecularColor", io::EAT_COLORF))
			light.specularColor = specular;
		if (missing("Attenuation", io::EAT_VECTOR3D))
			light.attenuation = attenuation;
		if (missing("Radius", io::EAT_FLOAT))
			light.radius = radius;
		if (missing("InnerConeAngle", io::EAT_FLOAT))
			light.innerConeAngle = innerCone;
		if (missing("OuterConeAngle", io::EAT_FLOAT))
			light.outerConeAngle = outerCone;
		if (missing("Falloff", io::EAT_FLOAT))
			light.falloff = falloff;
		if (missing("CastShadows", io::EAT_BOOL))
			light.castShadows = castShadows;
	}

	video::SColorf ambient, diffuse, specular;
	core::vector3d<float> attenuation;
	float radius, innerCone, outerCone, falloff;
	bool castShadows;
};
} // namespace

CLightSceneNode::CLightSceneNode(bool) : ISceneNode(-1)
{
	// Source is null until allocate stores the light's transformation source in it, so this must
	// come before the binding.
	Light = video::CLight::allocate(&Source);
	CachedLightType = Light->type;
	bindTransformationSource();
	doLightRecalc();
}

CLightSceneNode::CLightSceneNode(CLightSceneNode& other) : ISceneNode(-1), Box(other.Box)
{
	Light = other.Light->clone(&Source);
	CachedLightType = Light->type;
	bindTransformationSource();
	cloneMembers(&other);
}

CLightSceneNode::~CLightSceneNode()
{
	// The node's own reference counts as 1, so 2 or more means another holder.
	if (Light->refCount > 1 && Source->external)
	{
		// Someone else (the driver's light list) still uses the light: it keeps the node's last
		// placement instead of pointing into a node that is going away.
		core::CMatrix4<float>* snapshot = memory::Matrix4Pool::getShared().take();
		if (snapshot != nullptr)
		{
			*snapshot = Source->matrix != nullptr ? *Source->matrix : core::IdentityMatrix;
			Source->external = false;
		}
		else
			os::Printer::log("No matrix record left: a light outlives its node unplaced", ELL_ERROR);
		// With no record to be had this stores null, and external stays true: the source then has
		// no pooled matrix to give back.
		Source->matrix = snapshot;
	}
	Light.reset();
}

void CLightSceneNode::bindTransformationSource()
{
	// A pooled matrix goes back before its pointer is overwritten, or the record would be lost. A
	// node's matrix must not enter the pool, hence the test of external.
	if (!Source->external && Source->matrix != nullptr)
		memory::Matrix4Pool::getShared().giveBack(Source->matrix);
	Source->external = true;
	Source->matrix = &AbsoluteTransformation;
}

void CLightSceneNode::doLightRecalc()
{
	switch (Light->type)
	{
	case video::ELT_DIRECTIONAL:
		// A directional light has no place or extent. With this empty box, culling would drop it
		// whenever the origin is out of view, so culling goes off.
		Box = core::aabbox3d<float>(0, 0, 0, 0, 0, 0);
		setAutomaticCulling(EAC_OFF);
		break;
	case video::ELT_POINT:
	case video::ELT_SPOT:
		if (Light->radius == kUnboundedRadius)
		{
			setAutomaticCulling(EAC_OFF);
			break;
		}
		{
			// Half the squared radius undershoots the reach of lights smaller than 2, which would
			// then be culled while they still light what is in view.
			const float r = Light->radius;
			// Radius 1 gives max(1, 0.5) = 1, radius 2 gives 2 either way, and radius 10 gives
			// max(10, 50) = 50.
			const float h = std::max(r, r * r * 0.5f);
			Box = core::aabbox3d<float>(-h, -h, -h, h, h, h);
		}
		setAutomaticCulling(EAC_BOX);
		break;
	default:
		break;
	}
	// Remembered for the other types too, so that getBoundingBox does not recalculate on every
	// call.
	CachedLightType = Light->type;
}

const core::aabbox3d<float>& CLightSceneNode::getBoundingBox() const
{
	if (Light->type != CachedLightType)
		const_cast<CLightSceneNode*>(this)->doLightRecalc();
	return Box;
}

bool CLightSceneNode::onRegisterSceneNode()
{
	if (SceneManager != nullptr)
		SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_LIGHT, nullptr, kOwnRenderingLayer);
	return true;
}

void CLightSceneNode::render(void*)
{
	if (SceneManager == nullptr)
		return;
	if (video::IVideoDriver* driver = SceneManager->getVideoDriver())
		driver->addDynamicLight(Light);
}

void CLightSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->push("Light");
	Light->serializeAttributes(out, options);
	out->pop();
}

void CLightSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in == nullptr)
		return;
	ISceneNode::deserializeAttributes(in, options);
	in->push("Light");
	// Copied before the read, since reading may overwrite a value whose entry is absent.
	const SLightValues before(*Light);
	Light->deserializeAttributes(in, options);
	// Has to run before pop, because the entry names are looked up inside the group "Light".
	before.restoreMissing(in, *Light);
	in->pop();
}

} // namespace scene
} // namespace lumora
