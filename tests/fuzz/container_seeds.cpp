// Writes the seeds of fuzz_container: containers made by the tests' own writer (an empty root, a
// scene tree, meshes with separate and interleaved data and 16- and 32-bit parts, blocks in both
// allocation modes, a trailer, an external name, a nonzero base) and one of them zip-wrapped.
//   container_seeds DIRECTORY
#include <string>
#include <vector>

#include "SeedFiles.h"
#include "fixtures/ContainerWriterZip.h"
#include "fixtures/ContainerWriter.h"
#include "lumora/collada/ContainerReadFile.h"
#include "lumora/video/EVertexAttribute.h"

namespace
{
// One source array per attribute: four vertices of three floats (12 bytes apart) and of two floats
// (8 bytes apart). The part's six indices make two triangles that share the edge between vertices
// 1 and 2.
ColladaWriter::SMesh separateMesh()
{
	ColladaWriter::SMesh mesh;
	mesh.Sources.push_back({lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}), 12});
	mesh.Sources.push_back({lumora::video::EVAVT_FLOAT, 2, ColladaWriter::floats({0, 0, 1, 0, 0, 1, 1, 1}), 8});
	ColladaWriter::SPart part;
	part.Indices = {0, 1, 2, 2, 1, 3};
	// LastVertex is the highest index in the list above, so it has to follow any change to the
	// indices.
	part.LastVertex = 3;
	part.Streams[1] = 1;
	mesh.Parts = {part};
	return mesh;
}

// Both attributes sit in one buffer. A vertex takes 12 bytes for three floats and 8 for two, which
// gives the stride of 20, and three vertices need the 60 zero bytes. Changing a stream, the stride
// or the vertex count means changing the others with it.
ColladaWriter::SMesh interleavedMesh()
{
	ColladaWriter::SMesh mesh;
	mesh.Interleaved = true;
	mesh.VertexCount = 3;
	mesh.Stride = 20;
	mesh.VertexBytes = std::string(60, '\0');
	mesh.Streams = {{0, lumora::video::EVAVT_FLOAT, 3, true, {1, 1, 1, 0, 0, 0}}, {12, lumora::video::EVAVT_FLOAT, 2, false, {}}};
	ColladaWriter::SPart strip;
	strip.Kind = 1;
	strip.Indices = {0, 1, 2};
	strip.LastVertex = 2;
	strip.Streams[1] = 1;
	// Unlike the strip, this part leaves Streams[1] at its default, so the two parts of one mesh
	// differ in the streams they set.
	ColladaWriter::SPart wide;
	wide.Kind = 5;
	wide.Indices = {0, 2};
	wide.LastVertex = 2;
	mesh.Parts = {strip, wide};
	return mesh;
}

// Builds a root node with one child, with or without the two geometries. The calls run from the
// content to finish() on the collada writer and then build() on the container writer beneath it,
// an order the other builders keep too.
std::string scene(bool withMeshes)
{
	ContainerWriter writer;
	ColladaWriter collada(writer);
	if (withMeshes)
	{
		collada.addGeometry("quad", separateMesh());
		collada.addGeometry("strip", interleavedMesh());
	}
	// The leaf names #quad in both cases, so without meshes the scene holds a geometry reference
	// that no geometry in the file answers.
	ColladaWriter::SNode leaf{"leaf", "Leaf", "leaf", {1, 2, 3}, {0, 0, 0, 1}, {1, 1, 1}, 1, {}, {"#quad"}};
	collada.addVisualScene("scene", {ColladaWriter::SNode{"root", "Root", "", {}, {0, 0, 0, 1}, {1, 1, 1}, 1, {leaf}, {}}});
	collada.addSceneInstance("#scene");
	collada.finish();
	return writer.build();
}

// The content is the same for both values of own; just the allocation setting differs between the
// two seeds.
std::string withBlocks(bool own)
{
	ContainerWriter writer;
	ColladaWriter collada(writer);
	collada.finish();
	// Eight bytes hold two 4-byte pointers, one at slot and one at slot + 4. Their targets are
	// given by number, as the blocks themselves are added afterwards.
	const std::uint32_t slot = writer.reserve(8);
	writer.pointer(slot, ContainerWriter::STarget::block(1, 3));
	writer.pointer(slot + 4, ContainerWriter::STarget::block(0, 0));
	writer.addBlock(std::string(24, 'a'));
	writer.addBlock(std::string(16, 'b'));
	writer.setOwnBlockAllocations(own);
	writer.setTrailer(std::string(16, 't'));
	return writer.build();
}

