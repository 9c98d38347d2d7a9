#ifndef LUMORA_COLLADA_CCOLLADAFACTORY_H
#define LUMORA_COLLADA_CCOLLADAFACTORY_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/collada/MaterialRendererFromEffects.h"
#include "lumora/collada/SBufferConfig.h"
#include "lumora/core/lumoraString.h"
#include "resTypes.h"

namespace lumora
{
namespace scene
{
class ISceneNode;
class ISceneNodeAnimator;
class CLightSceneNode;
} // namespace scene
namespace video
{
class IVideoDriver;
class CMaterial;
class CMaterialVertexAttributeMap;
}

namespace collada
{
class IMesh;
class CMeshSceneNode;
struct SGeometry;
class CColladaDatabase;
class CLightSceneNode;
class CRootSceneNode;
struct SAnimationClip;
struct SLight;
struct SMaterial;
struct SInstanceMaterial;
struct SInstanceModularSkin;
struct SCamera;
struct SController;
struct SCoronas;
struct SEmitter;
struct SForce;
struct SNode;

//! Builds the live objects of a container's records for the collada database, one virtual
//! operation per kind of object; the game derives its own and overrides single operations. Not
//! counted: it must outlive the databases that use it. Node results are new nodes with the
//! creator's reference; null means nothing is built.
class CColladaFactory
{
public:
	virtual ~CColladaFactory() = default;

