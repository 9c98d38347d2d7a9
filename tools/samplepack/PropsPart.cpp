// The props area: the props file and one small box container per prop.
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ContainerWriterProps.h"
#include "fixtures/PropsWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace propspart
{
constexpr const char* kPropsPartName = "props";
} // namespace propspart

bool addPropsPart(SPackParts& parts)
{
	namespace st = sample_town;
	std::vector<props_writer::SProp> records;
	bool ok = true;
	for (const st::SScriptProp& p : st::kScriptProps)
	{
		const float size[3] = {float(p.Size.X), float(p.Size.Y), float(p.Size.Z)};
		const std::uint8_t rgb[3] = {p.Colour.R, p.Colour.G, p.Colour.B};
		ok = parts.Pack.addPackFile(p.File, prop_containers::boxContainer(p.Node, size, rgb), propspart::kPropsPartName) && ok;
		records.push_back({p.CharacterNode, std::string("./") + p.File, p.Node});
	}
	return parts.Pack.addPackFile(st::kPropsFile, props_writer::propsFile(records), propspart::kPropsPartName) && ok;
}
