/*
 * Runs the two command-line tools, one that writes a container from a text description and one
 * that dumps a container as text, and checks their results. Descriptions go through write(), which
 * saves the text, runs the writer and hands back its messages and status. Accepted containers are
 * then loaded through a CColladaDatabase and compared with the description, or dumped and searched
 * for expected lines. Refused descriptions must give a message with a line number and leave no
 * output file. The built-in effects are compared with those that the test fixtures generate.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "fixtures/ContainerWriterShadow.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CColladaSceneNodeAnimator.h"
#include "lumora/collada/CLightSceneNode.h"
#include "lumora/collada/CMeshSceneNode.h"
#include "lumora/collada/CParticleSystemSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/CSkinnedMesh.h"
#include "lumora/collada/CSkinnedMeshSceneNode.h"
#include "lumora/collada/SColladaAnimation.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "particlesystem/include/IParticleSystem.h"

using namespace lumora;
using namespace lumora::collada;

namespace
{
// Runs a command with its standard error folded into the output; the exit status goes to status.
std::string runCommand(const std::string& command, int& status)
{
	std::string output;
	std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
	if (pipe == nullptr)
	{
		// A pipe that could not be opened must not look like success, and callers take 0 as
		// success.
		status = -1;
		return output;
	}
	char chunk[4096];
	// Reads to the end of the output before closing; closing earlier could stop a tool that is
	// still writing. The length is passed along because the chunk has no terminating zero.
	for (std::size_t got; (got = std::fread(chunk, 1, sizeof(chunk), pipe)) > 0;)
		output.append(chunk, got);
	// This is the wait status, not the plain exit code: an exit code of 1 typically arrives as
	// 256. Compare it with zero and nothing else.
	status = pclose(pipe);
	return output;
}

bool fileExists(const std::string& path)
{
	// True for anything that has a directory entry, folders included; a path that cannot be
	// examined counts as absent.
	struct stat info;
	return stat(path.c_str(), &info) == 0;
}

// Every record kind the tool writes, in one room.
const char* const kRoom = R"(# a lit room
version 1,0,0,764
scene world
image wall wall.png
effect lit
  sampler diffuse wall
  technique fixed blend texture
  technique fixed
  program glsl lit.vsh lit.fsh nodepth
end
material brick lit
  texture diffuse wall
end
material glass file other.bdae #glassfx
end
geometry quad
  positions 0 0 0  1 0 0  0 1 0  1 1 0
  normals 0 0 1  0 0 1  0 0 1  0 0 1
  texcoords 0 0  1 0  0 1  1 1
  colors 255 0 0 255  0 255 0 255  0 0 255 255  255 255 255 255
  part triangles 0 1 2 2 1 3
end
geometry strip interleaved
  positions 0 0 0  1 0 0  0 1 0
  normals 0 0 1  0 1 0  1 0 0
  colors 1 2 3 4  5 6 7 8  9 10 11 12
  part trianglestrip 0 1 2
end
geometry bent
  positions 0 0 1  1 0 1  0 1 1  1 1 1
  part triangles 0 1 2 2 1 3
end
light sun directional 255 255 200 255 0.8
light lamp point 255 128 0 255 1 1 0.25 0.125
camera eye perspective 60 1.5 0.5 500 body
coronas glow Glow 2 3
morph wobble quad
  target bent 0.5
end
skin arm quad
  bindshape 1 0 0 0  0 1 0 0  0 0 1 0  0 0 7 1
  joint bone0
  joint bone1 1 0 0 0  0 1 0 0  0 0 1 0  0 -1 0 1
  vertex 0 1
  vertex 0 1
  vertex 0 0.5 1 0.5
  vertex 1 1
end
node top Top
  position 1 2 3
  scale 2 2 2
  geometry quad brick
  light lamp
  node child Child
    geometry strip brick
    hidden
  end
  node lens
    camera eye
    coronas glow
    billboard 2 2
  end
end
node body Body
  controller arm brick
  controller wobble brick
  node bone0
    scope bone0
    node bone1
      scope bone1
    end
  end
  modularskin torso arm arm=brick
end
node sunholder
  light sun
end
animation move top
  channel 1 3
  key 0 0 0 0
  key 500 4 6 8
  key 1000 0 0 0
end
clip walk 0 1000
event 250 step left
)";

// Holds the data folder and a device reading from it, so that a container the tool writes there
// can be opened by its bare name. The folder is declared first because the device's constructor
// needs its path.
struct ContainerDescriptionTool : ::testing::Test
{
	ContainerDescriptionTool() : device(new ColladaDevice(dir)) {}
	~ContainerDescriptionTool() override { device->drop(); }

	//! Writes the description and runs the tool on it into the output name; the tool's messages.
	std::string write(const std::string& description, const std::string& output, int& status)
	{
		// Each call overwrites the same description file, so a test can run many descriptions in
		// turn.
		EXPECT_TRUE(dir.write("described.txt", description));
		// Single quotes make the shell pass each path as one word even if it contains spaces.
		return runCommand(std::string("'") + BDAEWRITE_PATH + "' '" + dir.file("described.txt") + "' '" + dir.file(output) + "'", status);
	}

	TempDir dir;
	ColladaDevice* device;
};

// Vertex i's components as the mesh buffer's stream holds them (floats, or bytes as numbers).
std::vector<float> describedVertex(const video::SVertexStream& stream, std::uint32_t i)
{
	// Offset plus i steps finds the vertex in a buffer of one attribute as well as in an
	// interleaved one, where the step also passes over the other attributes.
	const auto* bytes = static_cast<const std::uint8_t*>(stream.Buffer->getData()) + stream.Offset + i * stream.getStep();
	std::vector<float> values;
	for (std::uint32_t k = 0; k < stream.ComponentCount; ++k)
	{
		// The byte value stands unless the stream holds floats, which are then copied four bytes
		// at a time so that no alignment is needed. Any other value type would be read as bytes,
		// so use this for those two kinds alone.
		float value = bytes[k];
		if (stream.ValueType == video::EVAVT_FLOAT)
			std::memcpy(&value, bytes + 4 * k, 4);
		values.push_back(value);
	}
	return values;
}

// Looks at direct children, not deeper, and returns the first in child order or null. Callers cast
// the result to the class that goes with the type they asked for.
const scene::ISceneNode* firstChildOfType(const scene::ISceneNode* node, std::uint32_t type)
{
	for (const scene::ISceneNode* child : node->getChildren())
		if (child->getType() == type)
			return child;
	return nullptr;
}
} // namespace

TEST_F(ContainerDescriptionTool, TheDatabaseBuildsTheDescribedTreePlainOrZipped)
{
	// Both forms run through the same checks. The extra last line "zip" asks the tool for an
	// archive, and the database opens it by its own name.
	for (const bool zipped : {false, true})
	{
		SCOPED_TRACE(zipped ? "zipped" : "plain");
		const std::string name = zipped ? "room.zip" : "room.bdae";
		int status = 0;
		const std::string messages = write(std::string(kRoom) + (zipped ? "zip\n" : ""), name, status);
		ASSERT_EQ(status, 0) << messages;

		CColladaDatabase database(name.c_str(), &CColladaDatabase::DefaultFactory);
		ASSERT_STREQ(database.getVersion(), "1,0,0,764");
		CRootSceneNode* root = database.constructScene(device->getVideoDriver());
		ASSERT_NE(root, nullptr);
		EXPECT_STREQ(root->getName(), "world");
		// The three nodes at the outermost level: "top", "body" and "sunholder". The others are
		// nested inside these.
		EXPECT_EQ(root->getChildCount(), 3u);

		scene::ISceneNode* top = root->getSceneNodeFromUID("top");
		ASSERT_NE(top, nullptr);
		EXPECT_STREQ(top->getName(), "Top");
		EXPECT_EQ(top->getPosition(), core::vector3d<float>(1, 2, 3));
		EXPECT_EQ(top->getScale(), core::vector3d<float>(2, 2, 2));
		EXPECT_FALSE(root->getSceneNodeFromUID("child")->isVisible());
		EXPECT_STREQ(root->getSceneNodeFromUID("lens")->getName(), "lens") << "a node without a name takes its id";

		// Meshes: the separate quad and the interleaved strip, each with its vertex count.
		const struct
		{
			// Node "top" carries the quad with four vertices, and "child" the interleaved strip
			// with three.
			const char* node;
			std::uint32_t vertices;
		} meshes[] = {{"top", 4}, {"child", 3}};
		for (const auto& m : meshes)
		{
			const auto* meshNode = static_cast<const CMeshSceneNode*>(firstChildOfType(root->getSceneNodeFromUID(m.node), ESNT_COLLADA_MESH));
			ASSERT_NE(meshNode, nullptr) << m.node;
			ASSERT_EQ(meshNode->getMesh()->getMeshBufferCount(), 1u);
			// Separate and interleaved positions alike: the position buffer holds one stride per vertex.
			const video::SVertexStream* positions = meshNode->getMesh()->getMeshBuffer(0)->getVertexStreams()->getStream(video::EVA_POSITION);
			ASSERT_NE(positions, nullptr);
			// Checked first because the next line divides by it.
			ASSERT_NE(positions->Stride, 0u);
			EXPECT_EQ(positions->Buffer->getSize() / positions->Stride, m.vertices) << m.node;
		}
		// Each attribute lands where the loader reads it, in either form.
		const struct
		{
			// Expected values are those written in the description. Colours stay raw bytes from 0
			// to 255: vertex 1 of the quad has the second group of four, 0 255 0 255.
			const char* node;
			video::E_VERTEX_ATTRIBUTE attribute;
			std::uint32_t vertex;
			std::vector<float> expected;
		} values[] = {
			{"top", video::EVA_POSITION, 3, {1, 1, 0}},     {"top", video::EVA_NORMAL, 2, {0, 0, 1}},
			{"top", video::EVA_TEXCOORD0, 1, {1, 0}},       {"top", video::EVA_COLOR0, 1, {0, 255, 0, 255}},
			{"child", video::EVA_POSITION, 2, {0, 1, 0}},   {"child", video::EVA_NORMAL, 1, {0, 1, 0}},
			{"child", video::EVA_COLOR0, 2, {9, 10, 11, 12}},
		};
		for (const auto& v : values)
		{
			const auto* meshNode = static_cast<const CMeshSceneNode*>(firstChildOfType(root->getSceneNodeFromUID(v.node), ESNT_COLLADA_MESH));
			// The mesh node needs no null check here: the loop above has already ended the test if
			// "top" or "child" has none.
			const video::SVertexStream* stream = meshNode->getMesh()->getMeshBuffer(0)->getVertexStreams()->getStream(v.attribute);
			ASSERT_TRUE(stream != nullptr && stream->Buffer) << v.node << " attribute " << int(v.attribute);
			EXPECT_EQ(describedVertex(*stream, v.vertex), v.expected) << v.node << " attribute " << int(v.attribute);
		}
		ASSERT_NE(database.getGeometry("strip"), nullptr);
		// A nonzero reference to shared vertices marks the interleaved form; the quad has a
		// separate source for each of its four attributes instead.
		EXPECT_NE(database.getGeometry("strip")->Mesh.get()->SharedVertices, 0u) << "written interleaved";
		EXPECT_EQ(database.getGeometry("quad")->Mesh.get()->VertexSourceCount, 4) << "positions, normals, texcoords, colours";

		// Materials and effects.
		SMaterial* brick = database.getMaterial("brick");
		ASSERT_NE(brick, nullptr);
		const SEffect* lit = database.getEffect("lit");
		ASSERT_NE(lit, nullptr);
		// The description has two "technique fixed" lines, which make one technique with two
		// passes. The "program" line goes into the separate table of programmable techniques.
		ASSERT_EQ(lit->FixedTechniques.Count, 1);
		EXPECT_STREQ(res::File::string(lit->FixedTechniques.Data.get()[0].Name), "fixed");
		EXPECT_EQ(lit->FixedTechniques.Data.get()[0].PassCount, 2) << "a technique named again gets another pass";
		ASSERT_EQ(lit->ProgrammableTechniques.Count, 1);
		EXPECT_EQ(lit->ProgrammableTechniques.Data.get()[0].PassCount, 1);
		EXPECT_EQ(brick->Parameters.Count, 1);
		// "glass" takes its effect from another container. No node uses this material, so the
		// record's file name is all that is examined.
		ASSERT_NE(database.getMaterial("glass"), nullptr);
		EXPECT_STREQ(res::File::string(database.getMaterial("glass")->EffectFile), "other.bdae");

		// Lights.
		CLightSceneNode* lamp = root->getLight("lamp");
		ASSERT_NE(lamp, nullptr);
		EXPECT_EQ(lamp->getParent(), top);
		EXPECT_EQ(lamp->getLight()->type, video::ELT_POINT);
		// Attenuation comes from the last three numbers of the light's line, 1 0.25 0.125.
		EXPECT_EQ(lamp->getLight()->attenuation, core::vector3d<float>(1.0f, 0.25f, 0.125f));
		ASSERT_NE(root->getLight("sun"), nullptr);
		EXPECT_EQ(root->getLight("sun")->getLight()->type, video::ELT_DIRECTIONAL);

		// Joints: the skin finds its two joints by scope id.
		const scene::ISceneNode* body = root->getSceneNodeFromUID("body");
		ASSERT_NE(body, nullptr);
		const auto* skinNode = static_cast<const CSkinnedMeshSceneNode*>(firstChildOfType(body, ESNT_COLLADA_SKIN));
		ASSERT_NE(skinNode, nullptr);
		auto* skin = dynamic_cast<CSkinnedMesh*>(skinNode->getSkinnedMesh());
		ASSERT_NE(skin, nullptr);
		// The box itself is not used; the call is made for the joint cache that the next lines
		// read.
		skin->getBoundingBox();
		ASSERT_EQ(skin->getCache().JointPointers.size(), 2u);
		// Compares addresses, not values: the skin points at the bone's own matrix, so it sees the
		// bone move without a copy being refreshed.
		EXPECT_EQ(skin->getCache().JointPointers[1], &root->getSceneNodeFromUID("bone1")->getAbsoluteTransformation());
		const SController* arm = database.getController("arm");
		// The kind is tested before the data is cast to a skin, since the cast checks nothing
		// itself. Element 14 is the 7 in the last group of the "bindshape" line.
		ASSERT_TRUE(arm != nullptr && arm->Kind == 0);
		EXPECT_EQ(static_cast<const SSkin*>(arm->Data.get())->BindShapeMatrix[14], 7.0f) << "the bind-shape z";

		EXPECT_NE(firstChildOfType(body, scene::ESNT_COLLADA_MODULAR_SKINNED_MESH), nullptr) << "the modular skin";

		// Tracks: the animation targets the node, has its track and its keys in a segment.
		SAnimation* move = database.getAnimation(0);
		ASSERT_NE(move, nullptr);
		EXPECT_NE(CColladaDatabase::getAnimationTrackEx(move), nullptr);
		EXPECT_STREQ(res::File::string(move->Channels.get()[0].Target), "top");
		// 500 lies inside the track, whose keys run from 0 to 1000.
		EXPECT_NE(database.getAnimationSegment(500), nullptr);
		ASSERT_NE(database.getAnimationClip(0), nullptr);
		EXPECT_STREQ(res::File::string(database.getAnimationClip(0)->Id), "walk");
		root->drop();

		// Played, the keys move the node: halfway to the middle key at 250 ms.
		CColladaDatabase played(name.c_str(), &CColladaDatabase::DefaultFactory);
		CRootSceneNode* animated = played.constructScene(device->getVideoDriver(), true);
		ASSERT_NE(animated, nullptr);
		// Checked before front(), which is undefined on an empty list.
		ASSERT_FALSE(animated->getAnimators().empty());
		auto* animator = dynamic_cast<CSceneNodeAnimator*>(animated->getAnimators().front());
		ASSERT_NE(animator, nullptr);
		// The first call sets the starting time, so 10250 means 250 ms into the animation. Between
		// the key 0 0 0 at 0 and 4 6 8 at 500, that is halfway: 2 3 4, which replaces the
		// described position 1 2 3.
		animator->animateNode(animated, 10000);
		animator->animateNode(animated, 10250);
		EXPECT_EQ(animated->getSceneNodeFromUID("top")->getPosition(), core::vector3d<float>(2, 3, 4));
		animated->drop();
	}
}

TEST_F(ContainerDescriptionTool, TheDumpPrintsWhatTheDescriptionSays)
{
	int status = 0;
	// The comma runs the tool first and then yields the status it stored; the tool's messages are
	// dropped.
	ASSERT_EQ((write(kRoom, "room.bdae", status), status), 0);
	const std::string dump = runCommand(std::string("'") + BDAEDUMP_PATH + "' '" + dir.file("room.bdae") + "'", status);
	ASSERT_EQ(status, 0) << dump;
	// Each entry is searched for anywhere in the dump, so order is not checked. The counts follow
	// the description: two lights are "sun" and "lamp", two controllers "arm" and "wobble", and
	// the two children of "top" are "child" and "lens".
	for (const char* line : {"version \"1,0,0,764\"", "table lights 2", "table cameras 1", "table coronas 1",
							 "table controllers 2", "table animations 1", "table clips 1", "geometry 1",
							 "id \"strip\" kind 0", "node", "uid \"top\" name \"Top\" children 2", "uid \"bone1\" name \"bone1\""})
		EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
	EXPECT_NE(dump.find("shared 1 sources 0 parts 1"), std::string::npos) << "the interleaved strip";
	// The strip's part lists indices 0 1 2, hence three indices and a vertex range from 0 to 2.
	EXPECT_NE(dump.find("kind 1 indices 3 vertices 0..2"), std::string::npos) << "the strip's part";
}

TEST_F(ContainerDescriptionTool, AWrongFieldIsRefusedWithItsLineAndNothingIsWritten)
{
	const struct
	{
		const char* name;
		const char* description;
		const char* message;
	} cases[] = {
		{"an unknown line", "version 1\nlamp x\n", "line 2: \"lamp\" with 1 values"},
		{"a number that is not one", "geometry g\n  positions 0 0 zero\nend\n", "line 2: \"positions\" takes numbers"},
		{"an index past the vertices", "geometry g\n  positions 0 0 0\n  part points 0 1\nend\n",
		 "line 1: an index of the geometry \"g\" is past its 1 vertices"},
		{"a block without its end", "\n\nnode n\n  position 1 2 3\n", "line 3: \"node\" has no \"end\""},
		{"a name nothing describes", "node n\n  geometry nowhere\nend\n", "line 2: no geometry \"nowhere\" is described"},
		{"an id used twice", "light a point 1 2 3 4\nlight a ambient 1 2 3 4\n", "line 2: the light \"a\" is described twice"},
		{"a colour above 255", "light a point 1 2 3 256\n", "line 1: a light colour"},
		{"a light short of its colour", "version 1\nlight a point 1 2 3\n", "line 2: \"light\" with 5 values"},
		{"a key with too few values", "node n\nend\nanimation m n\n  channel 1 3\n  key 0 1 2\nend\n",
		 "line 5: a key of this channel has 3 values"},
		{"keys out of order", "node n\nend\nanimation m n\n  channel 1 1\n  key 10 1\n  key 10 2\nend\n",
		 "line 6: keys are given in increasing time"},
		{"a skin short of vertices", "geometry g\n  positions 0 0 0 1 1 1\n  part lines 0 1\nend\nskin s g\n  joint j\n  vertex 0 1\nend\n",
		 "line 5: the skin \"s\" needs one vertex line per vertex of its geometry (2)"},
		{"a joint number past the joints", "skin s g\n  joint j\n  vertex 1 1\nend\n", "line 3: a vertex names joints"},
		{"a primitive kind", "geometry g\n  positions 0 0 0\n  part quads 0\nend\n", "line 3: a part's primitives"},
		{"a zip member name", "zip other.bdae\n", "line 1: \"zip\" with 1 values"},
		{"a pass look", "effect e\n  technique t blend shiny\nend\n", "line 2: a pass's looks are"},
		{"a domain kind", "emitter e\n  domain cone 1\nend\n", "line 2: a domain is box, sphere or cylinder"},
		{"a domain short of sizes", "emitter e\n  domain box 1 2\nend\n", "line 2: a box domain takes 3 sizes"},
		{"an emitter nothing describes", "node n\n  emitter nowhere\nend\n", "line 2: no emitter \"nowhere\" is described"},
		{"a force node nothing describes", "emitter e\nend\nnode n\n  emitter e far\nend\n", "line 4: no node \"far\" is described"},
		{"a force kind", "force f vortex 1\n", "line 1: a force is gravity, wind or deflector"},
		{"a shape short of its axes", "emitter e\n  shape 3 6 1 0 0\nend\n", "not \"shape\" with 5 values"},
	};
	for (const auto& c : cases)
	{
		int status = 0;
		// All cases share one output name, so a file left by one case would also fail the cases
		// after it.
		const std::string messages = write(c.description, "refused.bdae", status);
		// Any nonzero status counts as a refusal; the message tells whether it was refused for the
		// right reason.
		EXPECT_NE(status, 0) << c.name;
		EXPECT_NE(messages.find(c.message), std::string::npos) << c.name << ": " << messages;
		EXPECT_FALSE(fileExists(dir.file("refused.bdae"))) << c.name;
	}
}

TEST_F(ContainerDescriptionTool, DescribedEmittersBecomeParticleNodesUnderTheirForces)
{
	// "fountain" names the node "fall" before that node is described, so the description also
	// shows that references may point forward.
	const char* const description = "effect fx\n  technique t blend materialcolor\nend\n"
									 "material water fx\n  color diffuse 235 245 255 240\nend\n"
									 "emitter jet\n  material water\n  domain cylinder 60 10\n  max 200\n  rate 150\n"
									 "  life 1.2 0.1\n  size 60 0.2 0.1 0.3\n  speed 400 0.1\n  direction 0 0 1 0.25\n"
									 "  spin 2 0.5 1 0.25 1 0 0 0.5\n  shape 3 6 1 1 0 0 0 1 0\nend\n"
									 "force pull gravity -0.6 0 0\n"
									 "node fountain\n  emitter jet fall\nend\nnode fall\n  force pull\nend\n";
	int status = 0;
	const std::string messages = write(description, "jet.bdae", status);
	ASSERT_EQ(status, 0) << messages;
	CColladaDatabase database("jet.bdae", &CColladaDatabase::DefaultFactory);
	CRootSceneNode* root = database.constructScene(device->getVideoDriver());
	ASSERT_NE(root, nullptr);
	// The particle node is looked up by the emitter's id, "jet", not by the id of the node that
	// holds it.
	CParticleSystemSceneNode* jet = root->getParticleSystem("jet");
	ASSERT_NE(jet, nullptr);
	ASSERT_NE(jet->getParticleSystem(), nullptr);
	ps::IParticleSystem& system = *jet->getParticleSystem();
	const struct
	{
		// Pairs each parameter of the particle system with its number in the description. The line
		// "size 60 0.2 0.1 0.3", for example, gives the target size, its variation, the growth
		// time and the fade time, in that order. From "spin", the first four numbers and the last
		// one are checked here.
		const char* name;
		float value;
	} floats[] = {{"RadiusLength", 60},	  {"Height", 10},	  {"BirthRate", 150},	 {"Life", 1.2f},
				  {"LifeVariation", 0.1f}, {"TargetSize", 60},  {"SizeVariation", 0.2f}, {"SizeGrowthTime", 0.1f},
				  {"SizeFadeTime", 0.3f},  {"Speed", 400},	  {"SpeedVariation", 0.1f}, {"DirectionVariation", 0.25f},
				  {"SpinTime", 2},		  {"SpinVariation", 0.5f}, {"SpinPhase", 1},	 {"SpinPhaseVariation", 0.25f},
				  {"SpinAxisVariation", 0.5f}};
	for (const auto& f : floats)
	{
		// Parameters are fetched by name as a typed pointer, so the test stops on null before
		// reading through it.
		const float* stored = system.getParameter<float>(f.name);
		ASSERT_NE(stored, nullptr) << f.name;
		EXPECT_FLOAT_EQ(*stored, f.value) << f.name;
	}
	// These are stored as integers and need their own type in the call, which is why they stand
	// apart from the table of floats.
	EXPECT_EQ(*system.getParameter<std::int32_t>("EmitterType"), 2);
	EXPECT_EQ(*system.getParameter<std::int32_t>("MaxParticles"), 200);
	EXPECT_EQ(*system.getParameter<std::int32_t>("SpinAxisType"), 1);
	EXPECT_TRUE(system.fixedRight && system.fixedUp) << "flags 6, mode 1";
	// "pull" hangs under "fall", which stands beside "fountain" and not below it. The force can
	// therefore be reached only through the node name given on the emitter line.
	EXPECT_EQ(system.getForceCount(), 1) << "the force of the node the instance names";
	ASSERT_EQ(jet->getMaterialCount(), 1u);
	EXPECT_STREQ(jet->getMaterial(0)->getName().c_str(), "water");
	root->drop();
}

TEST_F(ContainerDescriptionTool, TheBuiltInAndShadowEffectsAreTheTestsOwn)
{
	int status = 0;
	// In this mode the tool takes a folder instead of an input and an output file, and writes a
	// set of files into it.
	const std::string messages =
		runCommand(std::string("'") + BDAEWRITE_PATH + "' --default-effects '" + dir.path() + "'", status);
	ASSERT_EQ(status, 0) << messages;
	// The expected bytes come from the test fixture's own writer, so a change to either side has
	// to be made on both, down to the byte.
	for (const auto& [name, bytes] : default_effects::files(default_effects::effects()))
		EXPECT_EQ(dir.read(name), bytes) << name;
	status = 0;
	const std::string shadow = runCommand(std::string("'") + BDAEWRITE_PATH + "' --shadow-volume '" + dir.path() + "'", status);
	ASSERT_EQ(status, 0) << shadow;
	// The shadow effect is checked less strictly than the set above: the dump tool must accept the
	// file and count one effect in it, but its bytes are not compared.
	const std::string dump = runCommand(std::string("'") + BDAEDUMP_PATH + "' '" + dir.file(shadow_volume_effect::kFileName) + "'", status);
	EXPECT_EQ(status, 0) << dump;
	EXPECT_NE(dump.find("table effects 1"), std::string::npos) << dump;
}
