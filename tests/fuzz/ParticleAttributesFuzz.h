#ifndef KESTRANE_FUZZ_PARTICLEATTRIBUTESFUZZ_H
#define KESTRANE_FUZZ_PARTICLEATTRIBUTESFUZZ_H

#include <cstdint>
#include <string>
#include <vector>

#include "lumora/io/CAttributes.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CXMLAttributesWriter.h"
#include "lumora/io/CXMLWriter.h"
#include "lumora/scene/CParticleSystemSceneNode.h"
#include "lumora/scene/ISceneNode.h"

// Shared by the classic particle attributes' fuzz target and the program that writes its seeds.

//! Every classic particle node under the node, the node itself included.
inline void collectParticleNodes(lumora::scene::ISceneNode* node, std::vector<lumora::scene::CParticleSystemSceneNode*>& out)
{
	if (node == nullptr)
		return;
	if (node->getType() == lumora::scene::ESNT_PARTICLE_SYSTEM)
		out.push_back(static_cast<lumora::scene::CParticleSystemSceneNode*>(node));
	for (lumora::scene::ISceneNode* child : node->getChildren())
		collectParticleNodes(child, out);
}

//! The bag's current group as the engine's attribute writer writes it.
inline std::string writtenBag(lumora::io::IAttributes* bag)
{
	lumora::io::CMemoryWriteFile* out = new lumora::io::CMemoryWriteFile(1024);
	lumora::io::IXMLWriter* writer = new lumora::io::CXMLWriter(out);
	{
		lumora::io::CXMLAttributesWriter attributesWriter(writer, true, nullptr);
		attributesWriter.write(bag);
	}
	writer->drop();
	std::string bytes(reinterpret_cast<const char*>(out->getBuffer()), out->getBufferSize());
	out->drop();
	return bytes;
}

#endif
