/*
 * Turns a loaded container into text by walking its records from the root down. One dumper gathers
 * the lines in a single string: header, root tables, geometries, visual scenes, then scene
 * instances. Stored counts and offsets are printed before the records behind them are looked up,
 * so a table that cannot be followed still shows in the output. The node counter runs across the
 * visual scenes, so its limit holds for the whole dump.
 */
#include "lumora/collada/ContainerDump.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "lumora/collada/SColladaScene.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
// Compared with the indent depth, which is 2 for a scene's top nodes: a node at depth 64 is still
// printed, one at 65 is cut.
constexpr int kMaxDumpDepth = 64;
constexpr int kMaxNodes = 100000;

// Keeps the file by reference, so the file must outlive the dumper.
class CDumper
{
public:
	explicit CDumper(const res::File& file) : File(file) {}

	// The attribute counts the implicit this pointer as argument 1, which makes the format
	// argument 3 and the first variadic one 4.
	void line(int depth, const char* format, ...) __attribute__((format(printf, 3, 4)))
	{
		// Longer text is cut to 511 characters. The indent is appended separately and does not use
		// up this space.
		char text[512];
		va_list arguments;
		va_start(arguments, format);
		std::vsnprintf(text, sizeof(text), format, arguments);
		va_end(arguments);
		Out.append(static_cast<std::size_t>(depth) * 2, ' ');
		Out += text;
		Out += '\n';
	}

	std::string offset(const void* address) const
	{
		if (address == nullptr)
			return "0x0";
		// A negative result means the address is not in this file; the readable check then tells
		// another container from no container. An offset of 4096 prints as "0x1000".
		const std::int64_t at = File.getFileOffset(address);
		if (at < 0)
			return res::File::isReadable(address, 1) ? "external" : "outside";
		char text[24];
		std::snprintf(text, sizeof(text), "0x%" PRIx64, static_cast<std::uint64_t>(at));
		return text;
	}

	// Only real strings get quotes, so a name made of the letters null is still told apart from a
	// null pointer.
	std::string text(const res::String& value) const
	{
		if (!value.Chars)
			return "null";
		const char* chars = res::File::string(value);
		if (chars == nullptr)
			return "outside";
		return std::string("\"") + chars + "\"";
	}

	// Prints the stored count and address without reading an entry, so it works for tables whose
	// data cannot be reached.
	template <class T>
	void table(int depth, const char* name, const res::vector<T>& entries)
	{
		line(depth, "table %s %d %s", name, entries.Count, offset(entries.Data.get()).c_str());
	}

	void header();
	void root(const SCollada& root);
	void geometry(int index, const SGeometry& geometry);
	void mesh(const SMesh& mesh);
	void visualScene(int index, const SVisualScene& scene);
	void node(int depth, const SNode& node);

	const res::File& File;
	std::string Out;
	int Nodes = 0;
};

void CDumper::header()
{
	line(0, "magic BRES");
	line(0, "header-size %u", File.getHeaderSize());
	line(0, "file-size %u", File.getFileSize());
	line(0, "relocations %u", File.getRelocationCount());
	line(0, "base %d", File.getBase());
	line(0, "root %s", offset(File.getRoot()).c_str());
	line(0, "external-name \"%s\"", File.getExternalName().c_str());
	line(0, "block-section %u", File.getBlockSectionSize());
	line(0, "blocks %u", File.getBlockCount());
	line(0, "own-block-allocations %d", File.hasOwnBlockAllocations() ? 1 : 0);
	line(0, "trailer %u", File.getTrailerSize());
	const std::vector<res::SBlockEntry>& blocks = File.getBlockTable();
	for (std::size_t i = 0; i < blocks.size(); ++i)
		line(1, "block %zu size %u offset %u", i, blocks[i].Size, blocks[i].Offset);
}

void CDumper::mesh(const SMesh& record)
{
	line(2, "mesh %s shared %u sources %d parts %d %s", offset(&record).c_str(), record.SharedVertices,
		 record.VertexSourceCount, record.Parts.Count, offset(record.Parts.Data.get()).c_str());
	// The line above has already shown the count and address, so a null table only leaves out the
	// part lines.
	const SMeshPart* parts = res::File::table(record.Parts);
	if (parts == nullptr)
		return;
	for (std::int32_t i = 0; i < record.Parts.Count; ++i)
	{
		const SMeshPart& part = parts[i];
		line(3, "part %d %s kind %d indices %u vertices %u..%u index-data %s", i, offset(&part).c_str(),
			 part.PrimitiveKind, part.IndexCount, part.FirstVertex, part.LastVertex,
			 offset(part.Indices.get()).c_str());
	}
}

