#ifndef LUMORA_COLLADA_CCOLLADADATABASE_H
#define LUMORA_COLLADA_CCOLLADADATABASE_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/lumoraString.h"

namespace lumora
{
namespace scene
{
class CRootSceneNode;
}

namespace video
{
class IVideoDriver;
class CMaterialRenderer;
} // namespace video

namespace collada
{

//! Stands in for the collada factory until the collada layer exists: it carries nothing.
class CColladaFactory
{
};

//! Stands in for the collada resource database until the collada layer exists. It reads no file:
//! constructEffect knows the built-in effects of the default effect file by name and builds each
//! through the driver's material-renderer builder (unlit passes with the render states their
//! names say, and a texture sampler where they are textured), over fixed-function shaders of the
//! driver's shader manager on the OpenGL ES 1.1 driver. "Force Commit Texture" has one technique
//! per texture type, whose sampler parameter id equals the type (2D only on the fixed pipeline).
class CColladaDatabase
{
public:
	CColladaDatabase(const char* fileName, CColladaFactory* factory);
	~CColladaDatabase();

	//! The registered renderer of the effect (built now, or the one already of that name); null
	//! for an unknown effect or a null driver. The root is not used.
	boost::intrusive_ptr<video::CMaterialRenderer> constructEffect(video::IVideoDriver* driver, const char* effectName,
																  scene::CRootSceneNode* root);

	//! Effects built by this database (each built effect counts once).
	unsigned int getConstructedCount() const { return Constructed; }
	//! Effects built by every database so far: the first request for a built-in type builds all.
	static unsigned int getTotalConstructedCount();

	static CColladaFactory DefaultFactory;

private:
	core::stringc FileName;
	CColladaFactory* Factory;
	unsigned int Constructed = 0;
};

} // namespace collada
} // namespace lumora

#endif