// Every record the resource-file manager fixes up and the database reads or builds from.
std::string fixups()
{
	ContainerWriter writer;
	ColladaWriter collada(writer);
	collada.addImage({"i0", "a.png", 0});
	collada.addImage({"i1", "b.png", 1});
	ColladaWriter::SBinding tint;
	tint.ParameterType = 4;
	tint.Target = 1;
	ColladaWriter::SPass pass;
	pass.RenderStates[0] = 0x0504;
	pass.Bindings = {tint};
	// ValueCount is set to 1 although the list holds four numbers. The same parameter goes into
	// the effect and into the material below.
	ColladaWriter::SParameter colour{"c", 16, {0, 0, 0, 0}};
	colour.ValueCount = 1;
	collada.addEffect({"fx", {{"s", 11, {1, -1}}, colour}, {{"t", {pass}}}});
	// The string has to match the name of the effect's technique, "t".
	ColladaWriter::SParameter technique{"pick", 20, {}};
	technique.Strings = {"t"};
	collada.addMaterial({"m", 0, "", "", {{"t", 12, {0, -1}}, colour, technique}});
	// The material before this one picks its effect by index 0; this one has index -1 and names a
	// file and a URL instead.
	collada.addMaterial({"far", -1, "other.bdae", "#fx", {}});
	collada.addGeometry("quad", separateMesh());
	// Morph targets are geometry indices, in the order the geometries were added. Index 0 is the
	// quad itself, so base and target are the same mesh here.
	collada.addMorph({"morph", "#quad", {0}, {0.5f}});
	ColladaWriter::SNode holder{"holder", "Holder", "", {}, {0, 0, 0, 1}, {1, 1, 1}, 1, {}, {"#quad"}};
	// Instance materials here by index with a bind list, and in another file by URL; a morph
	// controller instance.
	holder.GeometryMaterials = {{"", "", 0, {{"t", {{{3, 0}, {4, 1}}}}}}, {"other.bdae", "#m", 0}};
	holder.ControllerUrls = {"#morph"};
	collada.addVisualScene("scene", {holder});
	collada.addSceneInstance("#scene");
	collada.addLight({"lamp", 2, {255, 200, 100, 255}, 2.0f, {1, 0, 0, 30, 2}});
	collada.addLightInstance("holder", "#lamp");
	collada.addMeshEmitter({"emit", "#holder"});
	ColladaWriter::SAnimation animation;
	animation.Id = "a";
	animation.Target = "holder";
	animation.ChannelType = 2;
	animation.KeyFormat = 1;
	collada.addAnimation(animation);
	collada.addSegment(0, 500);
	// The three keys at 0, 15 and 30 carry one event, two events and none.
	collada.setEventTrack({1, {0, 15, 30}, {{"a"}, {"b", "c"}, {}}});
	collada.finish();
	writer.setTrailer("trailer");
	return writer.build();
}

// A skin over a geometry and one over a morph, both on a two-joint skeleton, and a modular skin
// choosing between them.
std::string skins()
{
	ContainerWriter writer;
	ColladaWriter collada(writer);
	collada.addGeometry("quad", separateMesh());
	collada.addGeometry("dent", separateMesh());
	// Target 1 is "dent", the second geometry added; swapping the two addGeometry calls would make
	// the morph target its own base.
	ColladaWriter::SMorph morph{"morph", "#quad", {1}, {0.5f}};
	morph.Method = 1;
	collada.addMorph(morph);
	ColladaWriter::SSkin skin;
	skin.Id = "skin";
	skin.SourceUrl = "#quad";
	skin.Joints = {"hip", "knee"};
	// Two matrices of 16 floats, one for each joint in the order of Joints. The second holds -1
	// where a translation along x goes, which undoes the knee node's offset of 1 from the hip.
	skin.InverseBindMatrices = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1};
	skin.MaxInfluences = 2;
	// One entry for each of the quad's four vertices: the joint indices, then their weights. The
	// second entry, for example, takes half of joint 1 and half of joint 0. The weights of each
	// entry add up to 1, and none has more pairs than MaxInfluences.
	skin.Influences = {{{0, 1}, {1, 0}}, {{1, 0}, {0.5f, 0.5f}}, {{0, 1}, {0, 1}}, {{1, 1}, {1, 0}}};
	skin.JointBoxes = {0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1};
	collada.addSkin(skin);
	// The same record is added again with just its Id and source changed, so both skins have equal
	// joints, matrices and weights.
	skin.Id = "morphskin";
	skin.SourceUrl = "#morph";
	collada.addSkin(skin);
	ColladaWriter::SNode knee{"knee", "Knee", "knee", {1, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}, 1, {}, {}};
	ColladaWriter::SNode hip{"hip", "Hip", "hip", {}, {0, 0, 0, 1}, {1, 1, 1}, 1, {knee}, {}};
	ColladaWriter::SNode body{"body", "Body", "", {}, {0, 0, 0, 1}, {1, 1, 1}, 1, {hip}, {}};
	body.ControllerUrls = {"#skin", "#morphskin"};
	ColladaWriter::SModularSkin modular;
	modular.Categories = {{"legs", "skin", {{"#skin"}, {"#morphskin"}}}, {"extra", "morphskin", {{"#morphskin"}}}};
	modular.ExtraCategoryCount = 1;
	body.ModularSkins = {modular};
	collada.addVisualScene("scene", {body});
	collada.addSceneInstance("#scene");
	collada.finish();
	return writer.build();
}

