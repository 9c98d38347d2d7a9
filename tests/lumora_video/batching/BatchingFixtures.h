/*
 * Builds small vertex and index data in CPU memory, so that the batching tests can feed known
 * values in and read the results back. Raw bytes come from bytesOf and go through buffer into a
 * driver buffer, and streams ties one such buffer to each attribute of a stream set. On the
 * checking side, mapOf tells where an attribute sits in a set and read fetches one component of
 * one vertex. AttributeShader supplies a shader whose attribute list and mask can be matched to
 * such data.
 */
#ifndef KESTRANE_TESTS_LUMORA_VIDEO_BATCHING_BATCHINGFIXTURES_H
#define KESTRANE_TESTS_LUMORA_VIDEO_BATCHING_BATCHINGFIXTURES_H

#include <cstring>
#include <vector>

#include "lumora/video/EVertexAttribute.h"
#include "lumora_video/materials/MaterialFixtures.h"

//! A null shader that reads the listed vertex attributes, in that order, with parameters of the
//! test's choice.
class AttributeShader : public TestShader
{
public:
	AttributeShader(lumora::video::IVideoDriver* driver, unsigned short id, std::vector<std::uint16_t> attributes,
					std::vector<SParam> parameters)
		: TestShader(driver, id, "attribute shader", std::move(parameters))
	{
		Attributes.resize(attributes.size());
		VertexAttributeMask = 0;
		for (std::size_t i = 0; i < attributes.size(); ++i)
		{
			Attributes[i].Type = attributes[i];
			// One bit per attribute number: attributes 0 and 3 give 1 | 8 = 9, so each number must
			// stay below 32.
			VertexAttributeMask |= 1u << attributes[i];
		}
		// The pointer refers into the member vector, so Attributes must not be resized after this
		// line.
		VertexAttributes = Attributes.data();
		VertexAttributeCount = static_cast<std::uint8_t>(attributes.size());
	}

private:
	std::vector<lumora::video::SShaderVertexAttributeDef> Attributes;
};

//! Vertex data in CPU buffers of the fixture's null driver.
struct BatchingFixture : MaterialFixture
{
	//! A stream set with one buffer per given attribute (values as bytes, vertexBytes per vertex).
	struct SStreamSpec
	{
		std::uint16_t attribute;
		std::uint16_t valueType;
		std::uint16_t components;
		std::vector<std::uint8_t> bytes;
	};

	template <class T>
	static std::vector<std::uint8_t> bytesOf(const std::vector<T>& values)
	{
		std::vector<std::uint8_t> out(values.size() * sizeof(T));
		std::memcpy(out.data(), values.data(), out.size());
		return out;
	}

	boost::intrusive_ptr<lumora::video::IBuffer> buffer(lumora::video::E_BUFFER_TYPE type, std::vector<std::uint8_t> bytes)
	{
		// One spare zeroed byte keeps the allocation non-empty for an empty input; the size handed
		// to the driver leaves it out.
		auto* data = new std::uint8_t[bytes.size() + 1]();
		std::memcpy(data, bytes.data(), bytes.size());
		return driver.createBuffer(type, lumora::video::EBU_CLIENT, static_cast<unsigned>(bytes.size()), data, true);
	}

	boost::intrusive_ptr<lumora::video::CVertexStreams> streams(std::uint32_t vertices, const std::vector<SStreamSpec>& specs)
	{
		std::uint32_t mask = 0;
		for (const SStreamSpec& s : specs)
			mask |= 1u << s.attribute;
		auto set = lumora::video::CVertexStreams::allocate(mask);
		for (const SStreamSpec& s : specs)
		{
			lumora::video::SVertexStream* stream = set->getStream(static_cast<lumora::video::E_VERTEX_ATTRIBUTE>(s.attribute));
			stream->Buffer = buffer(lumora::video::EBT_VERTEX, s.bytes);
			stream->ValueType = s.valueType;
			stream->ComponentCount = s.components;
			stream->Offset = 0;
			stream->Stride = 0;
		}
		set->setVertexCount(vertices);
		set->updateStates(false);
		return set;
	}

	//! The attribute-to-stream-position table of a set.
	static std::vector<std::uint8_t> mapOf(const lumora::video::CVertexStreams& set)
	{
		// 0xFF marks an attribute that the set has no stream for.
		std::vector<std::uint8_t> table(lumora::video::EVA_COUNT, 0xFF);
		for (std::uint8_t k = 0; k < set.getStreamCount(); ++k)
			if (set.begin()[k].Attribute < lumora::video::EVA_COUNT)
				table[set.begin()[k].Attribute] = k;
		return table;
	}

	template <class T>
	static T read(const lumora::video::SVertexStream& stream, std::uint32_t vertex, std::uint32_t component)
	{
		T v;
		std::memcpy(&v,
					static_cast<const std::uint8_t*>(stream.Buffer->getData()) + stream.Offset + vertex * stream.getStep() +
						component * sizeof(T),
					sizeof(T));
		return v;
	}
};

#endif
