// Fuzzed classic particle nodes: the bytes are loaded as a scene file, and read as one attribute
// block that a fresh node restores itself from. Every node so made is stepped through a few
// seconds of the timer; it never holds more than its limit, and what it saves restores to a node
// that saves the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ParticleAttributesFuzz.h"
#include "SceneFileFuzz.h"
#include "lumora/io/CXMLAttributesReader.h"
#include "lumora/io/IReadFile.h"
#include "lumora/io/IZidXMLReader.h"
#include "lumora/os/Printer.h"

using namespace lumora;
using scene::CParticleSystemSceneNode;

namespace
{
//! Every attribute of the bag as "name=value;".
std::string describe(io::IAttributes& bag)
{
	std::string out;
	for (std::int32_t i = 0; i < bag.getAttributeCount(); ++i)
		out += std::string(bag.getAttributeName(i)) + "=" + bag.getString(i).c_str() + ";";
	return out;
}

void step(CParticleSystemSceneNode* node)
{
	static const std::uint32_t kTimes[] = {1, 17, 33, 500, 1500, 4000, 4001, 60000};
	for (std::uint32_t now : kTimes)
	{
		node->doParticleSystem(now);
		if (node->getParticleCount() > CParticleSystemSceneNode::kMaxParticles)
			__builtin_trap();
	}
}

//! Saves the node, restores a fresh one from that and saves it: both saves must agree. A node
//! without an emitter comes back without affectors, as files have always had it, so only its
//! own values are compared then.
void checkRoundTrip(CParticleSystemSceneNode* node)
{
	const bool whole = node->getEmitter() != nullptr || node->getAffectors().empty();
	io::CAttributes first;
	node->serializeAttributes(&first, nullptr);
	CParticleSystemSceneNode* copy = new CParticleSystemSceneNode(false, -1);
	copy->deserializeAttributes(&first, nullptr);
	io::CAttributes second;
	copy->serializeAttributes(&second, nullptr);
	if (whole ? describe(first) != describe(second) : copy->getEmitter() != nullptr || !copy->getAffectors().empty())
		__builtin_trap();
	step(copy);
	copy->drop();
}

//! The bytes as one attribute block.
io::CAttributes* readBag(const std::uint8_t* data, std::size_t size)
{
	std::vector<std::uint8_t> copy(data, data + size);
	io::CAttributes* bag = new io::CAttributes();
	io::IReadFile* file = io::createMemoryReadFile(copy.data(), int(copy.size()), "fuzz.xml", false);
	if (file == nullptr)
		return bag;
	io::IZidXMLReader<wchar_t, IReferenceCounted>* reader = io::createIXMLReader(file);
	if (reader != nullptr)
	{
		io::CXMLAttributesReader attributesReader(reader, false, nullptr);
		attributesReader.read(bag);
		reader->drop();
	}
	file->drop();
	return bag;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static bool quiet = [] {
		os::Printer::setLogLevel(ELL_NONE);
		return true;
	}();
	(void)quiet;
	static SSceneFileRig rig;
	if (size > (1u << 16))
		return 0;

	scene::CSceneManager* manager = rig.newManager();
	SSceneFileRig::load(manager, std::string(reinterpret_cast<const char*>(data), size));
	std::vector<CParticleSystemSceneNode*> nodes;
	collectParticleNodes(manager->getRootSceneNode(), nodes);
	for (CParticleSystemSceneNode* node : nodes)
	{
		step(node);
		checkRoundTrip(node);
	}
	manager->drop();

	io::CAttributes* bag = readBag(data, size);
	CParticleSystemSceneNode* node = new CParticleSystemSceneNode(false, -1);
	node->deserializeAttributes(bag, nullptr);
	step(node);
	checkRoundTrip(node);
	// Restoring again over a node that holds particles keeps them and replaces the rest.
	node->deserializeAttributes(bag, nullptr);
	step(node);
	node->drop();
	bag->drop();
	return 0;
}
