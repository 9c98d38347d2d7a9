#ifndef KESTRANE_TOOLS_BDAEWRITE_CDESCRIPTIONREADER_H
#define KESTRANE_TOOLS_BDAEWRITE_CDESCRIPTIONREADER_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "fixtures/ContainerWriter.h"

//! Reads the plain text description of one container (the README's "Container descriptions"
//! section) and writes it with the container writer. A description is read whole before anything
//! is written: the first wrong field stops it with "line N: what was wrong".
class CDescriptionReader
{
public:
	//! Reads the description; false with error() set on the first wrong line.
	bool read(const std::string& text);
	//! The first fault found, as "line N: message".
	const std::string& error() const { return Error; }
	//! The container file of the description read (empty before a successful read), zip-wrapped
	//! when the description asks for it.
	std::string file() const;

private:
	struct SLine
	{
		int Number;
		std::vector<std::string> Words;
	};
	//! Vertex attributes as described, before they are packed separately or interleaved.
	struct SGeometry
	{
		std::string Id;
		bool Interleaved = false;
		std::vector<float> Positions, Normals, TexCoords;
		std::vector<std::uint8_t> Colors;
		std::vector<ColladaWriter::SPart> Parts;
	};
	struct SKey
	{
		std::int32_t Time;
		std::vector<float> Values;
	};
	struct SChannel
	{
		std::int32_t Type = 1;
		std::int32_t Components = 3;
		std::vector<SKey> Keys;
	};
	struct SAnimation
	{
		std::string Id, Target;
		std::vector<SChannel> Channels;
	};
	//! A name used before its record may be described; checked once the whole text is read.
	struct SReference
	{
		int Line;
		const std::map<std::string, std::int32_t>* Table;
		std::string Id;
		const char* Kind;
	};

	bool fail(const SLine& line, const std::string& message);
	//! The lines of the block that starts at Next - 1, up to its "end" (consumed).
	bool readBlock(const SLine& opening, bool (CDescriptionReader::*field)(const SLine&, void*), void* record);
	bool readTopLine(const SLine& line);
	bool effectField(const SLine& line, void* record);
	bool materialField(const SLine& line, void* record);
	bool geometryField(const SLine& line, void* record);
	bool skinField(const SLine& line, void* record);
	bool morphField(const SLine& line, void* record);
	bool nodeField(const SLine& line, void* record);
	bool animationField(const SLine& line, void* record);
	//! A shape emitter's fields, and its instances' material.
	bool emitterField(const SLine& line, void* record);
	//! "force ID gravity|wind|deflector VALUE...".
	bool readForce(const SLine& line);
	//! A node's "emitter ID [FORCE-NODE...]" and "force ID" lines.
	bool nodeParticleField(const SLine& line, ColladaWriter::SNode& node);
	bool readNode(const SLine& line, ColladaWriter::SNode& node);
	bool checkReferences();
	bool checkGeometry(const SGeometry& geometry, int line);
	bool checkSkin(const ColladaWriter::SSkin& skin, int line);
	//! Adds an id to a table; false (and an error) when the id is there already.
	bool define(const SLine& line, std::map<std::string, std::int32_t>& table, const std::string& id, const char* kind);
	void refer(const SLine& line, const std::map<std::string, std::int32_t>& table, const std::string& id, const char* kind);
	std::string build() const;
	//! Instance materials named by id become indexes into the material table.
	void resolveMaterials(ColladaWriter::SNode& node) const;
	ColladaWriter::SMesh mesh(const SGeometry& geometry) const;
	//! The key data of every channel, and the track records that index it.
	std::string animationBlock(std::vector<SAnimationLayout>& layouts) const;

	std::vector<SLine> Lines;
	std::size_t Next = 0;
	std::string Error;
	bool Done = false;

	std::string Version = "0,0,0,764";
	std::int32_t UpAxis = 1;
	std::string SceneId = "scene";
	std::string ZipMember;
	std::vector<ColladaWriter::SImage> Images;
	std::vector<ColladaWriter::SEffect> Effects;
	std::vector<ColladaWriter::SMaterial> Materials;
	std::vector<SGeometry> Geometries;
	std::vector<ColladaWriter::SLight> Lights;
	std::vector<ColladaWriter::SCamera> Cameras;
	std::vector<ColladaWriter::SCoronas> Coronas;
	std::vector<ColladaWriter::SSkin> Skins;
	std::vector<ColladaWriter::SMorph> Morphs;
	std::vector<std::vector<std::string>> MorphTargetIds; // per morph, its targets' geometry ids
	std::vector<ColladaWriter::SNode> Nodes;
	std::vector<std::pair<std::string, std::string>> LightInstances, CameraInstances, CoronasInstances;
	std::vector<std::pair<std::string, ColladaWriter::SBillboard>> Billboards;
	std::vector<SAnimation> Animations;
	struct SEmitter
	{
		ColladaWriter::SShapeEmitter Record;
		std::string Material; // the binding of every instance; empty: none
	};
	std::vector<SEmitter> Emitters;
	std::vector<ColladaWriter::SForce> Forces;
	std::vector<ColladaWriter::SEmitterInstance> EmitterInstances; // materials resolved at build
	std::vector<std::pair<std::string, std::string>> ForceInstances;
	std::vector<SClipLayout> Clips;
	std::vector<std::pair<std::int32_t, std::int32_t>> Segments;
	ColladaWriter::SEventTrack Events;
	std::vector<int> SkinLines;
	std::vector<int> GeometryLines;

	std::map<std::string, std::int32_t> ImageIds, EffectIds, MaterialIds, GeometryIds, LightIds, CameraIds, CoronasIds,
		ControllerIds, NodeIds, AnimationIds, EmitterIds, ForceIds;
	std::vector<SReference> References;
};

#endif
