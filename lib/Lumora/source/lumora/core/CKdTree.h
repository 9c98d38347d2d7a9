#ifndef LUMORA_CORE_CKDTREE_H
#define LUMORA_CORE_CKDTREE_H

#include <cstdint>
#include <vector>

#include <boost/pool/object_pool.hpp>

#include "lumora/core/aabbox3d.h"

namespace lumora
{
namespace core
{

//! One triangle handed to clustering: its index in the draw and the box of its three corners.
struct SKdElement
{
	std::uint32_t Index = 0;
	aabbox3d<float> Box;

	vector3d<float> getCenter() const { return Box.getCenter(); }
	//! Same index and the same six box values.
	bool operator==(const SKdElement& other) const { return Index == other.Index && Box == other.Box; }
};

//! A k-d tree of elements keyed by their box centres, cycling x, y, z with depth; only the nodes
//! at the full depth hold elements. Its nodes come from a pool that goes with the tree. Answers
//! the element farthest from the centre of its bounds and the k elements nearest to a given one.
class CKdTree
{
public:
	struct SKdNode
	{
		std::vector<SKdElement> Elements; // only at the full depth
		float Split = 0.0f;
		SKdNode* Low = nullptr;  // centres below Split on the axis
		SKdNode* High = nullptr; // centres at or above Split
		std::uint8_t Axis = 0;   // 0 x, 1 y, 2 z
	};

	//! A candidate of a nearest search: squared distance and the element in its node's list (valid
	//! until the tree changes).
	struct SKdDistance
	{
		float Distance = 0.0f;
		const SKdElement* Element = nullptr;
		bool operator<(const SKdDistance& other) const { return Distance < other.Distance; }
	};

	//! An empty tree of that depth over bounds: the root splits x at the middle of bounds.
	CKdTree(std::uint32_t maxDepth, const aabbox3d<float>& bounds);
	CKdTree(const CKdTree&) = delete;
	CKdTree& operator=(const CKdTree&) = delete;

	//! Files the element under the node for its centre and counts it.
	void addElement(const SKdElement& element);
	//! Removes every element equal to this one; answers how many went.
	std::uint32_t removeElement(const SKdElement& element);
	//! The element whose centre lies farthest from the centre of the bounds (the first in
	//! low-before-high order among equals); null when the tree is empty.
	const SKdElement* findFarthest() const;
	//! Every element from the farthest to the nearest to the centre of the bounds, equals in walk
	//! order: while elements are only removed, the first one still held is what findFarthest answers.
	void listByFarthest(std::vector<SKdElement>& out) const;
	//! Whether an element equal to this one is held.
	bool contains(const SKdElement& element) const;
	//! Up to k elements nearest to the element's centre, from the farthest to the nearest, into out
	//! (cleared first). k = 0 finds nothing.
	void findKNearest(std::uint32_t k, const SKdElement& element, std::vector<SKdDistance>& out) const;

	//! Descends r more levels from node (whose box is box), making the missing children.
	void addElemInternal(const SKdElement& element, SKdNode* node, std::uint32_t remainingDepth,
						 const aabbox3d<float>& nodeBox);
	//! Descends by the insertion rule while the child exists, then removes the equal elements there.
	std::uint32_t removeElemInternal(const SKdElement& element, SKdNode* node);
	//! Depth-first, low before high: any element farther than bestDistance (strictly) becomes best.
	void findFarthestElemInternal(const SKdElement*& best, float& bestDistance, const SKdNode* node) const;
	//! The bounded search: keeps the `remaining` free places of the heap and the largest distance held.
	void findKNearestElemsInternal(std::uint32_t& remaining, const SKdElement& element,
								   std::vector<SKdDistance>& heap, const SKdNode* node, float& maxDistance) const;

	SKdNode* getRoot() const { return Root; }
	std::uint32_t getMaxDepth() const { return MaxDepth; }
	const aabbox3d<float>& getBounds() const { return Bounds; }
	std::uint32_t getElementCount() const { return ElementCount; }

private:
	SKdNode* makeNode(std::uint8_t axis, float split);
	//! The node an element of that centre is filed under (or would be).
	const SKdNode* leafFor(const vector3d<float>& centre) const;
	void collectInWalkOrder(const SKdNode* node, std::vector<SKdElement>& out) const;

	SKdNode* Root = nullptr;
	boost::object_pool<SKdNode> Pool;
	std::uint32_t MaxDepth;
	aabbox3d<float> Bounds;
	std::uint32_t ElementCount = 0;
};

} // namespace core
} // namespace lumora

#endif
