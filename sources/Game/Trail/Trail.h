#ifndef GAME_TRAIL_TRAIL_H
#define GAME_TRAIL_TRAIL_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/vector3d.h"
#include "lumora/video/CMaterial.h"
#include "lumora/core/SColor.h"

namespace lumora
{
namespace scene
{
class CMeshBuffer;
class CMeshSceneNode;
} // namespace scene
namespace video
{
class IBuffer;
} // namespace video
} // namespace lumora

//! A textured ribbon on the ground behind a moving point (a skidding wheel's mark): a fixed row of
//! points, the newest first, each fading out over `lifetime` fades, drawn as one mesh node
//! "TrailMesh" under the scene root over a prebuilt index buffer. Every buffer is made by init;
//! adding a point shifts the points and vertices in place.
class Trail
{
public:
	static constexpr int kDefaultLifetime = 600;
	static constexpr float kDefaultWidth = 25.0f;
	static constexpr std::uint32_t kVertexStride = 36;
	static constexpr std::uint32_t kColorOffset = 24;
	static constexpr std::uint32_t kTexCoordOffset = 28;
	//! Alpha of a point at full life: a mark never covers the ground completely.
	static constexpr int kMaxAlpha = 192;
	//! Ribbon length over which the texture repeats once.
	static constexpr float kTextureLength = 1000.0f;
	static constexpr std::uint16_t kRenderer = 6;
	static constexpr const char* kTextureFile = "./trail.tga";
	static constexpr const char* kNodeName = "TrailMesh";
	//! 16-bit indices reach vertices 0 to 65535, two per point.
	static constexpr int kMaxPoints = 32768;

	struct SPoint
	{
		lumora::core::vector3d<float> position;
		lumora::core::vector3d<float> normal;
		std::int32_t life;
	};
	static_assert(sizeof(SPoint) == 28);

	Trail();
	virtual ~Trail();
	Trail(const Trail&) = delete;
	Trail& operator=(const Trail&) = delete;

	//! Keeps the settings and builds the points and the mesh; false with a log line, and nothing
	//! built, for fewer than 2 points, more than 16-bit indices reach, or a lifetime below 1.
	bool init(int pointCount, int textureRow, int lifetime, float width, float minDistance);
	//! Follows the point: a move of at most the minimum distance (horizontally) drags the newest
	//! point along; otherwise, or when forced, a new point is added. True when one was added. With
	//! the end-of-strip byte set, the point starts a strip of its own (see `endOfStrip`).
	bool update(const lumora::core::vector3d<float>& position, const lumora::core::vector3d<float>& normal,
				bool forceNewPoint);
	//! Shifts the ribbon one place and puts the position in front.
	void addPoint(const lumora::core::vector3d<float>& position, const lumora::core::vector3d<float>& normal);
	//! Once a frame: every point loses one life; the mesh draws the leading run of living points.
	void fade();
	void setWidth(float newWidth) { width = newWidth; }
	//! Takes the mesh out of the scene and back to the state of a new trail.
	void reset();

	//! Ends the strip being laid: the next point starts a new one, apart from it on the ground.
	void endStrip() { endOfStrip = 1; }
	bool isStripEnded() const { return endOfStrip != 0; }
	//! Points with no normal separate two strips: they have no side, so the segments beside them
	//! draw nothing.
	static bool isBreakPoint(const SPoint& p) { return p.normal.X == 0.0f && p.normal.Y == 0.0f && p.normal.Z == 0.0f; }

	void setColour(lumora::video::SColor c) { colour = c; }
	lumora::video::SColor getColour() const { return colour; }
	float getWidth() const { return width; }
	int getLifetime() const { return lifetime; }
	int getPointCount() const { return pointCount; }
	int getAddedCount() const { return addedCount; }
	int getVisibleCount() const { return visibleCount; }
	int getIndexCount() const { return indexCount; }
	//! The point i places from the newest; null past the count.
	const SPoint* getPoint(int i) const { return i >= 0 && i < pointCount ? &points[i] : nullptr; }
	//! Life of the newest point; 0 without points.
	int getNewestLife() const { return pointCount > 0 ? points[0].life : 0; }
	lumora::scene::CMeshSceneNode* getNode() const { return node; }
	const boost::intrusive_ptr<lumora::scene::CMeshBuffer>& getMeshBuffer() const { return meshBuffer; }
	const boost::intrusive_ptr<lumora::video::IBuffer>& getVertexBuffer() const { return vertexBuffer; }
	const boost::intrusive_ptr<lumora::video::CMaterial>& getMaterial() const { return material; }

private:
	bool createMesh();
	//! Builds the two vertices of point i into the mapped vertices.
	void buildVertexPair(std::uint8_t* vertices, int i) const;
	//! Two break points between the last point laid and the position: the new strip's gap.
	void addStripGap(const lumora::core::vector3d<float>& position);
	//! Draws the first `indices` indices, none hiding the node.
	void setDrawnIndices(int indices);

	int lifetime = kDefaultLifetime;
	float width = kDefaultWidth;
	int textureRow = 0;
	int pointCount = 0;
	int segmentCount = 0;
	int triangleCount = 0;
	int vertexCount = 0;
	int indexCount = 0;
	SPoint* points = nullptr;
	int visibleCount = 0;
	int addedCount = 0;
	lumora::core::vector3d<float> lastPosition;
	lumora::video::SColor colour = lumora::video::SColor(0xFFFFFFFFu);
	float minDistanceSquared = 0.0f;
	//! Set by the vehicle when a skid ends; the next update clears it and opens a gap.
	std::uint8_t endOfStrip = 0;
	boost::intrusive_ptr<lumora::video::CMaterial> material;
	boost::intrusive_ptr<lumora::video::IBuffer> vertexBuffer;
	boost::intrusive_ptr<lumora::scene::CMeshBuffer> meshBuffer;
	lumora::scene::CMeshSceneNode* node = nullptr; // one reference; the scene root holds another
};

#endif