	//! The animator over the container's clips; none until the animation layer exists, so
	//! containers load without animation.
	virtual scene::ISceneNodeAnimator* createAnimator(const CColladaDatabase& database, res::vector<SAnimationClip>* clips);
	//! A collada light node of the record.
	virtual CLightSceneNode* createLight(const CColladaDatabase& database, SLight* light);
	//! Further effects merged into the renderer of an effect: none. An override appends entries
	//! (SEffectList.h) whose handles keep their containers loaded while the renderer is built.
	virtual void getAdditionalEffects(const CColladaDatabase& database, const SEffect* effect, SEffectList& list);
	//! The key of an effect's renderer in the material-renderer manager: the effect name.
	virtual core::stringc getEffectName(const CColladaDatabase& database, const char* effectName, const char* fileName);
	//! An operation nothing calls; 0.
	virtual int unnamedOperation();
	//! The renderer registered under getEffectName's key, built from the effect (and the
	//! additional effects) on first need; a null effect gives the pink-wireframe renderer (logged).
	virtual boost::intrusive_ptr<video::CMaterialRenderer> createMaterialRenderer(const CColladaDatabase& database,
																				 video::IVideoDriver* driver,
																				 const SEffect* effect, const char* effectName,
																				 const char* fileName, CRootSceneNode* root);
	//! The root's material of the record's name when it has one, else a new material of the record
	//! over the renderer of its effect (through createMaterialRenderer).
	virtual boost::intrusive_ptr<video::CMaterial> createMaterial(const CColladaDatabase& database,
																 video::IVideoDriver* driver, const SMaterial* material,
																 CRootSceneNode* root);
	//! Which vertex stream of mesh buffer `buffer` feeds which shader input, per pass of the
	//! material's renderer, from the instance material's bind list for the renderer's driver
	//! family; passes the list leaves out read each stream as its own attribute. The first map is
	//! cached in the instance record and answered again unless forced. Null for a driver type
	//! outside the four families, or without a renderer.
	virtual boost::intrusive_ptr<video::CMaterialVertexAttributeMap> createMaterialVertexAttributeMap(
		const CColladaDatabase& database, SInstanceMaterial* instance, const IMesh& mesh,
		const boost::intrusive_ptr<video::CMaterial>& material, std::uint32_t buffer, bool force);
	//! How the vertex and the index buffers of a geometry are made: {client usage, no bind}.
	virtual SBufferConfig getVertexBufferConfig(const CColladaDatabase& database, SGeometry* geometry);
	virtual SBufferConfig getIndexBufferConfig(const CColladaDatabase& database, SGeometry* geometry);
	//! Whether the meshes of a geometry share their mesh buffers: yes.
	virtual bool isSharingMeshBuffers(const CColladaDatabase& database, SGeometry* geometry);
	//! A collada static mesh of the geometry, made with the three answers above.
	virtual boost::intrusive_ptr<IMesh> createGeometry(const CColladaDatabase& database, video::IVideoDriver* driver,
													   SGeometry* geometry);
	//! The morphing mesh of a morph controller; null (logged) when its base cannot be built.
	virtual boost::intrusive_ptr<IMesh> createMorph(const CColladaDatabase& database, video::IVideoDriver* driver,
													SController* controller, CRootSceneNode* root);
	//! A collada scene node of a record that is not a billboard.
	virtual scene::ISceneNode* createNode(const CColladaDatabase& database, SNode* node);
	//! A collada billboard node of a billboard record.
	virtual scene::ISceneNode* createBillboard(const CColladaDatabase& database, SNode* node);
	//! A collada camera of the record.
	virtual scene::ISceneNode* createCameraNode(const CColladaDatabase& database, SCamera* camera);
	//! A mesh node of the mesh without a node record: id -1 at the origin, unrotated, unscaled;
	//! the user pointer is not used.
	virtual scene::ISceneNode* createMeshNode(const CColladaDatabase& database, const boost::intrusive_ptr<IMesh>& mesh,
											  const void* user);
	//! The node of a skinned mesh (null for a mesh that is not one), with createMeshNode's
	//! defaults; the modular skinned mesh's node.
	virtual scene::ISceneNode* createSkinNode(const CColladaDatabase& database, const boost::intrusive_ptr<IMesh>& mesh,
											  const void* user);
	virtual scene::ISceneNode* createModularSkinNode(const CColladaDatabase& database,
													 const boost::intrusive_ptr<IMesh>& mesh, const void* user);
	//! A new root of the database's scene.
	virtual CRootSceneNode* createScene(const CColladaDatabase& database);
	//! The skinned mesh of a skin controller (null, logged, when its source cannot be built) and
	//! the modular skinned mesh of an instance.
	virtual boost::intrusive_ptr<IMesh> createSkin(const CColladaDatabase& database, video::IVideoDriver* driver,
												   SController* controller, CRootSceneNode* root);
	virtual boost::intrusive_ptr<IMesh> createModularSkin(const CColladaDatabase& database, SInstanceModularSkin* instance,
														  CRootSceneNode* root);
	//! A coronas node of the record.
	virtual scene::ISceneNode* createCoronas(const CColladaDatabase& database, video::IVideoDriver* driver,
											 SCoronas* coronas, CRootSceneNode* root);
	//! Particle systems and their forces: none until the particle library exists, so containers
	//! load without particles.
	virtual scene::ISceneNode* createParticleSystem(const CColladaDatabase& database, video::IVideoDriver* driver,
													SEmitter* emitter, const res::vector<const res::String>* boundNames,
													CRootSceneNode* root);
	virtual scene::ISceneNode* createParticleSystemGravityForce(const CColladaDatabase& database, SForce* force);
	virtual scene::ISceneNode* createParticleSystemWindForce(const CColladaDatabase& database, SForce* force);
	virtual scene::ISceneNode* createParticleSystemDeflectorForce(const CColladaDatabase& database, SForce* force);
	//! The light node a material's light parameter names by URL outside its scene: the light
	//! node whose unique id is the part after the first "#" (the whole URL without one), searched
	//! in the tree of the scene manager of the device that owns the resource-file manager; null
	//! when there is none or the node is not a light. The owner, id and index are not used here.
	virtual scene::CLightSceneNode* getExternalLightSceneNode(const CColladaDatabase& database,
															  const video::CMaterial* material, std::uint16_t id,
															  std::uint32_t index, const char* url);
	//! The same for a light parameter of a renderer.
	virtual scene::CLightSceneNode* getExternalLightSceneNode(const CColladaDatabase& database,
															  const video::CMaterialRenderer* renderer, std::uint16_t id,
															  std::uint32_t index, const char* url);
};

} // namespace collada
} // namespace lumora

#endif
