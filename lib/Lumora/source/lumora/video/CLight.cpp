/*
 * Creates, copies, frees and serializes reference-counted lights. A light either owns a matrix
 * record taken from the shared pool or is external and exposes its transformation slot to the
 * caller, and that choice, made at creation, decides what release gives back. Counting runs
 * through the attribute hooks, so creating a light first makes sure that grabLight and dropLight
 * are installed there.
 */
#include "lumora/video/CLight.h"

#include "lumora/core/Matrix4Pool.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace video
{

void CLight::grabLight(CLight* light) { ++light->refCount; }

void CLight::dropLight(CLight* light)
{
	if (--light->refCount == 0)
		release(light);
}

// Runs once the count reaches zero; an external matrix belongs to someone else and must not enter
// the pool.
void CLight::release(CLight* light)
{
	if (!light->transformationSource.external)
		memory::Matrix4Pool::getShared().giveBack(light->transformationSource.matrix);
	delete light;
}

void CLight::installCounting()
{
	const io::SAttributeVideoHooks& installed = io::getAttributeVideoHooks();
	// Makes repeated calls cheap, as every allocation comes through here.
	if (installed.grabLight == &CLight::grabLight && installed.dropLight == &CLight::dropLight)
		return;
	// Starting from a copy of the installed set keeps the other hooks as they are.
	io::SAttributeVideoHooks hooks = installed;
	hooks.grabLight = &CLight::grabLight;
	hooks.dropLight = &CLight::dropLight;
	io::setAttributeVideoHooks(hooks);
}

bool CLight::initTransformationSource(STransformationSource** source)
{
	if (source)
	{
		transformationSource.external = true;
		transformationSource.matrix = nullptr;
		*source = &transformationSource;
		return true;
	}
	transformationSource.external = false;
	// The pooled record is overwritten with the identity below, so nothing depends on what it held
	// before.
	transformationSource.matrix = memory::Matrix4Pool::getShared().take();
	if (!transformationSource.matrix)
		return false;
	*transformationSource.matrix = core::IdentityMatrix;
	return true;
}

boost::intrusive_ptr<CLight> CLight::allocate(STransformationSource** source)
{
	installCounting();
	CLight* light = new CLight();
	if (!light->initTransformationSource(source))
	{
		os::Printer::log("No matrix record left for a new light", ELL_ERROR);
		// Deleted directly because release would hand the pool a null record.
		delete light;
		return nullptr;
	}
	return boost::intrusive_ptr<CLight>(light);
}

// The matrix is not copied: an owning clone starts at identity, wherever this light stands.
boost::intrusive_ptr<CLight> CLight::clone(STransformationSource** source) const
{
	boost::intrusive_ptr<CLight> copy = allocate(source);
	if (!copy)
		return nullptr;
	copy->ambientColor = ambientColor;
	copy->diffuseColor = diffuseColor;
	copy->specularColor = specularColor;
	copy->attenuation = attenuation;
	copy->radius = radius;
	copy->innerConeAngle = innerConeAngle;
	copy->outerConeAngle = outerConeAngle;
	copy->falloff = falloff;
	copy->type = type;
	copy->castShadows = castShadows;
	return copy;
}

void CLight::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	const char* const* names = getStringsInternal(static_cast<E_LIGHT_TYPE*>(nullptr));
	out->addEnum("Type", static_cast<std::int32_t>(type), names);
	out->addColorf("AmbientColor", ambientColor);
	out->addColorf("DiffuseColor", diffuseColor);
	out->addColorf("SpecularColor", specularColor);
	out->addVector3d("Attenuation", attenuation);
	out->addFloat("Radius", radius);
	out->addFloat("InnerConeAngle", innerConeAngle);
	out->addFloat("OuterConeAngle", outerConeAngle);
	out->addFloat("Falloff", falloff);
	out->addBool("CastShadows", castShadows);
}

void CLight::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	// The result stays signed until it is range-checked; cast straight to 16 bits, -1 would become
	// 65535.
	const std::int32_t readType = in->getEnum("Type", getStringsInternal(static_cast<E_LIGHT_TYPE*>(nullptr)));
	// An unknown literal answers -1, which is no light type.
	if (readType >= 0 && readType < ELT_COUNT)
		type = static_cast<std::uint16_t>(readType);
	ambientColor = in->getColorf("AmbientColor");
	diffuseColor = in->getColorf("DiffuseColor");
	specularColor = in->getColorf("SpecularColor");
	attenuation = in->getVector3d("Attenuation");
	radius = in->getFloat("Radius");
	innerConeAngle = in->getFloat("InnerConeAngle");
	outerConeAngle = in->getFloat("OuterConeAngle");
	falloff = in->getFloat("Falloff");
	castShadows = in->getBool("CastShadows");
}

// The cast selects the non-const overload; without it the function would call itself.
void intrusive_ptr_add_ref(const CLight* light) { intrusive_ptr_add_ref(const_cast<CLight*>(light)); }

void intrusive_ptr_release(const CLight* light) { intrusive_ptr_release(const_cast<CLight*>(light)); }

} // namespace video
} // namespace lumora