// What the game's factories look at: effects named with the reflective, own-renderer and exclusion
// markers (three texture inputs, one flagged), materials whose textures look untextured, a
// "car_body" geometry with a second interleaved stream and a damage morph.
std::string gameMarkers()
{
	// Materials refer to images and effects by the order in which they were added: "paint" uses
	// effect 0 (car_texture_body), "glass" effect 1 (wall_alphablend) and "road" effect 2
	// (street_fx). Inserting an image or effect earlier in the list shifts these references.
	ContainerWriter writer;
	ColladaWriter collada(writer);
	collada.addImage({"wall", "wall.tga", 0});
	collada.addImage({"water", "water_01.tga", 0});
	ColladaWriter::SParameter texture{"texture", 11, {-1}};
	texture.ParameterType = 2;
	texture.ValueCount = 1;
	ColladaWriter::SPass pass;
	pass.Bindings = {ColladaWriter::SBinding{2, 0, 0, 0, 0}};
	const std::vector<ColladaWriter::STechnique> techniques = {{"default", {pass}}, {"fog+lighting", {pass}}};
	collada.addEffect({"car_texture_body", {texture, texture, texture}, techniques});
	collada.addEffect({"wall_alphablend", {texture}, techniques});
	ColladaWriter::SEffect flagged{"street_fx", {texture}, techniques};
	flagged.Flags = 0x08;
	collada.addEffect(flagged);
	collada.addMaterial({"paint", 0, "", "", {{"texture", 11, {0}}}});
	collada.addMaterial({"glass", 1, "", "", {{"texture", 11, {1}}, {"texture", 11, {0}}}});
	// The "spare" input is one that the effect does not declare.
	collada.addMaterial({"road", 2, "", "", {{"texture", 11, {0}}, {"spare", 11, {1}}}});
	ColladaWriter::SMesh body;
	body.Interleaved = true;
	body.VertexCount = 4;
	body.Stride = 20;
	// Five floats a vertex: the second one, 1 0 0 1 0, is position (1, 0, 0) and then the pair (1,
	// 0). The four corners equal those of separateMesh(), so the morph's base and its target agree
	// in vertex count though their layouts differ.
	body.VertexBytes = ColladaWriter::floats({0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1});
	body.Streams = {{0, lumora::video::EVAVT_FLOAT, 3, false, {}}, {12, lumora::video::EVAVT_FLOAT, 2, false, {}}};
	ColladaWriter::SPart part;
	part.Indices = {0, 1, 2, 2, 1, 3};
	part.LastVertex = 3;
	part.Streams[1] = 1;
	body.Parts = {part};
	collada.addGeometry("car_body", body);
	collada.addGeometry("car_body_dent", separateMesh());
	collada.addMorph({"car_dent", "#car_body", {1}, {0.25f}});
	ColladaWriter::SNode car{"car", "Car", "", {}, {0, 0, 0, 1}, {1, 1, 1}, 1, {}, {"#car_body"}};
	car.GeometryMaterials = {{"", "", 0}};
	car.ControllerUrls = {"#car_dent"};
	collada.addVisualScene("scene", {car});
	collada.addSceneInstance("#scene");
	collada.finish();
	return writer.build();
}

// Sets either the external name or the base, so each seed departs from a plain one-geometry
// container in one respect.
std::string withExternalNameAndBase(bool external)
{
	ContainerWriter writer;
	ColladaWriter collada(writer);
	collada.addGeometry("quad", separateMesh());
	collada.finish();
	if (external)
		writer.setExternalName("shared.bdae");
	else
		writer.setBase(0x40000000);
	return writer.build();
}

