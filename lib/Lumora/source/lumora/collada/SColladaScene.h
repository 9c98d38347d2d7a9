#ifndef LUMORA_COLLADA_SCOLLADASCENE_H
#define LUMORA_COLLADA_SCOLLADASCENE_H

// The root record of a container and the records of its visual scenes, nodes and instances, with
// the byte offsets of the file format. Including this header gives every record of a container.

#include <cstddef>
#include <cstdint>

#include "lumora/collada/SColladaAnimation.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/collada/SColladaResources.h"
#include "resTypes.h"

namespace lumora
{
namespace res
{
class File;
}
namespace video
{
class CMaterialVertexAttributeMap;
}

namespace collada
{
struct SNode;
class CResFilePath;
class CVertexAttributeMapHolder;

//! The version string a container's root is expected to name.
constexpr const char* kColladaVersion = "0,0,0,764";

//! Kinds of scene-instance and node-instance entries.
enum E_INSTANCE_KIND : std::int32_t
{
	EIK_CAMERA = 1,
	EIK_CONTROLLER = 2,
	EIK_GEOMETRY = 3,
	EIK_LIGHT = 4,
	EIK_VISUAL_SCENE = 6,
	EIK_EMITTER = 9,
	EIK_CORONAS = 10,
	EIK_FORCE = 11,
	EIK_MODULAR_SKIN = 12
};

//! A scene-instance or node-instance entry (8 bytes).
struct SInstanceEntry
{
	std::int32_t Kind;               // 0 E_INSTANCE_KIND
	res::Ptr32<void> Instance;       // 4 the instance record
};

//! A pass's pairs of {shader input slot, vertex attribute} (12 bytes).
struct SPassBind
{
	std::uint32_t Unread;            // 0
	std::int32_t PairCount;          // 4
	res::Ptr32<const std::uint8_t> Pairs; // 8 PairCount byte pairs
};

//! The pass bindings of one technique (12 bytes).
struct STechniqueBind
{
	res::String Technique;           // 0
	std::int32_t PassCount;          // 4
	res::Ptr32<const SPassBind> Passes; // 8
};

//! An instance material (60 bytes).
struct SInstanceMaterial
{
	res::String FileName;            // 0 null: the material is in this container
	res::String Url;                 // 4 used with a file name
	std::int32_t MaterialIndex;      // 8 used without a file name
	std::uint8_t Unread[8];          // 12
	res::vector<const STechniqueBind> BindsDriverBits5To6;  // 20
	res::vector<const STechniqueBind> BindsFixedFunction;   // 28 driver type bits 0-2
	res::vector<const STechniqueBind> BindsProgrammable;    // 36 driver type bits 3-4
	res::vector<const STechniqueBind> BindsDriverBits8To9;  // 44
	res::Ref32<CVertexAttributeMapHolder> AttributeMap; // 52 run-time: the cached map
	res::Ptr32<SInstanceMaterial> Next; // 56 run-time: the root's list of instance materials with a map
};

//! A geometry instance (24 bytes).
struct SInstanceGeometry
{
	res::String FileName;            // 0 null for this container
	res::String Url;                 // 4
	std::uint32_t Unread;            // 8
	res::vector<SInstanceMaterial> Materials; // 12
	std::int32_t RenderingLayer;     // 20
};

//! A controller instance (24 bytes).
struct SInstanceController
{
	std::uint32_t Unread;            // 0
	res::String Url;                 // 4
	std::uint32_t Unread2;           // 8
	res::vector<SInstanceMaterial> Materials; // 12
	std::int32_t RenderingLayer;     // 20
};

//! An emitter instance (32 bytes).
struct SInstanceEmitter
{
	std::uint32_t Unread;            // 0
	res::String Url;                 // 4
	std::uint32_t Unread2;           // 8
	res::vector<SInstanceMaterial> Materials; // 12
	std::int32_t RenderingLayer;     // 20
	res::vector<const res::String> BoundNames; // 24
};

//! A coronas instance (20 bytes).
struct SInstanceCoronas
{
	std::uint32_t Unread;            // 0
	res::String Url;                 // 4
	std::uint32_t Unread2;           // 8
	res::vector<SInstanceMaterial> Materials; // 12
};

//! A module of a modular skin's category (8 bytes).
struct SSkinModule
{
	std::uint32_t Unread;            // 0
	res::Ptr32<SInstanceController> Controller; // 4
};

//! A category of a modular skin (16 bytes).
struct SSkinCategory
{
	res::String Name;                // 0
	res::String DefaultModule;       // 4
	res::vector<const SSkinModule> Modules; // 8
};

//! A modular-skin instance (24 bytes).
struct SInstanceModularSkin
{
	std::int32_t CategoryCount;      // 0
	res::Ptr32<const SSkinCategory> Categories; // 4 CategoryCount + ExtraCategoryCount records
	std::int32_t ExtraCategoryCount; // 8
	std::uint8_t Unread[8];          // 12
	std::int32_t RenderingLayer;     // 20
};

//! A camera, light or force instance (8 bytes).
struct SInstanceUrl
{
	std::uint32_t Unread;            // 0
	res::String Url;                 // 4
};

//! A node's user property.
struct SUserProperty
{
	res::String Text;                // 0
};

//! What makes a node a billboard (32 bytes).
struct SBillboard
{
	std::int32_t Orientation;        // 0: 2 turn only about axis B
	std::int32_t Facing;             // 4: 2 face the viewing plane
	float AxisA[3];                  // 8
	float AxisB[3];                  // 20
};

//! A node (80 bytes).
struct SNode
{
	res::String Uid;                 // 0
	res::String Name;                // 4
	res::String ScopeId;             // 8
	float Position[3];               // 12
	float Rotation[4];               // 24 quaternion x, y, z, w
	float Scale[3];                  // 40
	std::int32_t Visible;            // 52
	res::vector<SNode> Children;     // 56
	res::vector<SInstanceEntry> Instances; // 64
	res::Ptr32<const SUserProperty> UserProperty; // 72
	res::Ptr32<const SBillboard> Billboard; // 76
};

//! A visual scene (16 bytes).
struct SVisualScene
{
	res::String Id;                  // 0
	res::String Name;                // 4
	res::vector<SNode> Nodes;        // 8
};

//! The root of a container (180 bytes), reached through header field 32.
struct SCollada
{
	res::String Version;                             // 0
	res::Ref32<CResFilePath> FilePath;               // 4 run-time: the holder of the full path
	res::Ptr32<SInstanceMaterial> MaterialsWithMaps; // 8 run-time
	std::int32_t UpAxis;                             // 12: 0 x, 1 y, 2 z
	std::uint32_t Processed;                         // 16 run-time
	std::uint32_t SharedKeys;                        // 20 every channel uses one key-time array
	res::String SourceFileName;                      // 24 the file on-demand segments are read from, or null
	std::uint8_t Unread[8];                          // 28
	res::vector<SAnimation> Animations;              // 36
	res::Ptr32<const SEventTrack> EventTrack;        // 44
	res::Ptr32<const SAnimationSegments> Segments;   // 48
	res::vector<SAnimationClip> Clips;               // 52
	res::vector<SCamera> Cameras;                    // 60
	res::vector<SLight> Lights;                      // 68
	res::vector<SImage> Images;                      // 76
	res::vector<SEffect> Effects;                    // 84
	res::vector<SMaterial> Materials;                // 92
	res::vector<SGeometry> Geometries;               // 100
	res::vector<SController> Controllers;            // 108
	res::vector<SEmitter> Emitters;                  // 116
	res::vector<SForce> Forces;                      // 124
	res::vector<SCoronas> Coronas;                   // 132
	res::vector<SVisualScene> VisualScenes;          // 140
	SAnimationClip WholeRange;                       // 148 the pseudo clip over the whole time line
	std::uint8_t Unread2[12];                        // 160
	res::vector<SInstanceEntry> SceneInstances;      // 172
};

static_assert(sizeof(SInstanceEntry) == 8, "instance entry layout");
static_assert(sizeof(SPassBind) == 12 && offsetof(SPassBind, PairCount) == 4 && offsetof(SPassBind, Pairs) == 8,
			  "pass bind layout");
static_assert(sizeof(STechniqueBind) == 12, "technique bind layout");
static_assert(sizeof(SInstanceMaterial) == 60 && offsetof(SInstanceMaterial, MaterialIndex) == 8 &&
				  offsetof(SInstanceMaterial, BindsDriverBits5To6) == 20 &&
				  offsetof(SInstanceMaterial, BindsFixedFunction) == 28 &&
				  offsetof(SInstanceMaterial, BindsProgrammable) == 36 &&
				  offsetof(SInstanceMaterial, BindsDriverBits8To9) == 44 &&
				  offsetof(SInstanceMaterial, AttributeMap) == 52 && offsetof(SInstanceMaterial, Next) == 56,
			  "instance material layout");
static_assert(sizeof(SInstanceGeometry) == 24 && offsetof(SInstanceGeometry, Materials) == 12 &&
				  offsetof(SInstanceGeometry, RenderingLayer) == 20,
			  "geometry instance layout");
static_assert(sizeof(SInstanceController) == 24 && offsetof(SInstanceController, Url) == 4, "controller instance layout");
static_assert(sizeof(SInstanceEmitter) == 32 && offsetof(SInstanceEmitter, BoundNames) == 24, "emitter instance layout");
static_assert(sizeof(SInstanceCoronas) == 20 && offsetof(SInstanceCoronas, Materials) == 12, "coronas instance layout");
static_assert(sizeof(SSkinModule) == 8 && sizeof(SSkinCategory) == 16, "modular skin category layout");
static_assert(sizeof(SInstanceModularSkin) == 24 && offsetof(SInstanceModularSkin, ExtraCategoryCount) == 8 &&
				  offsetof(SInstanceModularSkin, RenderingLayer) == 20,
			  "modular skin instance layout");
static_assert(sizeof(SInstanceUrl) == 8, "url instance layout");
static_assert(sizeof(SBillboard) == 32 && offsetof(SBillboard, AxisA) == 8 && offsetof(SBillboard, AxisB) == 20,
			  "billboard layout");
static_assert(sizeof(SNode) == 80 && offsetof(SNode, Position) == 12 && offsetof(SNode, Rotation) == 24 &&
				  offsetof(SNode, Scale) == 40 && offsetof(SNode, Visible) == 52 && offsetof(SNode, Children) == 56 &&
				  offsetof(SNode, Instances) == 64 && offsetof(SNode, UserProperty) == 72 &&
				  offsetof(SNode, Billboard) == 76,
			  "node layout");
static_assert(sizeof(SVisualScene) == 16 && offsetof(SVisualScene, Nodes) == 8, "visual scene layout");
static_assert(sizeof(SCollada) == 180 && offsetof(SCollada, UpAxis) == 12 && offsetof(SCollada, Processed) == 16 &&
				  offsetof(SCollada, SharedKeys) == 20 && offsetof(SCollada, SourceFileName) == 24 &&
				  offsetof(SCollada, WholeRange) == 148 &&
				  offsetof(SCollada, Animations) == 36 && offsetof(SCollada, EventTrack) == 44 &&
				  offsetof(SCollada, Segments) == 48 && offsetof(SCollada, Clips) == 52 &&
				  offsetof(SCollada, Cameras) == 60 && offsetof(SCollada, Lights) == 68 &&
				  offsetof(SCollada, Images) == 76 && offsetof(SCollada, Effects) == 84 &&
				  offsetof(SCollada, Materials) == 92 && offsetof(SCollada, Geometries) == 100 &&
				  offsetof(SCollada, Controllers) == 108 && offsetof(SCollada, Emitters) == 116 &&
				  offsetof(SCollada, Forces) == 124 && offsetof(SCollada, Coronas) == 132 &&
				  offsetof(SCollada, VisualScenes) == 140 && offsetof(SCollada, SceneInstances) == 172,
			  "root layout");

//! The root of a loaded container, or null when its header does not lead to 180 bytes of it.
SCollada* getRoot(const res::File& file);

} // namespace collada
} // namespace lumora

#endif
