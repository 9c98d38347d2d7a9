#ifndef LUMORA_COLLADA_CBATCHMATERIALSOURCE_H
#define LUMORA_COLLADA_CBATCHMATERIALSOURCE_H

#include <cstdint>
#include <memory>
#include <string>

#include "lumora/scene/CBatchMesh.h"

namespace lumora
{
namespace collada
{
class CColladaDatabase;

//! The batch materials of a batch container: its "materials.bdae" member read as a collada
//! container, batch material i being the container's material i. The member is loaded under a
//! name of its own, so containers loaded one after another never share their materials, and it
//! leaves the resource-file registry again with the source.
class CBatchMaterialSource : public scene::CBatchMesh::IMaterialSource
{
public:
	//! The opener the device installs for batch meshes: null (logged) when the member does not
	//! load as a collada container. A null factory stands for the default one.
	static scene::CBatchMesh::IMaterialSource* open(io::IReadFile* member, CColladaFactory* factory,
													 CRootSceneNode* root);
	~CBatchMaterialSource() override;

	boost::intrusive_ptr<video::CMaterial> constructMaterial(video::IVideoDriver* driver, std::uint32_t index) override;

private:
	CBatchMaterialSource(std::unique_ptr<CColladaDatabase> database, CRootSceneNode* root, std::string name);

	std::unique_ptr<CColladaDatabase> Database;
	CRootSceneNode* Root;
	std::string Name;
};

} // namespace collada
} // namespace lumora

#endif