// Shape emitters of every shape code (known and not), with and without a shape record, under the
// three force kinds, with force references that name a force and one that names nothing.
std::string emitters()
{
	ContainerWriter writer;
	ColladaWriter collada(writer);
	collada.addEffect({"fx", {}, {{"t", {ColladaWriter::SPass{}}}}});
	collada.addMaterial({"m", 0, "", "#fx", {}});
	std::vector<ColladaWriter::SNode> nodes;
	const std::vector<float> forceValues = {1.5f, 0.25f, 0.5f, 3.0f, 4.0f, 5.0f, 6.0f};
	// The first reference names nothing; the loop then adds the nodes that hold the forces. An
	// emitter thus refers to "#at-force0", the node, while the force instance refers to "#force0",
	// the force.
	std::vector<std::string> references = {"#nothing"};
	for (std::int32_t kind = 0; kind < 3; ++kind)
	{
		const std::string id = "force" + std::to_string(kind);
		collada.addForce({id, kind, forceValues});
		ColladaWriter::SNode holder;
		holder.Uid = holder.Name = "at-" + id;
		nodes.push_back(holder);
		collada.addForceInstance(holder.Uid, "#" + id);
		references.push_back("#" + holder.Uid);
	}
	// Nine emitters, shapes 0 to 8, each on a node of its own; shape 0 is the one without a shape
	// record.
	for (std::int32_t shape = 0; shape <= 8; ++shape)
	{
		ColladaWriter::SShapeEmitter e;
		e.Id = "shape" + std::to_string(shape);
		e.Shape = shape;
		e.HasShape = shape != 0;
		// Gives 0, 1, 2, 5, 1, 2, 0, 5, 2 for shapes 0 to 8.
		e.setInt(8, (shape % 4 == 3) ? 5 : shape % 3);
		e.Sizes = {2.0f, 3.0f, 4.0f};
		// Maximum particles: a few, none, and more than 16-bit indices reach.
		e.setInt(24, shape == 5 ? 0 : (shape == 4 ? 20000 : 50));
		// Each field gets a value derived from its offset, such as 5.0 at offset 40, which tells
		// the fields apart. Offset 36 is left at its default.
		for (std::uint32_t offset = 32; offset <= 68; offset += 4)
			if (offset != 36)
				e.setFloat(offset, static_cast<float>(offset) / 8.0f);
		// Has to come after the loop, which wrote 4.0 at this offset.
		e.setFloat(32, 200.0f);
		e.setInt(72, shape % 4);
		e.Direction = {0.0f, 0.6f, 0.8f, 0.25f};
		for (std::uint32_t offset = 92; offset <= 132; offset += 4)
			e.setFloat(offset, static_cast<float>(offset) / 16.0f);
		// Replaces the 6.25 that the loop stored at offset 100 with an integer, so it too must
		// follow the loop.
		e.setInt(100, 2);
		e.setInt(136, shape & 1);
		e.SpinAxis = {1.0f, 0.0f, 0.0f, 0.5f};
		if (shape == 3)
		{
			e.Flags = 6;
			e.Orientation = 1;
			e.A[0] = 1.0f;
			e.B[2] = 1.0f;
		}
		collada.addShapeEmitter(e);
		ColladaWriter::SNode at;
		at.Uid = at.Name = "at-" + e.Id;
		nodes.push_back(at);
		// Every other emitter goes without a material.
		std::vector<ColladaWriter::SInstanceMaterial> materials;
		// Shapes 1, 3, 4, 5 and 7 get the material. Shape 4 is included despite being even, so the
		// emitter with 20000 particles has one.
		if (shape % 2 == 1 || shape == 4)
			materials.push_back({"", "", 0});
		collada.addEmitterInstance({at.Uid, "#" + e.Id, materials, shape, references});
	}
	collada.addVisualScene("world", nodes);
	collada.addSceneInstance("#world");
	collada.finish();
	return writer.build();
}
} // namespace

int main(int argc, char** argv)
{
	// The temporary collada writer fills this container and is gone at the end of the next
	// statement; the container itself is built in the list below.
	ContainerWriter empty;
	ColladaWriter(empty).finish();
	// The whole list is built in memory before the arguments are looked at. The meshes scene
	// appears twice, plain and as a zip member, so those two seeds differ in their wrapping alone.
	const SeedFileList seeds = {
		{"empty.bdae", empty.build()},
		{"scene.bdae", scene(false)},
		{"meshes.bdae", scene(true)},
		{"blocks-one-allocation.bdae", withBlocks(false)},
		{"blocks-own-allocations.bdae", withBlocks(true)},
		{"external-name.bdae", withExternalNameAndBase(true)},
		{"base.bdae", withExternalNameAndBase(false)},
		{"fixups.bdae", fixups()},
		{"skins.bdae", skins()},
		{"game-markers.bdae", gameMarkers()},
		{"emitters.bdae", emitters()},
		{"zipped.bdae", storedZip(lumora::collada::kNotQuantizedMemberName, scene(true))},
	};
	return writeSeedFiles(argc, argv, "container_seeds", seeds);
}
