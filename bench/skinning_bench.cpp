// Deforming meshes against plain loops of the same arithmetic over flat arrays, in the same run:
// - skinning: 5,000 writer-made vertices skinned on the processor (1 to 4 influences; 30, 60 or
//   200 joints; with and without normals), each frame marking the joints dirty, preparing the
//   buffer into a temporary process buffer and releasing it, beside the weighted sums of joint
//   matrices over flat position, normal and influence arrays.
// - morphing: 5,000 vertices (positions and normals) blended from a base and 4 targets of weights
//   1, 0.5 and 0 (twice), beside the same weighted sums over flat arrays.
// - modules: six processor-skinned modules of 2,000 vertices with one material, merged into one
//   buffer, beside the same six skins drawn one by one; draw calls are counted for both.
// "ratio" is the engine's time over the plain loop's (or the merged time over the unmerged).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/StubDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CModularSkinnedMesh.h"
#include "lumora/collada/CMorphingMesh.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/CSkinnedMesh.h"
#include "lumora/collada/CSkinnedMeshSceneNode.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/EVertexAttribute.h"

namespace
{
using Clock = std::chrono::steady_clock;
namespace collada = lumora::collada;

// Supplies the video driver that the loading, material and drawing code below asks the device for.
// It is a null driver, so the figures measure work on the processor and no graphics hardware.
class BenchDevice : public StubDevice
{
public:
	BenchDevice() { VideoDriver = new lumora::video::CNullDriver(this); }
};

BenchDevice& device()
{
	// The lambda runs on the first call only, and the one device then serves all three benchmarks.
	// Resource files and material renderers therefore gather in shared managers, which is why the
	// names registered in them are kept distinct. Logging is turned off before the device is
	// constructed.
	static BenchDevice* made = [] {
		lumora::os::Printer::setLogLevel(lumora::ELL_NONE);
		return new BenchDevice();
	}();
	return *made;
}

//! The container registered under the name, built as a scene.
collada::CRootSceneNode* loadScene(const std::string& name, std::string bytes)
{
	lumora::io::IReadFile* file =
		lumora::io::createMemoryReadFile(&bytes[0], static_cast<int>(bytes.size()), name.c_str(), false);
	collada::CResFile* loaded = device().getResFileManager()->get(file, true, false);
	// Drops the reference from the creation above; the file is not touched after this, whether or
	// not the load succeeded.
	file->drop();
	if (loaded == nullptr)
		return nullptr;
	// The database lives only until the return, while the scene built from it goes on to the
	// caller, who must drop the root. A null root means that nothing was built, and the callers
	// test for it.
	collada::CColladaDatabase database(loaded, &collada::CColladaDatabase::DefaultFactory);
	return database.constructScene(device().getVideoDriver(), false);
}

// Three floats per vertex in rows of 100: x follows the column, y the row (integer division), and
// z is constant. With scale 0.01, vertex 250 lies at (0.5, 0.02, 0.01). The plain loops call this
// with the scales given to cloud(), so both sides work on the same positions.
std::vector<float> grid(std::uint32_t count, float scale)
{
	std::vector<float> values;
	for (std::uint32_t v = 0; v < count; ++v)
		values.insert(values.end(), {scale * static_cast<float>(v % 100), scale * static_cast<float>(v / 100), scale});
	return values;
}

// Source 0 holds the positions and source 1, when asked for, normals that are all (0.5, 0.5, 0.5).
// The count must be at least 1, as the last vertex index is count - 1 in unsigned arithmetic.
ColladaWriter::SMesh cloud(std::uint32_t count, bool normals, float scale = 0.01f)
{
	ColladaWriter::SMesh mesh;
	const auto values = static_cast<std::int32_t>(3 * count);
	mesh.Sources.push_back({lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats(grid(count, scale)), values});
	if (normals)
		mesh.Sources.push_back({lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats(std::vector<float>(3 * count, 0.5f)), values});
	ColladaWriter::SPart part;
	// Triangles share no vertices, and an incomplete last triple is left out: 5,000 vertices give
	// 1,666 triangles, with vertices 4998 and 4999 in none of them. The vertex range set below
	// still reaches 4999, so it covers the whole cloud.
	for (std::uint32_t i = 0; i + 2 < count; i += 3)
		part.Indices.insert(part.Indices.end(), {i, i + 1, i + 2});
	part.LastVertex = count - 1;
	// Set under the same condition as the second source, because without normals there is no
	// source 1 to refer to.
	if (normals)
		part.Streams[5] = 1;
	mesh.Parts = {part};
	return mesh;
}

//! A skin of `joints` joints (a chain of nodes) over a cloud, each vertex on `n` joints.
ColladaWriter::SSkin skinOf(const std::string& id, const std::string& source, std::uint32_t count, std::uint32_t joints,
							std::uint8_t n)
{
	ColladaWriter::SSkin skin;
	skin.Id = id;
	skin.SourceUrl = source;
	skin.MaxInfluences = n;
	for (std::uint32_t j = 0; j < joints; ++j)
	{
		skin.Joints.push_back("j" + std::to_string(j));
		// An identity matrix per joint, so binding adds no offset of its own. The list has to grow
		// in step with the joint names, 16 floats for each.
		skin.InverseBindMatrices.insert(skin.InverseBindMatrices.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
	}
	for (std::uint32_t v = 0; v < count; ++v)
	{
		ColladaWriter::SInfluence influence;
		for (std::uint8_t k = 0; k < n; ++k)
		{
			// Spreads the influences over the skeleton: with 30 joints and n = 4, vertex 25 gets
			// joints 25, 2, 9 and 16. The steps reach at most 21, so a vertex never names a joint
			// twice with 30 joints or more, and up to 200 joints the index fits its byte.
			// BM_SoftwareSkinning repeats this formula for its flat arrays; change both together.
			influence.Joints[k] = static_cast<std::uint8_t>((v + 7 * k) % joints);
			// Equal shares that add up to 1, so the blend does not scale the vertex.
			influence.Weights[k] = 1.0f / n;
		}
		skin.Influences.push_back(influence);
	}
	return skin;
}

//! A chain of joint nodes j0 .. j(n - 1), each turned a little, holding `urls` as controllers.
ColladaWriter::SNode skeleton(std::uint32_t joints, const std::vector<std::string>& urls)
{
	ColladaWriter::SNode chain;
	// Built from the tip to the root: the test comes before the decrement, so the unsigned j runs
	// from joints - 1 down to 0 without wrapping.
	for (std::uint32_t j = joints; j-- > 0;)
	{
		ColladaWriter::SNode joint;
		joint.Uid = joint.ScopeId = "j" + std::to_string(j);
		joint.Position[0] = 0.1f;
		// The squares of 0.05 and 0.99875 add up to about 1, which keeps the quaternion at unit
		// length; the turn is about 0.1 radian per joint.
		joint.Rotation[2] = 0.05f;
		joint.Rotation[3] = 0.99875f;
		// The first joint made is the tip and has no child; each later one takes the chain so far.
		// The nodes are held by value, so the whole chain is copied at every step and the cost
		// grows with the square of the joint count. This happens during set-up, outside the timed
		// loops.
		if (j + 1 < joints)
			joint.Children = {chain};
		chain = joint;
	}
	ColladaWriter::SNode body;
	body.Uid = "body";
	body.ControllerUrls = urls;
	// The joints hang below the node that holds the controllers, so the skins and the joints they
	// name are in one subtree.
	body.Children = {chain};
	return body;
}

//! A null shader that reads the given vertex attributes.
class ReadingShader : public lumora::video::CNullShader
{
public:
	ReadingShader(lumora::video::IVideoDriver* driver, std::uint32_t mask) : CNullShader(1, "reading", driver)
	{
		VertexAttributeMask = mask;
	}
};

//! A material of a one-pass renderer over a shader reading those attributes.
boost::intrusive_ptr<lumora::video::CMaterial> materialReading(std::uint32_t mask)
{
	// The renderer manager is shared by all runs, so a running number gives each renderer its own
	// name: "reading 1", "reading 2" and so on.
	static int made = 0;
	const std::string name = "reading " + std::to_string(++made);
	lumora::video::CMaterialRendererManager& manager = *device().getVideoDriver()->getMaterialRendererManager();
	manager.beginMaterialRenderer(name.c_str(), true);
	manager.beginTechnique("t", true);
	manager.addRenderPass(new ReadingShader(device().getVideoDriver(), mask), {});
	manager.endTechnique(true, 0);
	// Ending the renderer yields the handle by which it is looked up, so the material can only be
	// allocated once the technique and its pass are closed.
	return lumora::video::CMaterial::allocate(manager.getMaterialRenderer(manager.endMaterialRenderer()));
}

// Depth-first search, a node before its children, that returns the first mesh of type T. A node
// with a mesh of another type does not end the search; its children are still visited. The result
// is null if there is none, and otherwise a raw pointer that holds no reference, to be used before
// the root is dropped.
template <class T>
T* findMesh(lumora::scene::ISceneNode& node)
{
	if (auto* skinNode = dynamic_cast<collada::CMeshSceneNode*>(&node))
		if (auto* mesh = dynamic_cast<T*>(skinNode->getColladaMesh().get()))
			return mesh;
	for (lumora::scene::ISceneNode* child : node.getChildren())
		if (T* mesh = findMesh<T>(*child))
			return mesh;
	return nullptr;
}

//! The plain skinning loop: positions (and normals) by n weighted affine joint matrices.
void plainSkin(const std::vector<float>& positions, const std::vector<float>& normals, const std::vector<std::uint8_t>& joints,
			   const std::vector<float>& weights, const std::vector<float>& matrices, std::uint32_t n, std::vector<float>& out,
			   std::vector<float>& outNormals)
{
	const std::size_t count = positions.size() / 3;
	for (std::size_t v = 0; v < count; ++v)
	{
		const float* p = &positions[3 * v];
		float sp[3] = {0, 0, 0}, sn[3] = {0, 0, 0};
		for (std::uint32_t k = 0; k < n; ++k)
		{
			// Weights and joint indices lie four to a vertex whatever n is; with n = 2 the last
			// two slots are skipped.
			const float w = weights[4 * v + k];
			const float* m = &matrices[16 * joints[4 * v + k]];
			// The matrices keep their translation in elements 12 to 14. It is added inside the
			// weighted sum, so each joint contributes its share of it.
			for (int r = 0; r < 3; ++r)
				sp[r] += w * (p[0] * m[r] + p[1] * m[4 + r] + p[2] * m[8 + r] + m[12 + r]);
			if (!normals.empty())
			{
				const float* q = &normals[3 * v];
				// Normals are directions, so the translation is left out. The sum is not brought
				// back to unit length.
				for (int r = 0; r < 3; ++r)
					sn[r] += w * (q[0] * m[r] + q[1] * m[4 + r] + q[2] * m[8 + r]);
			}
		}
		for (int r = 0; r < 3; ++r)
		{
			out[3 * v + r] = sp[r];
			if (!normals.empty())
				outNormals[3 * v + r] = sn[r];
		}
	}
}

void BM_SoftwareSkinning(benchmark::State& state)
{
	const auto n = static_cast<std::uint8_t>(state.range(0));
	const auto joints = static_cast<std::uint32_t>(state.range(1));
	const bool normals = state.range(2) != 0;
	constexpr std::uint32_t kVertices = 5000;
	// Each argument set gets its own resource name, such as "skin4_200n.bdae" for 4 influences,
	// 200 joints and normals, so no run picks up another's container.
	const std::string name = "skin" + std::to_string(n) + "_" + std::to_string(joints) + (normals ? "n" : "") + ".bdae";
	ContainerWriter writer;
	ColladaWriter c(writer);
	c.addGeometry("cloud", cloud(kVertices, normals));
	c.addSkin(skinOf("skin", "#cloud", kVertices, joints, n));
	c.addVisualScene("world", {skeleton(joints, {"#skin"})});
	c.addSceneInstance("#world");
	c.finish();
	collada::CRootSceneNode* root = loadScene(name, writer.build());
	collada::CSkinnedMesh* mesh = root != nullptr ? findMesh<collada::CSkinnedMesh>(*root) : nullptr;
	if (mesh == nullptr)
	{
		state.SkipWithError("the skin was not built");
		return;
	}
	lumora::video::IVideoDriver* driver = device().getVideoDriver();
	// The mask gains a bit when the cloud has normals, so the shader asks for them only in the
	// runs that have them.
	mesh->setMaterial(0, materialReading(normals ? 0x20001u : 0x1u), nullptr);
	// Without normals this second array stays empty, which is how plainSkin knows to skip them.
	std::vector<float> positions = grid(kVertices, 0.01f), plainNormals(normals ? 3 * kVertices : 0, 0.5f);
	std::vector<std::uint8_t> jointIndices(4 * kVertices);
	std::vector<float> weights(4 * kVertices), matrices(16 * joints), out(3 * kVertices), outNormals(3 * kVertices);
	for (std::uint32_t v = 0; v < kVertices; ++v)
		for (std::uint8_t k = 0; k < n; ++k)
		{
			jointIndices[4 * v + k] = static_cast<std::uint8_t>((v + 7 * k) % joints);
			weights[4 * v + k] = 1.0f / n;
		}
	root->onAnimate(0);
	// Elements 0, 5, 10 and 15 are 1, so these are identity matrices and the plain loop gives back
	// its input. The engine's joints are turned, so the two outputs differ and are not compared;
	// the plain loop does the same number of operations whatever the matrices hold.
	for (std::uint32_t j = 0; j < joints; ++j)
		for (int e = 0; e < 16; ++e)
			matrices[16 * j + e] = (e % 5 == 0) ? 1.0f : 0.0f;
	double engine = 0, plain = 0;
	for (auto _ : state)
	{
		Clock::time_point start = Clock::now();
		mesh->onAnimate(0);
		// The answer is a set of bits. A process buffer is released only if one was handed out,
		// and the release counts as engine time.
		if (mesh->onPrepareBufferForRendering(collada::EPBS_DRAWING, driver, 0) & collada::EPBR_IN_PROCESS_BUFFER)
			mesh->releaseProcessBuffer(driver, 0);
		engine += elapsedNs(start, Clock::now());
		start = Clock::now();
		plainSkin(positions, plainNormals, jointIndices, weights, matrices, n, out, outNormals);
		benchmark::DoNotOptimize(out.data());
		plain += elapsedNs(start, Clock::now());
	}
	reportRatio(state, engine, plain, kVertices, "vertices");
	// The scene goes first and its container after it, by the name it was loaded under, so
	// containers do not pile up in the shared device over the 24 argument sets.
	root->drop();
	device().getResFileManager()->unload(name.c_str(), true);
}
BENCHMARK(BM_SoftwareSkinning)->ArgsProduct({{1, 2, 3, 4}, {30, 60, 200}, {0, 1}})->ArgNames({"n", "joints", "normals"});

void BM_Morphing(benchmark::State& state)
{
	constexpr std::uint32_t kVertices = 5000;
	const std::vector<float> targetWeights = {1.0f, 0.5f, 0.0f, 0.0f};
	ContainerWriter writer;
	ColladaWriter c(writer);
	// Geometry g is the same grid at scale 0.01 * (g + 1): g0 is the base and g1 to g4 are the
	// targets.
	for (int g = 0; g < 5; ++g)
		c.addGeometry("g" + std::to_string(g), cloud(kVertices, true, 0.01f * static_cast<float>(g + 1)));
	ColladaWriter::SMorph morph{"morph", "#g0", {1, 2, 3, 4}, targetWeights};
	morph.Method = 1;
	c.addMorph(morph);
	c.finish();
	std::string bytes = writer.build();
	lumora::io::IReadFile* file = lumora::io::createMemoryReadFile(&bytes[0], static_cast<int>(bytes.size()), "morph.bdae", false);
	collada::CResFile* loaded = device().getResFileManager()->get(file, true, false);
	file->drop();
	collada::CColladaDatabase database(loaded, &collada::CColladaDatabase::DefaultFactory);
	const boost::intrusive_ptr<collada::IMesh> built = database.constructController(device().getVideoDriver(), "morph", nullptr);
	// A borrowed view of the mesh that the intrusive pointer above keeps alive until the function
	// ends.
	auto* mesh = dynamic_cast<collada::CMorphingMesh*>(built.get());
	if (mesh == nullptr)
	{
		state.SkipWithError("the morph was not built");
		return;
	}
	mesh->init(device().getVideoDriver(), false);
	std::vector<std::vector<float>> flat;
	for (int g = 0; g < 5; ++g)
		flat.push_back(grid(kVertices, 0.01f * static_cast<float>(g + 1)));
	std::vector<float> out(3 * kVertices), normals(3 * kVertices);
	const std::vector<float> flatNormals(3 * kVertices, 0.5f);
	double engine = 0, plain = 0;
	for (auto _ : state)
	{
		Clock::time_point start = Clock::now();
		mesh->morph(0);
		engine += elapsedNs(start, Clock::now());
		start = Clock::now();
		// The base enters at full weight and the weighted targets are added to it. Vertex 250 has
		// x = 0.5 in the base, and 0.5 + 1 * 1.0 + 0.5 * 1.5 gives 2.25; every normal component
		// ends at 0.5 + 0.5 + 0.25 = 1.25, not normalised.
		out = flat[0];
		normals = flatNormals;
		for (int t = 0; t < 4; ++t)
			if (targetWeights[t] != 0.0f)
				for (std::size_t i = 0; i < out.size(); ++i)
				{
					out[i] += targetWeights[t] * flat[t + 1][i];
					normals[i] += targetWeights[t] * flatNormals[i];
				}
		benchmark::DoNotOptimize(out.data());
		benchmark::DoNotOptimize(normals.data());
		plain += elapsedNs(start, Clock::now());
	}
	reportRatio(state, engine, plain, kVertices, "vertices");
}
BENCHMARK(BM_Morphing);

void BM_MergedModules(benchmark::State& state)
{
	constexpr std::uint32_t kVertices = 2000, kModules = 6, kJoints = 30;
	ContainerWriter writer;
	ColladaWriter c(writer);
	c.addEffect({"fx", {}, {{"t", {ColladaWriter::SPass{}}}}});
	c.addMaterial({"skin", 0, "", "#fx", {}});
	ColladaWriter::SModularSkin modular;
	std::vector<std::string> urls;
	for (std::uint32_t m = 0; m < kModules; ++m)
	{
		const std::string id = "m" + std::to_string(m);
		c.addGeometry(id, cloud(kVertices, true));
		c.addSkin(skinOf(id + "-skin", "#" + id, kVertices, kJoints, 2));
		// Every skin is entered twice: here as a module of its own category, and below as a plain
		// controller url. One body then carries both forms over the same skeleton, and they can be
		// timed against each other.
		modular.Categories.push_back({id, id + "-skin", {{"#" + id + "-skin", {{"", "", 0}}}}});
		urls.push_back("#" + id + "-skin");
	}
	ColladaWriter::SNode body = skeleton(kJoints, urls);
	body.GeometryMaterials = {{"", "", 0}};
	body.ModularSkins = {modular};
	c.addVisualScene("world", {body});
	c.addSceneInstance("#world");
	c.finish();
	collada::CRootSceneNode* root = loadScene("modules.bdae", writer.build());
	collada::CModularSkinnedMesh* merged = root != nullptr ? findMesh<collada::CModularSkinnedMesh>(*root) : nullptr;
	std::vector<collada::CSkinnedMesh*> separate;
	if (root != nullptr)
		for (lumora::scene::ISceneNode* child : root->getSceneNodeFromUID("body")->getChildren())
			if (auto* node = dynamic_cast<collada::CSkinnedMeshSceneNode*>(child))
				if (auto* mesh = dynamic_cast<collada::CSkinnedMesh*>(node->getSkinnedMesh()))
					separate.push_back(mesh);
	if (merged == nullptr || separate.size() != kModules)
	{
		state.SkipWithError("the modules were not built");
		return;
	}
	lumora::video::IVideoDriver* driver = device().getVideoDriver();
	root->onAnimate(0);
	// Used for both sides, so they go through the same steps: animate once, then prepare, draw and
	// release buffer by buffer. The answer of the prepare call is kept because the release has to
	// wait until the draw has used the buffer.
	auto drawAll = [driver](collada::IMesh& mesh, std::uint64_t& draws) {
		mesh.onAnimate(0);
		for (std::uint32_t i = 0; i < mesh.getMeshBufferCount(); ++i)
		{
			const std::uint32_t answer = mesh.onPrepareBufferForRendering(collada::EPBS_DRAWING, driver, i);
			const boost::intrusive_ptr<lumora::scene::CMeshBuffer> buffer = mesh.getMeshBuffer(i);
			if (buffer)
				driver->draw(buffer->getVertexStreams(), buffer->getPrimitiveStream(), buffer->getDriverBindingSlot(), buffer);
			++draws;
			if (answer & collada::EPBR_IN_PROCESS_BUFFER)
				mesh.releaseProcessBuffer(driver, i);
		}
	};
	double engine = 0, plain = 0;
	std::uint64_t mergedDraws = 0, separateDraws = 0;
	for (auto _ : state)
	{
		Clock::time_point start = Clock::now();
		drawAll(*merged, mergedDraws);
		engine += elapsedNs(start, Clock::now());
		start = Clock::now();
		for (collada::CSkinnedMesh* mesh : separate)
			drawAll(*mesh, separateDraws);
		plain += elapsedNs(start, Clock::now());
	}
	// The "plain" time here is the engine drawing the six skins separately, so a ratio below 1
	// means that merging is faster. Both sides cover 12,000 vertices per iteration.
	reportRatio(state, engine, plain, kModules * kVertices, "vertices");
	const double runs = static_cast<double>(state.iterations());
	// The counts run over all iterations, so they are divided to give draws per frame.
	state.counters["draws_merged"] = static_cast<double>(mergedDraws) / runs;
	state.counters["draws_unmerged"] = static_cast<double>(separateDraws) / runs;
	root->drop();
}
BENCHMARK(BM_MergedModules);
} // namespace

BENCHMARK_MAIN();