void CDumper::geometry(int index, const SGeometry& record)
{
	line(1, "geometry %d %s id %s kind %d mesh %s", index, offset(&record).c_str(), text(record.Id).c_str(), record.Kind,
		 offset(record.Mesh.get()).c_str());
	if (const SMesh* meshRecord = res::File::record(record.Mesh))
		mesh(*meshRecord);
}

void CDumper::node(int depth, const SNode& record)
{
	// Counts before testing, so the 100,001st node prints the cut line and leaves the counter
	// above the limit, which ends the child loops of the callers. A cut by depth does not stop the
	// siblings: each child that is too deep prints its own cut line.
	if (++Nodes > kMaxNodes || depth > kMaxDumpDepth)
	{
		line(depth, "nodes cut");
		return;
	}
	line(depth, "node %s uid %s name %s children %d %s instances %d %s", offset(&record).c_str(), text(record.Uid).c_str(),
		 text(record.Name).c_str(), record.Children.Count, offset(record.Children.Data.get()).c_str(),
		 record.Instances.Count, offset(record.Instances.Data.get()).c_str());
	// Instances come before children and share their indent, so the word that starts the line
	// tells them apart.
	if (const SInstanceEntry* instances = res::File::table(record.Instances))
	{
		for (std::int32_t i = 0; i < record.Instances.Count; ++i)
			line(depth + 1, "instance %s kind %d %s", offset(&instances[i]).c_str(), instances[i].Kind,
				 offset(instances[i].Instance.get()).c_str());
	}
	if (const SNode* children = res::File::table(record.Children))
	{
		for (std::int32_t i = 0; i < record.Children.Count && Nodes <= kMaxNodes; ++i)
			node(depth + 1, children[i]);
	}
}

void CDumper::visualScene(int index, const SVisualScene& scene)
{
	line(1, "visual-scene %d %s id %s nodes %d %s", index, offset(&scene).c_str(), text(scene.Id).c_str(),
		 scene.Nodes.Count, offset(scene.Nodes.Data.get()).c_str());
	if (const SNode* nodes = res::File::table(scene.Nodes))
	{
		// Once the node limit is passed, later scenes print their heading line but no nodes.
		for (std::int32_t i = 0; i < scene.Nodes.Count && Nodes <= kMaxNodes; ++i)
			node(2, nodes[i]);
	}
}

void CDumper::root(const SCollada& root)
{
	line(0, "version %s", text(root.Version).c_str());
	line(0, "up-axis %d", root.UpAxis);
	// Each table gets its summary line here, including kinds such as lights and images whose
	// records are not followed below.
	table(0, "animations", root.Animations);
	table(0, "clips", root.Clips);
	table(0, "cameras", root.Cameras);
	table(0, "lights", root.Lights);
	table(0, "images", root.Images);
	table(0, "effects", root.Effects);
	table(0, "materials", root.Materials);
	table(0, "geometries", root.Geometries);
	table(0, "controllers", root.Controllers);
	table(0, "emitters", root.Emitters);
	table(0, "forces", root.Forces);
	table(0, "coronas", root.Coronas);
	table(0, "visual-scenes", root.VisualScenes);
	table(0, "scene-instances", root.SceneInstances);
	if (const SGeometry* geometries = res::File::table(root.Geometries))
	{
		for (std::int32_t i = 0; i < root.Geometries.Count; ++i)
			geometry(i, geometries[i]);
	}
	if (const SVisualScene* scenes = res::File::table(root.VisualScenes))
	{
		for (std::int32_t i = 0; i < root.VisualScenes.Count; ++i)
			visualScene(i, scenes[i]);
	}
	if (const SInstanceEntry* instances = res::File::table(root.SceneInstances))
	{
		for (std::int32_t i = 0; i < root.SceneInstances.Count; ++i)
			line(1, "scene-instance %d kind %d %s", i, instances[i].Kind, offset(instances[i].Instance.get()).c_str());
	}
}
} // namespace

std::string dumpContainer(const res::File& file)
{
	CDumper dumper(file);
	// Tested before the header lines are written, so a file without a header gives this one line
	// alone.
	if (file.getHeader() == nullptr)
		return "not loaded\n";
	dumper.header();
	// The header lines are kept when the root cannot be reached.
	const SCollada* root = getRoot(file);
	if (root == nullptr)
		dumper.line(0, "root outside");
	else
		dumper.root(*root);
	return dumper.Out;
}

} // namespace collada
} // namespace lumora
