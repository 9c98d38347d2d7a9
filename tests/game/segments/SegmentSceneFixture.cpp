/*
 * Builds small meshes and scene nodes for the segment tests and loads a compiled city so that its
 * segments can be looked up by name. The shape helpers fill the nodes, and compileAndLoad turns a
 * node tree into container bytes and hands them to load, which also takes bytes from elsewhere.
 * Lookups go from a name to its index, which is the segment id, then to the segment and its
 * record, so they need a load that succeeded. The level arena and the material opener are shared
 * by all cities, so two should not live at once.
 */
#include "game/segments/SegmentSceneFixture.h"

#include <algorithm>

#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/States/GS3DStuff.h"
#include "lumora/collada/CBatchMaterialSource.h"
#include "lumora/io/CMemoryReadFile.h"

namespace segment_scene
{
namespace
{
void addVertex(town_scene::SMeshData& m, float x, float y, float z, float nz)
{
	m.Positions.insert(m.Positions.end(), {x, y, z});
	m.Normals.insert(m.Normals.end(), {0, 0, nz});
	m.TexCoords.insert(m.TexCoords.end(), {0.5f, 0.5f});
}
} // namespace

town_scene::SMeshData quad(float hx, float hy, float z, bool zigzag)
{
	town_scene::SMeshData m;
	if (zigzag)
	{
		const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {-hx, hy}, {hx, hy}};
		for (const auto& c : corners)
			addVertex(m, c[0], c[1], z, 1);
		// The corners run row by row here, so the second triangle goes 2, 1, 3 to face up like the
		// first.
		m.Indices = {0, 1, 2, 2, 1, 3};
		return m;
	}
	return quadOf({-hx, -hy, z, hx, -hy, z, hx, hy, z, -hx, hy, z});
}

// The list must hold at least 12 floats, as no size is checked.
town_scene::SMeshData quadOf(const std::vector<float>& corners)
{
	town_scene::SMeshData m;
	for (int k = 0; k < 4; ++k)
		addVertex(m, corners[3 * k], corners[3 * k + 1], corners[3 * k + 2], 1);
	m.Indices = {0, 1, 2, 0, 2, 3};
	return m;
}

town_scene::SMeshData box(float hx, float hy, float h)
{
	town_scene::SMeshData m;
	// The bits of k choose the corner, 1 for x, 2 for y and 4 for the height: k = 5 gives (hx,
	// -hy, h).
	for (int k = 0; k < 8; ++k)
		addVertex(m, k & 1 ? hx : -hx, k & 2 ? hy : -hy, k & 4 ? h : 0, 1);
	// Two triangles a side, wound to face outwards: bottom, top, -y, +y, -x, +x.
	m.Indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 6, 5, 7, 0, 1, 4, 4, 1, 5, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 5, 3, 7};
	return m;
}

town_scene::SMeshData flipped(town_scene::SMeshData mesh)
{
	// Swapping two corners reverses the winding, (0 1 2) to (0 2 1); the stored normals still
	// point up.
	for (std::size_t t = 0; t + 2 < mesh.Indices.size(); t += 3)
		std::swap(mesh.Indices[t + 1], mesh.Indices[t + 2]);
	return mesh;
}

town_scene::SNode node(const std::string& name, town_scene::SMeshData mesh, std::vector<town_scene::SNode> children, float x,
					   float y, float z)
{
	town_scene::SNode n;
	n.Name = name;
	n.Mesh = std::move(mesh);
	n.Children = std::move(children);
	n.Position[0] = x, n.Position[1] = y, n.Position[2] = z;
	return n;
}

CLoadedCity::CLoadedCity() : Device(new ColladaDevice(Dir))
{
	lumora::scene::CBatchMesh::setMaterialSourceOpener(&lumora::collada::CBatchMaterialSource::open);
	GS3DStuff::ResetLevelArena();
}

CLoadedCity::~CLoadedCity()
{
	// The mesh goes first, because its records lie in the arena and it was loaded with the
	// device's video driver.
	Mesh.reset();
	GS3DStuff::ResetLevelArena();
	lumora::scene::CBatchMesh::setMaterialSourceOpener(nullptr);
	Device->drop();
}

bool CLoadedCity::compileAndLoad(const town_scene::SNode& scene, int endian)
{
	if (!compileCityBatch(scene, Compiled, endian))
		return false;
	return load(Compiled.Bytes, Compiled.SegmentNames);
}

bool CLoadedCity::load(const std::string& bytes, const std::vector<std::string>& names)
{
	Bytes = bytes;
	Compiled.SegmentNames = names;
	Mesh = new CWorldBatchMesh(48, 3145728, 4, 524288, 2);
	lumora::io::CMemoryReadFile file(Bytes.data(), int(Bytes.size()), "city.bdae", false);
	if (!Mesh->load(&file, Device->getVideoDriver(), nullptr, nullptr, nullptr))
		return false;
	// Links are stored as ids, so their pointers can be set only once every record is loaded.
	GS3DStuff::RelinkSegmentRecords(Mesh.get());
	return true;
}

std::uint32_t CLoadedCity::idOf(const std::string& name) const
{
	const auto& names = Compiled.SegmentNames;
	const auto at = std::find(names.begin(), names.end(), name);
	if (at == names.end())
	{
		ADD_FAILURE() << "no segment of " << name;
		// Id 0 is a real segment, so it could not stand for an unknown name.
		return 0xFFFFFFFFu;
	}
	return static_cast<std::uint32_t>(at - names.begin());
}

BatchSegmentInfo* CLoadedCity::recordOf(const std::string& name)
{
	const std::uint32_t id = idOf(name);
	const lumora::scene::CBatchMesh::SSegment* segment = Mesh->getSegmentById(id);
	if (segment == nullptr)
		return nullptr;
	// The extension lies right behind the segment in memory and holds a handle, which the mesh's
	// table turns into the record.
	const auto* extension = reinterpret_cast<const std::uint8_t*>(segment) + sizeof(lumora::scene::CBatchMesh::SSegment);
	return Mesh->getGameData().resolve(SegmentGameDataTable::readHandle(extension));
}

bool CLoadedCity::drawn(const std::string& name)
{
	const lumora::scene::CBatchMesh::SSegment* segment = Mesh->getSegmentById(idOf(name));
	return segment != nullptr && segment->Enabled != 0;
}
} // namespace segment_scene
