/*
 * Stores elements in a kd-tree by their centre and answers farthest-element and k-nearest queries.
 * Splits cycle through X, Y and Z, each at the middle of the node's box, and child nodes are made
 * only when an element first needs them. Adding goes down to the full depth, so elements sit only
 * in nodes without children and the walks can ignore the lists of inner nodes. Adding, lookup and
 * removal must pick sides by the same test, where a centre on the split goes High.
 */
#include "lumora/core/CKdTree.h"

#include <algorithm>

namespace lumora
{
namespace core
{
namespace
{
float kdAxisValue(const vector3d<float>& v, std::uint8_t axis) { return axis == 0 ? v.X : (axis == 1 ? v.Y : v.Z); }

float kdSquaredDistance(const vector3d<float>& a, const vector3d<float>& b)
{
	const float x = a.X - b.X;
	const float y = a.Y - b.Y;
	const float z = a.Z - b.Z;
	return x * x + y * y + z * z;
}

// The first block holds 32 nodes; later blocks grow as the pool sees fit.
constexpr std::size_t kFirstPoolBlock = 32;
} // namespace

CKdTree::CKdTree(std::uint32_t maxDepth, const aabbox3d<float>& bounds)
	: Pool(kFirstPoolBlock), MaxDepth(maxDepth), Bounds(bounds)
{
	// Root exists from the start, so leafFor and addElemInternal can use it without a null check.
	Root = makeNode(0, (bounds.MinEdge.X + bounds.MaxEdge.X) / 2.0f);
}

CKdTree::SKdNode* CKdTree::makeNode(std::uint8_t axis, float split)
{
	SKdNode* node = Pool.construct();
	node->Axis = axis;
	node->Split = split;
	return node;
}

void CKdTree::addElement(const SKdElement& element)
{
	addElemInternal(element, Root, MaxDepth, Bounds);
	++ElementCount;
}

std::uint32_t CKdTree::removeElement(const SKdElement& element) { return removeElemInternal(element, Root); }

// The result points into a leaf's vector, so adding or removing elements can invalidate it.
const SKdElement* CKdTree::findFarthest() const
{
	const SKdElement* best = nullptr;
	// Lower than any squared distance, so an element exactly at the centre of Bounds still counts.
	// An empty tree gives null.
	float bestDistance = -1.0f;
	findFarthestElemInternal(best, bestDistance, Root);
	return best;
}

void CKdTree::findKNearest(std::uint32_t k, const SKdElement& element, std::vector<SKdDistance>& out) const
{
	out.clear();
	// With no place to fill the search would have to compare against an empty heap.
	if (k == 0)
		return;
	std::vector<SKdDistance> heap;
	heap.reserve(k);
	std::uint32_t remaining = k;
	float maxDistance = 0.0f;
	findKNearestElemsInternal(remaining, element, heap, Root, maxDistance);
	out.reserve(heap.size());
	// Popping takes the front of the heap first, the entry the search treats as the farthest, so
	// out runs from farthest to nearest. It holds fewer than k entries when the tree has fewer
	// elements.
	while (!heap.empty())
	{
		std::pop_heap(heap.begin(), heap.end());
		out.push_back(heap.back());
		heap.pop_back();
	}
}

void CKdTree::addElemInternal(const SKdElement& element, SKdNode* node, std::uint32_t remainingDepth,
							  const aabbox3d<float>& nodeBox)
{
	const vector3d<float> centre = element.getCenter();
	aabbox3d<float> box = nodeBox;
	for (; remainingDepth != 0; --remainingDepth)
	{
		const std::uint8_t axis = node->Axis;
		const bool high = node->Split <= kdAxisValue(centre, axis);
		SKdNode*& child = high ? node->High : node->Low;
		if (child == nullptr)
		{
			// The child's box differs from this one only on this node's axis, so the middle of
			// this box on the next axis is the middle of the child's too.
			const std::uint8_t next = static_cast<std::uint8_t>((axis + 1) % 3);
			child = makeNode(next, (kdAxisValue(box.MinEdge, next) + kdAxisValue(box.MaxEdge, next)) / 2.0f);
		}
		// The box must shrink at each step, even where the child already exists, because a deeper
		// node may still have to be made from it. With bounds from 0 to 8 on all axes and enough
		// depth, a centre at (6, 1, 1) meets splits at X 4, Y 4 and Z 4, then X 6, the middle of 4
		// to 8.
		float& edge = high ? (axis == 0 ? box.MinEdge.X : (axis == 1 ? box.MinEdge.Y : box.MinEdge.Z))
						   : (axis == 0 ? box.MaxEdge.X : (axis == 1 ? box.MaxEdge.Y : box.MaxEdge.Z));
		edge = node->Split;
		node = child;
	}
	node->Elements.push_back(element);
}

const CKdTree::SKdNode* CKdTree::leafFor(const vector3d<float>& centre) const
{
	const SKdNode* node = Root;
	for (;;)
	{
		const SKdNode* child = node->Split <= kdAxisValue(centre, node->Axis) ? node->High : node->Low;
		// This can stop at an inner node whose needed child was never made; its list is empty, so
		// contains answers false.
		if (child == nullptr)
			return node;
		node = child;
	}
}

bool CKdTree::contains(const SKdElement& element) const
{
	const std::vector<SKdElement>& list = leafFor(element.getCenter())->Elements;
	return std::find(list.begin(), list.end(), element) != list.end();
}

void CKdTree::collectInWalkOrder(const SKdNode* node, std::vector<SKdElement>& out) const
{
	if (node == nullptr)
		return;
	if (node->Low != nullptr || node->High != nullptr)
	{
		// Low comes before High, as in findFarthestElemInternal; listByFarthest depends on this to
		// settle equal distances the same way.
		collectInWalkOrder(node->Low, out);
		collectInWalkOrder(node->High, out);
		return;
	}
	out.insert(out.end(), node->Elements.begin(), node->Elements.end());
}

void CKdTree::listByFarthest(std::vector<SKdElement>& out) const
{
	out.clear();
	out.reserve(ElementCount);
	collectInWalkOrder(Root, out);
	const vector3d<float> centre = Bounds.getCenter();
	std::vector<std::pair<float, std::uint32_t>> order(out.size());
	for (std::uint32_t i = 0; i < out.size(); ++i)
		order[i] = {kdSquaredDistance(out[i].getCenter(), centre), i};
	// Removal keeps the walk order of what stays, so the first held element of this order is
	// the strictly farthest one the walk meets first.
	std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
	std::vector<SKdElement> sorted;
	sorted.reserve(out.size());
	for (const auto& entry : order)
		sorted.push_back(out[entry.second]);
	out.swap(sorted);
}

std::uint32_t CKdTree::removeElemInternal(const SKdElement& element, SKdNode* node)
{
	if (node == nullptr)
		return 0;
	const vector3d<float> centre = element.getCenter();
	for (;;)
	{
		SKdNode* child = node->Split <= kdAxisValue(centre, node->Axis) ? node->High : node->Low;
		if (child == nullptr)
			break;
		node = child;
	}
	std::vector<SKdElement>& list = node->Elements;
	// Drops every element equal to the given one, not just the first, so the count returned can
	// exceed 1. An emptied node stays in the tree.
	const auto kept = std::remove(list.begin(), list.end(), element);
	const auto removed = static_cast<std::uint32_t>(list.end() - kept);
	list.erase(kept, list.end());
	ElementCount -= std::min(removed, ElementCount);
	return removed;
}

void CKdTree::findFarthestElemInternal(const SKdElement*& best, float& bestDistance, const SKdNode* node) const
{
	if (node == nullptr)
		return;
	if (node->Low != nullptr || node->High != nullptr)
	{
		findFarthestElemInternal(best, bestDistance, node->Low);
		findFarthestElemInternal(best, bestDistance, node->High);
		return;
	}
	const vector3d<float> centre = Bounds.getCenter();
	for (const SKdElement& element : node->Elements)
	{
		const float d = kdSquaredDistance(element.getCenter(), centre);
		if (d > bestDistance)
		{
			bestDistance = d;
			best = &element;
		}
	}
}

void CKdTree::findKNearestElemsInternal(std::uint32_t& remaining, const SKdElement& element,
										std::vector<SKdDistance>& heap, const SKdNode* node, float& maxDistance) const
{
	if (node == nullptr)
		return;
	const vector3d<float> centre = element.getCenter();
	if (node->Low != nullptr || node->High != nullptr)
	{
		const float along = kdAxisValue(centre, node->Axis);
		const bool lowNear = along < node->Split;
		findKNearestElemsInternal(remaining, element, heap, lowNear ? node->Low : node->High, maxDistance);
		const float gap = along - node->Split;
		// Nothing across the split is closer than gap, so the far side is skipped once all places
		// are filled and none is farther than that. With the centre at 6 and the split at 4, gap *
		// gap is 4: a maxDistance of 3 skips it, 5 does not.
		if (remaining == 0 && maxDistance <= gap * gap)
			return;
		findKNearestElemsInternal(remaining, element, heap, lowNear ? node->High : node->Low, maxDistance);
		return;
	}
	for (const SKdElement& candidate : node->Elements)
	{
		const float d = kdSquaredDistance(centre, candidate.getCenter());
		// A full heap gives up its farthest entry for a nearer candidate. With k 2 and squared
		// distances 9 and 4 held, a 5 drops the 9, maxDistance falls to 4 and is then raised to 5
		// below.
		if (remaining == 0 && !heap.empty() && d < heap.front().Distance)
		{
			std::pop_heap(heap.begin(), heap.end());
			heap.pop_back();
			maxDistance = heap.empty() ? 0.0f : heap.front().Distance;
			remaining = 1;
		}
		if (remaining != 0)
		{
			maxDistance = std::max(maxDistance, d);
			heap.push_back(SKdDistance{d, &candidate});
			std::push_heap(heap.begin(), heap.end());
			--remaining;
		}
	}
}

} // namespace core
} // namespace lumora
